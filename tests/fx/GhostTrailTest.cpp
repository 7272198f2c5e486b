// Ghost trail: ghosts appear at the interval where the mover was, fade out, get reused, and stop
// when the trail is switched off.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/GhostFade.h"
#include "platform/fx/GhostTrail.h"
#include "platform/render/SpriteRenderer.h"

namespace sd {
namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<SceneObject*> LiveGhosts() {
  std::vector<SceneObject*> out;
  for (GhostFade* g : FindObjectsOfType<GhostFade>()) out.push_back(&g->gameObject());
  return out;
}

class GhostTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mover = &engine.CreateObject("Player");
    sprite = &mover->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Placeholder("player");
    sprite->sortingOrder = 5;
    sprite->flipX = true;
    trail = &mover->AddComponent<GhostTrail>();
    trail->interval = 0.1f;
    trail->lifetime = 0.25f;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      mover->transform().Translate({0.5f, 0, 0});
      engine.Frame(kFrame);
    }
  }

  Engine engine;
  SceneObject* mover = nullptr;
  SpriteRenderer* sprite = nullptr;
  GhostTrail* trail = nullptr;
};

TEST_F(GhostTrailTest, LeavesFadingCopiesOfTheSpriteBehindTheMover) {
  Run(1);
  auto ghosts = LiveGhosts();
  ASSERT_EQ(ghosts.size(), 1u);
  auto* g = ghosts[0]->GetComponent<SpriteRenderer>();
  EXPECT_EQ(g->sprite, sprite->sprite);
  EXPECT_TRUE(g->flipX);
  EXPECT_EQ(g->sortingOrder, 4) << "just behind the mover";
  EXPECT_EQ(ghosts[0]->transform().position(), mover->transform().position());
  EXPECT_NEAR(g->color.a, 0.6f, 0.05f);

  float firstAlpha = g->color.a;
  Run(6);  // 0.1 s: the next ghost, further on
  EXPECT_LT(g->color.a, firstAlpha);
  EXPECT_EQ(LiveGhosts().size(), 2u);
  Run(60);
  // 0.25 s lifetime, one every 0.1 s: never more than three at once, and objects are reused.
  EXPECT_LE(LiveGhosts().size(), 3u);
  EXPECT_LE(trail->ghostCount(), 4);
}

TEST_F(GhostTrailTest, SwitchedOffLeavesNoNewGhostsAndTheOldOnesFadeAway) {
  Run(12);
  trail->SetEnabled(false);
  Run(20);
  EXPECT_TRUE(LiveGhosts().empty());
  int made = trail->ghostCount();
  Run(30);
  EXPECT_EQ(trail->ghostCount(), made);
}

TEST_F(GhostTrailTest, WithoutASpriteItWarnsOnce) {
  LogCapture log;
  SceneObject& bare = engine.CreateObject("Bare");
  bare.AddComponent<GhostTrail>();
  Run(30);
  EXPECT_EQ(log.Count("FX: GhostTrail on \"Bare\" has no sprite to copy"), 1u);
}

}  // namespace
}  // namespace sd
