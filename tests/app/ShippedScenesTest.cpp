// Every scene the game ships loads and runs without an error line, and the title menu's screens
// open over it (checked on the drawn frame). Catches scene data that no longer matches the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <cstdio>
#include <regex>
#include <set>

#include "game/Game.h"
#include "hazards/FireBall.h"
#include "online/BackendManager.h"
#include "online/MenuManager.h"
#include "online/SessionManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSystem.h"
#include "runner/AudioPlayer.h"
#include "runner/PlayerHealth.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// Runs one scene headless for a few frames; `during` runs after the first frame.
struct SceneRun {
  std::string scene;
  int frames = 30;
  std::function<void(sd::App&)> during;
  std::string screenshot;
};

int RunScene(const SceneRun& r) {
  sd::AppConfig config = sdtest::HeadlessGameConfig(r.scene, r.frames);
  config.screenshot = r.screenshot;
  auto hooks = game::GameHooks(config);
  bool done = false;
  if (r.during) {
    hooks.afterFrame = [&done, &r](sd::App& app) {
      if (!done) r.during(app);
      done = true;
    };
  }
  sd::App app(config, hooks);
  int status = app.Run();
  return status;
}

std::string Errors(const sd::LogCapture& log) {
  std::string out;
  for (const auto& l : log.lines())
    if (l.level == sd::LogLevel::Error) out += l.text + "\n";
  return out;
}

TEST(ShippedScenes, EveryBuildListSceneLoadsAndRunsCleanly) {
  // "Leaderboard Scene" is only ever opened over the title scene (it needs its BackendManager).
  for (const char* scene : {"Main Menu", "Game Scene", "Sample", "Demo"}) {
    SCOPED_TRACE(scene);
    sd::LogCapture log;
    EXPECT_EQ(RunScene({scene, 120}), 0) << log.Dump();
    EXPECT_EQ(Errors(log), "");
  }
}

TEST(ShippedScenes, TitleMenuScreensOpenOverTheMenu) {
  sdtest::TempFolder screens("screens");
  const std::filesystem::path& dir = screens.path();
  for (const char* screen : {"OpenLoginScreen", "OpenRegisterScreen"}) {
    SCOPED_TRACE(screen);
    sd::LogCapture log;
    std::string png = (dir / (std::string(screen) + ".png")).string();
    SceneRun run{"Main Menu", 40, [screen](sd::App&) { sd::Find("Menu")->SendMessage(screen); },
                 png};
    ASSERT_EQ(RunScene(run), 0) << log.Dump();
    sd::PixelImage shot;
    std::string error;
    ASSERT_TRUE(sd::PixelImage::LoadPng(png, shot, error)) << error;
    // The card (warm white) covers the middle of the screen; the sky shows above it.
    uint32_t middle = shot.At(shot.width / 2, shot.height / 2 + 120);
    EXPECT_GT((middle >> 24) & 0xff, 200u) << std::hex << middle;
    EXPECT_GT((middle >> 16) & 0xff, 200u) << std::hex << middle;
  }
}

// The backend door survives scene changes on an object of its own: after a run and back there is
// one title menu, one title sound service and one session manager, and still one backend door.
TEST(ShippedScenes, OneTitleMenuAfterGoingToTheRunAndBack) {
  sd::LogCapture log;
  const sd::AppConfig config = sdtest::HeadlessGameConfig("Main Menu", 90);
  auto hooks = game::GameHooks(config);
  size_t menus = 0, sounds = 0, sessions = 0, doors = 0;
  hooks.afterFrame = [&](sd::App& app) {
    if (app.framesRun() == 10) sd::Engine::Get().scenes().LoadScene("Game Scene");
    if (app.framesRun() == 40) sd::Engine::Get().scenes().LoadScene("Main Menu");
    if (app.framesRun() != 80) return;
    menus = sd::FindObjectsOfType<Old::MenuManager>().size();
    sounds = sd::FindObjectsOfType<runner::AudioPlayer>().size();
    sessions = sd::FindObjectsOfType<online::SessionManager>().size();
    doors = sd::FindObjectsOfType<online::BackendManager>().size();
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  EXPECT_EQ(menus, 1u);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(sessions, 1u);
  EXPECT_EQ(doors, 1u);
}

// The bot runs through the castle siege of part 2: the castle keeps shelling the track, and the
// bot comes out alive. Prints the shots fired and the hits taken.
TEST(ShippedScenes, AutoplayRunsThroughTheCastleSiege) {
  sd::LogCapture log;
  sd::AppConfig config =
      sdtest::HeadlessGameConfig("Game Scene", 60 * 121);  // to just past part 2's end
  config.autoplay = true;
  auto hooks = game::GameHooks(config);
  std::set<std::pair<uint32_t, uint32_t>> shells;
  int hits = 0, livesBefore = -1;
  hooks.afterFrame = [&](sd::App&) {
    for (auto* f : sd::FindObjectsOfType<hazards::FireBall>())
      shells.insert({f->handleSlot(), f->handleGeneration()});
    if (auto* health = sd::FindObjectOfType<runner::PlayerHealth>()) {
      if (livesBefore > health->extraLivesValue) hits += livesBefore - health->extraLivesValue;
      livesBefore = health->extraLivesValue;
    }
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  std::printf("castle siege: %zu shots fired, %d hits taken\n", shells.size(), hits);
  ::testing::Test::RecordProperty("shots", static_cast<int>(shells.size()));
  ::testing::Test::RecordProperty("hits", hits);
  EXPECT_GE(shells.size(), 6u) << "about one shot every 5 s of the siege";
  auto* health = sd::FindObjectOfType<runner::PlayerHealth>();
  ASSERT_NE(health, nullptr);
  EXPECT_FALSE(health->IsDead);
}

// The bot plays a seeded run through all five parts to the finish flag at the end of the last
// one, as the summary line tells.
TEST(ShippedScenes, AutoplayWinsASeededRunAtTheFinish) {
  sd::LogCapture log;
  sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 16500);
  config.autoplay = true;
  config.seed = 3;
  auto hooks = game::GameHooks(config);
  sd::App app(config, hooks);
  ::testing::internal::CaptureStdout();
  const int status = app.Run();
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0) << log.Dump();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("part=(\\d+) .* result=(\\w+) song=(\\d+)")))
      << out;
  EXPECT_EQ(m[1], "5");
  EXPECT_EQ(m[2], "won");
  EXPECT_GE(std::stoi(m[3]), 255) << "the finish stands at the end of the last part";
}

TEST(ShippedScenes, LosingFocusPausesTheRunAndMutesUntilContinue) {
  sd::LogCapture log;
  const sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 200);
  auto hooks = game::GameHooks(config);
  bool pausedAndMuted = false, resumedAndAudible = false;
  hooks.afterFrame = [&](sd::App& app) {
    int f = app.framesRun();
    // As the window does it: focus lost mutes, focus back unmutes; the run stays paused.
    if (f == 30) {
      sd::Application::SetFocused(false);
      sd::AudioSystem::Current().SetFocusMuted(true);
    }
    if (f == 40) {
      sd::Application::SetFocused(true);
      sd::AudioSystem::Current().SetFocusMuted(false);
    }
    if (f == 120) {
      pausedAndMuted = sd::Time::timeScale() == 0 && sd::AudioSystem::Current().focusMuted() &&
                       sd::Find("PausePanel") != nullptr;
      sd::Find("PausePanel")->SendMessage("ContinueButton");
    }
    if (f == 199)
      resumedAndAudible = sd::Time::timeScale() > 0 && !sd::AudioSystem::Current().focusMuted() &&
                          sd::Find("PauseButton") != nullptr;
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  EXPECT_TRUE(pausedAndMuted);
  EXPECT_TRUE(resumedAndAudible);
}

}  // namespace
