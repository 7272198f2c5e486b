// The shipped menus under the keyboard and a gamepad: on every scene the arrows (or the d-pad)
// move a marked focus among the topmost panel's buttons, Return (or the pad's A) presses the
// focused one and Escape (or the pad's B) goes back, once, without the game answering the same
// key a second time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Game.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "platformer/GameManager.h"
#include "runner/LoseScreen.h"
#include "runner/WinScreen.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// Makes a new ScriptedInput over the running engine's input system on each call and dereferences
// the system it looks up, so it may only be called while an app runs, as the afterFrame hook does.
// A press and its release go through two separate objects, so nothing may rely on one of them
// remembering the key.
sd::ScriptedInput Keys() {
  return sd::ScriptedInput(*sd::Engine::Get().GetSystem<sd::InputSystem>());
}

// False both for a hidden object and for one that the lookup does not find. A negated check such
// as !Shown("LevelMap") therefore also holds once the object's scene is gone.
bool Shown(const char* name) {
  sd::SceneObject* o = sd::Find(name);
  return o && o->activeInHierarchy();
}

// "Parent/Name" of the control the keys' focus is on, or "" for none.
std::string Focused() {
  // No UI system and no focus both come out as "", which is what steps expect while a level runs
  // or before the first key reaches a panel.
  sd::UiSystem* ui = sd::UiSystem::Get();
  sd::Selectable* s = ui ? ui->navigationFocus() : nullptr;
  if (!s) return "";
  // Names alone are ambiguous, as several panels have a "Home" or "Restart", so the parent's name
  // goes in front. A control without a parent gives its bare name, with no slash.
  const sd::Transform* parent = s->transform().parent();
  return (parent ? parent->gameObject().name + "/" : std::string()) + s->gameObject().name;
}

// A missing object, Image or sprite gives "", so a comparison with a sprite path fails the check
// instead of crashing the test.
std::string SpriteOf(const char* object) {
  sd::SceneObject* o = sd::Find(object);
  auto* image = o ? o->GetComponent<sd::Image>() : nullptr;
  return image && image->sprite ? image->sprite->name : "";
}

// One press, and what must hold a few frames later.
struct Step {
  const char* press;  // a key name, "pad:<button>" for a gamepad button, or "" to call `act`
  std::string focus;  // the focused control afterwards
  // By default a step checks only where the focus went.
  std::function<bool()> holds = [] { return true; };
  const char* what = "";
  // Called only when `press` is "". It opens panels that no key opens, from inside the running
  // app.
  std::function<void()> act = [] {};
};

// Called twice for each step, with `down` true and then false, so that the game sees a key held
// for two frames and then let go.
void Press(const Step& step, bool down) {
  const std::string key = step.press;
  if (key.empty()) {
    // Only the down call acts; without this test `act` would run a second time at the release.
    if (down) step.act();
  } else if (key.rfind("pad:", 0) == 0) {
    // The prefix counts only at the start of the name, and substr(4) drops it: "pad:dpdown"
    // presses "dpdown".
    if (down)
      Keys().PressGamepadButton(key.substr(4));
    else
      Keys().ReleaseGamepadButton(key.substr(4));
  } else if (down) {
    Keys().PressKey(key);
  } else {
    Keys().ReleaseKey(key);
  }
}

// Plays the steps on a shipped scene, one every `spacing` frames from `startFrame`, and checks
// each just before the next (the run's panels fade in and out).
void PlaySteps(const char* scene, int startFrame, const std::vector<Step>& steps,
               sd::GameMode mode = sd::GameMode::Runner, int spacing = 12) {
  // Declared before the app, so the folder is removed only after the app is destroyed. Each call
  // gets its own save, and nothing bought or finished carries over.
  sdtest::TempFolder temp("menu-keys");
  // Room for every step and four frames to spare. The pause panel's 12 steps from frame 150 give
  // 150 + 12 * 12 + 4 = 298 frames, and the last check falls on frame 292.
  sd::AppConfig config =
      sdtest::HeadlessGameConfig(scene, startFrame + spacing * static_cast<int>(steps.size()) + 4);
  config.mode = mode;
  config.level = 1;
  config.dataDir = (temp.path() / "data").string();
  auto hooks = game::GameHooks(config);
  // Replaces the hook that GameHooks may have set rather than calling it too. It runs after a
  // frame, so a press made here is first answered in the next one.
  hooks.afterFrame = [&](sd::App& app) {
    const int f = app.framesRun() - startFrame;
    // Keeps the index below inside `steps` during the warm-up and the spare frames at the end.
    if (f < 0 || f >= spacing * static_cast<int>(steps.size())) return;
    const Step& step = steps[static_cast<size_t>(f / spacing)];
    // With a start at 30 and a spacing of 12, frame 54 gives f = 24: step index 2 goes down there,
    // is released at frame 56 and checked at frame 64. The spacing must be more than 4, or the
    // check would not come after the release.
    if (f % spacing == 0) Press(step, true);
    if (f % spacing == 2) Press(step, false);
    if (f % spacing == spacing - 2) {
      // Steps that call `act` have an empty key name, so the number, counted from 1, is what tells
      // them apart in a failure.
      SCOPED_TRACE(std::string("after ") + step.press + " (step " +
                   std::to_string(f / spacing + 1) + ")");
      // A failed expectation does not stop the run. The later steps start from wherever the focus
      // is then, so the first failure is the one to read.
      EXPECT_EQ(Focused(), step.focus);
      EXPECT_TRUE(step.holds()) << step.what;
    }
  };
  sd::LogCapture log;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0) << log.Dump();
}

// One continuous walk: each step starts from the focus and panel that the step before left, so a
// step put in or taken out shifts what the following ones must expect. Closing a panel over the
// start menu puts the focus back on Play, not on the button that opened it.
TEST(MenuKeys, TheHomeSceneItsShopWorldsLevelMapAndSettingsWorkFromKeysAndAPad) {
  PlaySteps(
      "MainMenu", 30,
      {
          {"down", "StartMenu/PlayButton", [] { return Shown("StartMenu"); },
           "the first key only shows the focus"},
          {"down", "StartMenu/ShopButton"},
          {"right", "StartMenu/CharactersButton"},
          {"left", "StartMenu/ShopButton"},
          {"return", "Life/Buy", [] { return Shown("Shop"); }, "the shop opened"},
          {"right", "Upgrade Sword/UpgradeButton"},
          {"escape", "StartMenu/PlayButton", [] { return !Shown("Shop"); },
           "Escape closed the shop"},
          {"pad:a", "WorldsChoose/World 1", [] { return Shown("WorldsChoose"); },
           "the pad's A pressed Play"},
          {"return", "Pages/Level 1", [] { return Shown("LevelMap"); }, "world 1's map"},
          {"right", "LevelMap/Next", [] { return true; }, "locked level 2 is passed over"},
          {"escape", "WorldsChoose/World 1", [] { return !Shown("LevelMap"); },
           "Escape closed the level map"},
          {"pad:b", "StartMenu/PlayButton", [] { return !Shown("WorldsChoose"); },
           "the pad's B closed the world choice"},
          {"down", "StartMenu/ShopButton"},
          {"down", "StartMenu/SettingsButton"},
          {"return", "Card/SoundSwitch", [] { return Shown("Settings"); }, "settings"},
          {"return", "Card/SoundSwitch",
           [] {
             // Checks the switch itself and its picture, as either could change without the other.
             // The next step turns the sound on again.
             return !sd::SoundSwitches::effects &&
                    SpriteOf("SoundSwitch") == "sprites/menus/sound_off";
           },
           "the sound is off and its switch says so"},
          {"return", "Card/SoundSwitch", [] { return sd::SoundSwitches::effects; }, "on again"},
          {"escape", "StartMenu/PlayButton", [] { return !Shown("Settings"); }},
          {"escape", "Card/No", [] { return Shown("ExitPanel"); },
           "Escape on the start menu asks to quit"},
          {"escape", "StartMenu/PlayButton", [] { return !Shown("ExitPanel"); }, "No"},
          {"right", "StartMenu/CharactersButton"},
          {"return", "Kai/Pick", [] { return Shown("CharacterChoose"); }, "characters"},
          {"right", "Mira/UnlockButton", [] { return true; },
           "the Pick button under it is passed over"},
          {"escape", "StartMenu/PlayButton", [] { return !Shown("CharacterChoose"); }},
      },
      sd::GameMode::Platformer);
}

TEST(MenuKeys, TheLevelsPausePanelWorksFromKeysAndEscapeResumesOnce) {
  // The level must stand still as well as show the panel; moving the focus must not let time run
  // on.
  const auto paused = [] { return sd::Time::timeScale() == 0 && Shown("GamePause"); };
  PlaySteps("Playing", 150,
            {
                {"escape", "Card/Resume", paused, "Escape paused and the focus is on Resume"},
                {"down", "Card/Restart", paused},
                {"down", "Card/Home", paused},
                {"down", "Card/sound-btn", paused},
                {"return", "Card/sound-btn",
                 [] {
                   // The sound stays off for the rest of this test, unlike the music, which a
                   // later step turns on again.
                   return !sd::SoundSwitches::effects &&
                          SpriteOf("sound-btn") == "sprites/menus/sound_off";
                 },
                 "the sound is off and its button says so"},
                {"right", "Card/music-btn", paused},
                {"pad:a", "Card/music-btn",
                 [] {
                   return !sd::SoundSwitches::music &&
                          SpriteOf("music-btn") == "sprites/menus/music_off";
                 },
                 "the music is off and its button says so"},
                {"return", "Card/music-btn", [] { return sd::SoundSwitches::music; }},
                {"up", "Card/Home", paused},
                {"escape", "", [] { return sd::Time::timeScale() == 1 && !Shown("GamePause"); },
                 "Escape resumed the level, and the pause key did not pause it again"},
                {"pad:start", "Card/Resume", paused, "the pad's Start pauses"},
                {"pad:b", "", [] { return sd::Time::timeScale() == 1 && !Shown("GamePause"); },
                 "the pad's B resumed"},
            },
            sd::GameMode::Platformer);
  // The switches are static and outlive the app. The steps leave the sound off, and a failed step
  // could leave the music off too, so both are set back for the tests that follow.
  sd::SoundSwitches::effects = sd::SoundSwitches::music = true;
}

TEST(MenuKeys, TheLevelsFinishAndGameOverPanelsWorkFromKeys) {
  using platformer::GameManager;
  // The wide spacing leaves 298 frames between a press and its check, for the finish panel to come
  // up and, at the last step, for the home scene to load.
  PlaySteps(
      "Playing", 150,
      {
          {"", "", [] { return Shown("GameFinish"); }, "the finish panel; no key yet, no focus",
           [] { GameManager::Instance->GameFinish(0); }},
          {"down", "Buttons/Next", [] { return true; }, "the first key shows the focus"},
          {"down", "Buttons/Restart"},
          {"right", "Buttons/Home"},
          {"escape", "StartMenu/PlayButton", [] { return Shown("StartMenu"); },
           "Escape went home, where the keys go on"},
      },
      sd::GameMode::Platformer, 300);
  // A second app on a fresh save, so the level finished above has no effect here. The d-pad's
  // first press only shows the focus, on TryAgain.
  PlaySteps("Playing", 150,
            {
                {"", "", [] { return Shown("Gameover"); }, "the game-over panel",
                 [] { GameManager::Instance->GameOver(true); }},
                {"pad:dpdown", "Card/TryAgain"},
                {"pad:dpdown", "Card/Home"},
                {"pad:dpup", "Card/TryAgain"},
            },
            sd::GameMode::Platformer, 200);
}

TEST(MenuKeys, TheRunnerTitleItsAccountScreensAndTheRunsPanelsWorkFromKeys) {
  // Runner mode and the 12-frame spacing come from the defaults. Closing the login screen returns
  // the focus to StartButton, whichever button opened it.
  PlaySteps("Main Menu", 30,
            {
                {"down", "Canvas/StartButton"},
                {"down", "Canvas/LoginButton"},
                {"return", "Card/Email", [] { return Shown("LoginScreen"); },
                 "the login screen, typing into its first field"},
                {"down", "Card/Password"},
                {"down", "Card/LoginButton"},
                {"right", "Card/ResetButton"},
                {"escape", "Canvas/StartButton", [] { return !Shown("LoginScreen"); },
                 "Escape closed the login screen"},
                {"down", "Canvas/LoginButton"},
                {"right", "Canvas/LeaderboardButton"},
                {"return", "Card/Email", [] { return Shown("LoginScreen"); },
                 "offline, the leaderboard asks to log in first"},
                {"escape", "Canvas/StartButton", [] { return !Shown("LoginScreen"); },
                 "Escape closed the login screen again"},
            });
  // Checks come 58 frames after each press, past the panel's fade. The resumed time scale is only
  // compared with 0, because the run's difficulty steps set scales of their own.
  PlaySteps("Game Scene", 20,
            {
                {"escape", "Card/Continue", [] { return Shown("PausePanel"); }, "paused"},
                {"down", "Card/Restart"},
                {"up", "Card/Continue"},
                {"escape", "", [] { return !Shown("PausePanel") && sd::Time::timeScale() > 0; },
                 "Escape continued the run once"},
            },
            sd::GameMode::Runner, 60);
  // The argument is a typed null pointer that only carries the screen's class and is never
  // dereferenced. The returned function fits Step::act and switches on the objects holding that
  // class, so the panel can be tested without losing or winning a run.
  const auto showPanel = [](auto* screen) {
    return [screen] {
      for (auto* panel : sd::FindObjectsOfType<std::remove_pointer_t<decltype(screen)>>(true))
        panel->gameObject().SetActive(true);
    };
  };
  PlaySteps("Game Scene", 20,
            {
                {"", "", [] { return Shown("LosePanel"); }, "the lose panel",
                 showPanel(static_cast<runner::LoseScreen*>(nullptr))},
                {"down", "Card/Replay", [] { return true; }, "the first key shows the focus"},
                {"right", "Card/Menu"},
                {"left", "Card/Replay"},
            },
            sd::GameMode::Runner, 60);
  // The last step leaves the run's scene: a visible StartButton shows that the title has loaded,
  // and the focus on it that the keys work there.
  PlaySteps("Game Scene", 20,
            {
                {"", "", [] { return Shown("WinPanel"); }, "the win panel",
                 showPanel(static_cast<runner::WinScreen*>(nullptr))},
                {"pad:dpdown", "Card/Menu"},
                {"pad:b", "Canvas/StartButton", [] { return Shown("StartButton"); },
                 "the pad's B pressed Menu: back on the title, its keys working"},
            },
            sd::GameMode::Runner, 60);
}

}  // namespace
