// Input frame state from scripted events: touch phases frame by frame, keys held/pressed/released
// across sources, the mouse as a touch, gamepad buttons as keys, SDL events through the backend.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputBackend.h"

namespace sd {
namespace {

// Members are built in the order they are declared, so engine must stay before system, and system
// before script. The engine owns the input system; the fixture keeps only a reference to it.
struct InputFixture : ::testing::Test {
  InputFixture() : system(engine.AddSystem(std::make_unique<InputSystem>())), script(system) {}
  void Frame() { engine.Frame(1.0f / 60); }
  // Phases are listed in index order, so one comparison checks both the number of touches and the
  // phase of each. With no touches the list is empty.
  std::vector<TouchPhase> Seen() {
    std::vector<TouchPhase> p;
    for (int i = 0; i < Input::touchCount(); ++i) p.push_back(Input::GetTouch(i).phase);
    return p;
  }
  Engine engine;
  InputSystem& system;
  ScriptedInput script;
};

using P = TouchPhase;
using Phases = std::vector<TouchPhase>;

TEST_F(InputFixture, ScriptedTouchReportsItsPhasesFrameByFrame) {
  script.BeginTouch(7, {100, 200});
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Began}));
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
  // No event arrives before this frame, so the touch is still listed but goes from Began to
  // Stationary.
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Stationary}));
  script.MoveTouch(7, {110, 190});
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Moved}));
  // The delta is the new position minus the previous one: (110 - 100, 190 - 200) = (10, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, -10}));
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Stationary}));
  script.EndTouch(7, {110, 190});
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Ended}));
  // An ended touch is reported for one frame and is gone in the next.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TapWithinOneFrameIsNotLost) {
  script.BeginTouch(1, {5, 5});
  // Both events arrive before the same frame, and a touch has one phase per frame. So the end is
  // held back to the next frame, and the game sees the touch begin first.
  script.EndTouch(1, {5, 5});
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Began}));
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Ended}));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FingersKeepStableSmallIdsInLandingOrder) {
  // The ids 1000 and 55 come from the device; the game sees 0 and 1 in their place.
  script.BeginTouch(1000, {1, 1});
  Frame();
  script.BeginTouch(55, {2, 2});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Seen(), (Phases{P::Stationary, P::Began}));
  script.CancelTouch(1000);
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Canceled, P::Stationary}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The remaining touch has moved from index 1 to index 0 but keeps its fingerId, so code that
  // follows a finger must go by the id and not by the index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  script.BeginTouch(9, {3, 3});  // takes the lowest free number again
  Frame();
  // The new touch is listed last because it landed last, although its number 0 is lower than that
  // of the touch before it.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
}

TEST_F(InputFixture, KeysAreHeldPressedAndReleasedByName) {
  // The key is pressed as "Space" and read as "space": a capital letter makes no difference to the
  // name.
  script.PressKey("Space");
  Frame();
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::anyKey());
  Frame();
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_FALSE(Input::GetKeyDown("space"));
  script.ReleaseKey("space");
  Frame();
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_TRUE(Input::GetKeyUp("space"));
  // In the frame of the release the key already counts as up, so anyKey is false while GetKeyUp is
  // true.
  EXPECT_FALSE(Input::anyKey());
  script.TapKey("s");  // down and up within one frame: both edges are seen
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("s"));
  EXPECT_TRUE(Input::GetKeyUp("s"));
  EXPECT_FALSE(Input::GetKey("s"));
}

TEST_F(InputFixture, GamepadButtonsMapOntoTheGameKeysAndShareThemWithTheKeyboard) {
  struct Case {
    const char* button;
    const char* key;
  };
  for (Case c :
       {Case{"a", "space"}, Case{"x", "s"}, Case{"start", "escape"}, Case{"dpleft", "left"},
        Case{"dpdown", "down"}, Case{"b", "j"}, Case{"y", "i"}, Case{"rightshoulder", "l"},
        Case{"leftshoulder", "left shift"}, Case{"back", "g"}}) {
    // The press and the release each get a frame of their own, so each edge is checked alone and
    // the key is up again before the next button.
    script.PressGamepadButton(c.button);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.button;
    script.ReleaseGamepadButton(c.button);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.button;
  }
  // Held on both: releasing one source keeps the key held.
  script.PressKey("space");
  script.PressGamepadButton("a");
  Frame();
  script.ReleaseGamepadButton("a");
  // The keyboard still holds space, so the pad's release must cause neither an up edge nor a gap
  // in the held state.
  Frame();
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST_F(InputFixture, LeftMouseButtonActsAsOneTouch) {
  script.PressMouse(0, {40, 50});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Seen(), (Phases{P::Began}));
  script.MoveMouse({45, 50});
  Frame();
  // The move is reported as a touch phase because the left button is still down.
  EXPECT_EQ(Seen(), (Phases{P::Moved}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{45, 50}));
  script.ReleaseMouse(0, {45, 50});
  Frame();
  EXPECT_EQ(Seen(), (Phases{P::Ended}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  script.PressMouse(1, {0, 0});  // the right button is no touch
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(1));
  // A button number outside the known range reads as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputFixture, UnknownKeyNameIsReportedOnceAndReadsAsNotPressed) {
  LogCapture log;
  EXPECT_FALSE(Input::GetKey("spcae"));
  EXPECT_FALSE(Input::GetKeyDown("spcae"));
  // Two different queries used the same wrong name, yet it is reported once, so a query made every
  // frame does not flood the log.
  EXPECT_EQ(log.Count("INPUT: unknown key name \"spcae\""), 1u);
  // "f11" is a known name that is simply not pressed, so the log must still hold just the one
  // line.
  EXPECT_FALSE(Input::GetKey("f11"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(InputFixture, SdlEventsReachTheFrameState) {
  SdlInputBackend sdl(system);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  EXPECT_TRUE(sdl.HandleEvent(&key));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 12345;
  // SDL gives finger positions as fractions of the window from 0 to 1; the check below expects
  // them multiplied by the screen's width and height.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  sdl.HandleEvent(&finger);
  SDL_Event fakeMouse{};  // what SDL makes up from the same touch: ignored
  fakeMouse.type = SDL_MOUSEBUTTONDOWN;
  fakeMouse.button.which = SDL_TOUCH_MOUSEID;
  fakeMouse.button.button = SDL_BUTTON_LEFT;
  sdl.HandleEvent(&fakeMouse);
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // SDL axis values run from -32768 to 32767, so -30000 is the stick pushed almost fully left,
  // which must read as the "left" key.
  stick.caxis.value = -30000;
  sdl.HandleEvent(&stick);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("left"));
  // One touch, not two, shows that the made-up mouse press was dropped; the left button would
  // otherwise have added a touch of its own.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{0.5f * Screen::width(), 0.25f * Screen::height()}));
  EXPECT_FALSE(sdl.HandleEvent(nullptr));
}

}  // namespace
}  // namespace sd
