// A shipped level played in the real play scene: the character passes a checkpoint and falls
// into the water; with a life in stock it spends it and stands again at the checkpoint, without
// one the level ends in the game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levels/ShippedLevelRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/Player.h"

namespace {

using platformer::GameManager;
using platformer::GameState;
using platformer::GlobalValue;

struct Outcome {
  bool passedCheckpoint = false;
  sd::Vec2 start, checkpoint, standsAt;
  int livesBefore = -1, livesAfter = -1, health = -1, maxHealth = 0;
  GameState state = GameState::Menu;
};

sd::SceneObject* FirstCheckpointAfter(float x) {
  sd::SceneObject* best = nullptr;
  for (sd::SceneObject* c : sd::FindObjectsWithTag("Checkpoint")) {
    const float cx = c->transform().position().x;
    if (cx > x && (!best || cx < best->transform().position().x)) best = c;
  }
  return best;
}

// A point inside the level's fall zone.
sd::Vec2 InTheWater() {
  for (sd::SceneObject* zone : sd::FindObjectsWithTag("DeadZone")) {
    std::vector<sd::Collider*> colliders;
    zone->GetComponentsInChildren(colliders);
    if (!colliders.empty()) return colliders.front()->bounds().center();
  }
  ADD_FAILURE() << "no fall zone";
  return {};
}

// Plays `level`, moves the character onto its first checkpoint, then into the water with
// `lives` in stock, and reports how things stand 2 s after the fall.
Outcome PassCheckpointAndFall(int level, int lives) {
  Outcome out;
  int phase = 0, frame = 0, fellAt = 0;
  leveltest::PlayShippedLevel(level, 900, [&] {
    ++frame;
    GameManager* game = GameManager::Instance;
    if (!game || !game->Player || game->State == GameState::Menu) return;
    platformer::Player& hero = *game->Player;
    if (phase == 0 && game->State == GameState::Playing) {
      sd::SceneObject* checkpoint = FirstCheckpointAfter(hero.transform().position().x);
      if (!checkpoint) return ADD_FAILURE() << "no checkpoint ahead of the start";
      out.start = hero.transform().position().xy();
      hero.transform().SetPosition(checkpoint->transform().position());
      phase = 1;
    } else if (phase == 1) {
      out.checkpoint = game->currentCheckpoint;
      out.passedCheckpoint = true;
      GlobalValue::SaveLives(lives);
      out.livesBefore = GlobalValue::SaveLives();
      const sd::Vec2 water = InTheWater();
      hero.transform().SetPosition({water.x, water.y, hero.transform().position().z});
      fellAt = frame;
      phase = 2;
    } else if (phase == 2 && frame - fellAt == 120) {
      out.standsAt = hero.transform().position().xy();
      out.livesAfter = GlobalValue::SaveLives();
      out.health = hero.Health;
      out.maxHealth = hero.maxHealth;
      out.state = game->State;
      phase = 3;
    }
  });
  EXPECT_EQ(phase, 3) << "the level never reached the fall";
  return out;
}

TEST(CheckpointRespawn, AFallWithALifeLeftStandsTheCharacterAtTheCheckpoint) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Outcome out = PassCheckpointAndFall(level, 2);
    ASSERT_TRUE(out.passedCheckpoint);
    EXPECT_GT(out.checkpoint.x, out.start.x + 5) << "the checkpoint was taken";
    EXPECT_EQ(out.livesBefore, 2);
    EXPECT_EQ(out.livesAfter, 1) << "one life spent";
    EXPECT_EQ(out.state, GameState::Playing);
    EXPECT_NEAR(out.standsAt.x, out.checkpoint.x, 0.05f);
    EXPECT_GE(out.standsAt.y, out.checkpoint.y) << "on the ground, not in it";
    EXPECT_LT(out.standsAt.y, out.checkpoint.y + 1.5f) << "standing there, not falling again";
    EXPECT_EQ(out.health, out.maxHealth);
  }
}

TEST(CheckpointRespawn, AFallWithoutLivesEndsTheLevel) {
  const Outcome out = PassCheckpointAndFall(2, 0);
  ASSERT_TRUE(out.passedCheckpoint);
  EXPECT_EQ(out.livesAfter, 0);
  EXPECT_NE(out.state, GameState::Playing);
  EXPECT_GT(std::fabs(out.standsAt.x - out.checkpoint.x), 0.5f) << "not put back";
}

}  // namespace
