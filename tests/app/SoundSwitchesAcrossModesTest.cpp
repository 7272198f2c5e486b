// The platformer's sound and music switches are the whole game's: switched off in the home
// scene's settings, the runner's title and run are silent too, their song included. And going
// from one mode's menu to the other's keeps the music at about the same loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/HeadlessGame.h"

namespace {

// Loudest sample mixed while each scene played, after the settings panel's buttons in `flips`
// were pressed on the platformer's home scene.
struct Heard {
  float title = 0, run = 0;
};

Heard PlayBothModesAfter(const std::vector<std::string>& flips) {
  sd::AppConfig config = sdtest::HeadlessGameConfig("MainMenu", 200);
  auto hooks = game::GameHooks(config);
  Heard heard;
  hooks.afterFrame = [&](sd::App& app) {
    const int f = app.framesRun();
    if (f == 5) {
      for (const std::string& flip : flips) sd::Find("Home")->SendMessage(flip);
      sd::Engine::Get().scenes().LoadScene("Main Menu");
    }
    if (f == 80) sd::Engine::Get().scenes().LoadScene("Game Scene");
    // What was mixed since the previous frame counts for the scene playing then.
    float* into = f > 20 && f <= 80 ? &heard.title : f > 100 ? &heard.run : nullptr;
    sd::NullAudioDevice* device = sd::AudioSystem::Current().nullDevice();
    if (!device) return;
    for (float s : device->TakeCaptured())
      if (into) *into = std::max(*into, std::fabs(s));
    device->SetCapture(true);
  };
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0);
  sd::SoundSwitches::music = sd::SoundSwitches::effects = true;
  return heard;
}

TEST(SoundSwitchesAcrossModes, SwitchedOffInThePlatformerSilencesTheRunnerTitleAndRun) {
  sd::LogCapture log;
  const Heard on = PlayBothModesAfter({});
  EXPECT_GT(on.title, 0.01f) << "the title music plays with the switches on";
  EXPECT_GT(on.run, 0.01f) << "the run's song plays with the switches on";
  const Heard off = PlayBothModesAfter({"TurnMusic", "TurnSound"});
  EXPECT_EQ(off.title, 0.0f);
  EXPECT_EQ(off.run, 0.0f) << "the run's song and sounds follow the switches";
}

// Loudness of the music alone (effects switched off) over ten seconds of a scene, in dB of
// full scale.
double MusicLoudness(const char* scene) {
  sd::AppConfig config = sdtest::HeadlessGameConfig(scene, 60 * 11);
  auto hooks = game::GameHooks(config);
  double sum = 0;
  size_t samples = 0;
  hooks.afterFrame = [&](sd::App& app) {
    sd::NullAudioDevice* device = sd::AudioSystem::Current().nullDevice();
    if (!device) return;
    for (float s : device->TakeCaptured()) {
      if (app.framesRun() <= 60) continue;  // past the first second's start-up
      sum += double(s) * s;
      ++samples;
    }
    device->SetCapture(true);
  };
  sd::SoundSwitches::effects = false;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0);
  sd::SoundSwitches::effects = true;
  return samples ? 10 * std::log10(sum / double(samples)) : -1000;
}

TEST(SoundSwitchesAcrossModes, TheRunnerTitleIsAboutAsLoudAsThePlatformersHome) {
  sd::LogCapture log;
  const double title = MusicLoudness("Main Menu"), home = MusicLoudness("MainMenu");
  EXPECT_GT(home, -40.0) << "the home scene's music plays";
  EXPECT_NEAR(title, home, 3.0) << "dB of full scale: title " << title << ", home " << home;
}

}  // namespace
