// Plays a shipped level headless in the real play scene, offline, with a fresh save in a
// temporary folder, calling `eachFrame` after every frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Game.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace leveltest {

inline void PlayShippedLevel(int level, int frames, const std::function<void()>& eachFrame) {
  sdtest::TempFolder temp("shipped-level-run");
  sd::AppConfig config = sdtest::HeadlessGameConfig("Playing", frames);
  config.mode = sd::GameMode::Platformer;
  config.level = level;
  config.dataDir = (temp.path() / "data").string();
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&eachFrame](sd::App&) { eachFrame(); };
  sd::LogCapture log;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0) << log.Dump();
}

}  // namespace leveltest
