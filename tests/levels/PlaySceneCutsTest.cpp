// The real play scene around its cut-scenes and level ends: a camera look point and a
// conversation take the on-screen controls away and give them back (the look point with its
// warning banner), a level end that loads a story scene and a conversation that ends the level
// fade to black; the score row shows only where points can be earned; a BossFight level hides
// the scroll stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/ShippedLevelRun.h"
#include "menus/DialogManager.h"
#include "menus/DialogUITrigger.h"
#include "platform/app/App.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/LevelMapType.h"
#include "platformer/Menu_GUI.h"
#include "platformer/OnScreenControls.h"
#include "platformer/Player.h"
#include "presentation/BlackScreenUI.h"
#include "presentation/CameraLookPoint.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

using platformer::GameManager;
using platformer::GameState;

// Plays the real play scene (a shipped level, or the scene in `sceneFile`) with the on-screen
// controls shown, calling `eachFrame` after every frame.
void Play(int level, int frames, const std::function<void()>& eachFrame,
          const std::string& sceneFile = {}) {
  leveltest::PlayShippedLevel(level, frames, eachFrame, [&sceneFile](sd::AppConfig& config) {
    config.touchControls = true;
    if (sceneFile.empty()) return;
    config.scene.clear();
    config.sceneFile = sceneFile;
  });
  platformer::OnScreenControls::forced = false;
}

bool Playing() {
  return GameManager::Instance && GameManager::Instance->Player &&
         GameManager::Instance->State == GameState::Playing;
}

bool ControlsShown() {
  const auto* controls = sd::FindObjectOfType<platformer::OnScreenControls>(true);
  return controls && controls->gameObject().activeInHierarchy();
}

bool Shown(const char* name) {
  const sd::SceneObject* o = sd::Find(name);
  return o && o->activeInHierarchy();
}

float CoverAlpha() {
  const auto* cover = presentation::BlackScreenUI::instance;
  return cover && cover->canvas ? cover->canvas->alpha : -1;
}

void PlaceHero(sd::Vec3 at) {
  GameManager::Instance->Player->transform().SetPosition(at);
  sd::Physics::SyncTransforms();
}

TEST(PlaySceneCuts, ACameraLookPointHidesTheControlsAndShowsTheWarningUntilItEnds) {
  int frame = 0, startedAt = -1;
  std::vector<int> hiddenFrames, warningFrames;
  bool shownAtStart = false, shownAfter = false, warningAfter = true;
  Play(1, 400, [&] {
    ++frame;
    if (startedAt < 0) {
      if (!Playing() || frame < 150) return;
      shownAtStart = ControlsShown() && !Shown("hud-warning");
      const sd::Vec3 at = GameManager::Instance->Player->transform().position();
      sd::SceneObject& look = sd::CreateObject("LookPoint");
      look.transform().SetPosition(at);
      look.AddComponent<sd::BoxCollider>().SetSize({2, 2});
      look.GetComponent<sd::BoxCollider>()->SetTrigger(true);
      auto& point = look.AddComponent<presentation::CameraLookPoint>();
      point.setCameraLimitMin = point.setCameraLimitMax = point.movePlayerToPoint = false;
      point.activeGate = point.changeGameMusic = false;
      point.cameraMoveToSpeed = point.cameraMoveBackSpeed = 2;  // 0.5 s each way
      point.targetCameraLook = &look.transform();
      sd::Physics::SyncTransforms();
      startedAt = frame;
      return;
    }
    const int since = frame - startedAt;
    if (since >= 10 && since <= 50) {
      if (!ControlsShown()) hiddenFrames.push_back(since);
      if (Shown("hud-warning")) warningFrames.push_back(since);
    }
    if (since == 120) {
      shownAfter = ControlsShown();
      warningAfter = Shown("hud-warning");
    }
  });
  ASSERT_GT(startedAt, 0);
  EXPECT_TRUE(shownAtStart);
  EXPECT_EQ(hiddenFrames.size(), 41u) << "the controls are hidden while the camera looks";
  EXPECT_EQ(warningFrames.size(), 41u) << "and the warning banner shows";
  EXPECT_TRUE(shownAfter);
  EXPECT_FALSE(warningAfter);
}

struct TalkOutcome {
  bool talked = false, hiddenWhileTalking = false, shownAfter = false;
  std::vector<float> coverAfterSkip;  // the cover's opacity 0, 0.5 and 1.2 s after the skip
  GameState stateAfter = GameState::Menu;
};

// Walks the character of level 1 into the elder's conversation and skips it after a second.
TalkOutcome TalkToTheElder(bool endsLevel) {
  TalkOutcome out;
  int frame = 0, skippedAt = -1;
  Play(1, 500, [&] {
    ++frame;
    menus::DialogManager* dialog = menus::DialogManager::Instance;
    if (!out.talked) {
      if (!Playing() || frame < 150 || !dialog) return;
      auto triggers = sd::FindObjectsOfType<menus::DialogUITrigger>();
      if (triggers.empty()) return;
      triggers[0]->isFinishLevel = endsLevel;
      PlaceHero(triggers[0]->transform().position());
      out.talked = true;
      return;
    }
    if (skippedAt < 0) {
      if (!dialog || !dialog->isWorking) return;
      out.hiddenWhileTalking = !ControlsShown();
      if (sd::Time::timeScale() > 0) {
        dialog->Skip();
        skippedAt = frame;
      }
      return;
    }
    const int since = frame - skippedAt;
    if (since == 1 || since == 30 || since == 72) out.coverAfterSkip.push_back(CoverAlpha());
    if (since == 30) {
      out.shownAfter = ControlsShown();
      out.stateAfter = GameManager::Instance ? GameManager::Instance->State : GameState::Menu;
    }
  });
  EXPECT_GE(skippedAt, 0) << "the conversation never started";
  return out;
}

TEST(PlaySceneCuts, AConversationTakesTheControlsAwayAndGivesThemBack) {
  const TalkOutcome out = TalkToTheElder(false);
  EXPECT_TRUE(out.hiddenWhileTalking);
  EXPECT_TRUE(out.shownAfter);
  EXPECT_EQ(out.stateAfter, GameState::Playing);
  ASSERT_EQ(out.coverAfterSkip.size(), 3u);
  EXPECT_FLOAT_EQ(out.coverAfterSkip[2], 0) << "an ordinary conversation leaves the view clear";
}

TEST(PlaySceneCuts, AConversationThatEndsTheLevelFadesToBlackOverASecond) {
  const TalkOutcome out = TalkToTheElder(true);
  EXPECT_EQ(out.stateAfter, GameState::Finish);
  ASSERT_EQ(out.coverAfterSkip.size(), 3u);
  EXPECT_LT(out.coverAfterSkip[0], 0.1f);
  EXPECT_NEAR(out.coverAfterSkip[1], 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(out.coverAfterSkip[2], 1);
}

TEST(PlaySceneCuts, ALevelEndThatLoadsItsStorySceneFadesToBlackFirst) {
  int frame = 0, finishedAt = -1;
  std::vector<float> cover;  // every frame after the finish while the play scene lives
  Play(1, 600, [&] {
    ++frame;
    if (finishedAt < 0) {
      if (!Playing() || frame < 150 || !platformer::LevelMapType::Instance) return;
      platformer::LevelMapType::Instance->forceLoadScene = true;
      platformer::LevelMapType::Instance->sceneName = "MainMenu";
      GameManager::Instance->GameFinish(0);
      finishedAt = frame;
      return;
    }
    if (presentation::BlackScreenUI::instance) cover.push_back(CoverAlpha());
  });
  ASSERT_GT(finishedAt, 0);
  // 2.2 s of level end, then 2 s of fade: clear before, opaque when the story scene loads.
  ASSERT_GT(cover.size(), 250u) << "the play scene stayed until the fade was done";
  EXPECT_FLOAT_EQ(cover[120], 0);
  EXPECT_NEAR(cover[132 + 60], 0.5f, 0.1f);
  EXPECT_GE(cover.back(), 0.99f);
}

TEST(PlaySceneCuts, TheScoreRowShowsOnlyWherePointsCanBeEarned) {
  struct Case {
    int level;
    bool addPoints;
    bool shown;
  } cases[] = {{1, false, false}, {1, true, true}, {3, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.addPoints ? " with points" : ""));
    int frame = 0;
    bool shown = !c.shown;
    Play(c.level, 180, [&] {
      ++frame;
      if (frame == 160 && c.addPoints && GameManager::Instance) GameManager::Instance->AddPoint(5);
      if (frame == 170) shown = Shown("hud-score-row");
    });
    EXPECT_EQ(shown, c.shown);
  }
}

// The play scene with a level placed in it by hand, of the given type: a strip of ground.
std::string SceneWithLevel(const std::filesystem::path& folder, const char* levelType) {
  const std::string assets = sdtest::HeadlessGameConfig("Playing", 1).assetDir;
  std::ifstream in(std::filesystem::path(assets) / "scenes/playing.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  scene["objects"].push_back(
      {{"name", "Level"}, {"components", {{{"type", "LevelMapType"}, {"levelType", levelType}}}}});
  scene["objects"].push_back({{"name", "Ground"},
                              {"layer", "Foreground"},
                              {"position", {0, -0.5}},
                              {"components", {{{"type", "BoxCollider"}, {"size", {60, 1}}}}}});
  const std::filesystem::path file = folder / (std::string(levelType) + ".json");
  std::ofstream(file) << scene.dump();
  return file.string();
}

TEST(PlaySceneCuts, ABossFightLevelHidesTheScrollStars) {
  sdtest::TempFolder temp("boss-fight-scene");
  for (const char* type : {"Normal", "BossFight"}) {
    SCOPED_TRACE(type);
    int frame = 0;
    bool stars = false;
    // Looked at once the intro has shown the HUD.
    const auto look = [&] { stars = ++frame == 150 ? Shown("ScrollStars") : stars; };
    Play(1, 160, look, SceneWithLevel(temp.path(), type));
    EXPECT_EQ(stars, std::string(type) == "Normal");
  }
}

}  // namespace
