// Colour fades: the path from start to end colour, scaled against unscaled time, and what ends a
// fade early (its owner's routines stopped, its target destroyed).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/ColorFade.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMap.h"
#include "platform/ui/CanvasGroup.h"

namespace sd {
namespace {

// Runs colour fades as routines on a host component, advances the engine by fixed frames of a
// sixtieth of a second and compares the colour with the value worked out by hand. The fixture puts
// the host and a sprite on one object. Starting a routine already runs its first part, so several
// tests check the colour before any frame has passed.
constexpr float kFrame = 1.0f / 60;

// Adds nothing of its own; it is there to own the routines, so that stopping them can be tested
// apart from the fade's target.
class FadeHost : public Behaviour {};

class ColorFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& obj = engine.CreateObject("Dark Room");
    host = &obj.AddComponent<FadeHost>();
    sprite = &obj.AddComponent<SpriteRenderer>();
  }
  // The time scale is static and outlives the engine. Without the reset, the test that sets it to
  // 0 would freeze scaled fades in later tests.
  void TearDown() override { Time::SetTimeScale(1); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }

  Engine engine;
  FadeHost* host = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(ColorFadeTest, SpriteFadesLinearlyFromItsColourAndEndsExactlyOnTheTarget) {
  sprite->color = {1, 1, 1, 1};
  host->StartRoutine(ColorFade::Sprite(*sprite, {0, 0.5f, 1, 0}, 0.5f));
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1})) << "starts where it was";
  // 15 frames are 0.25 s, half of the fade. Red goes from 1 to 0 and is at 0.5; green goes from 1
  // to 0.5 and is at 0.75. Alpha changes by about 0.033 a frame, so the tolerance of 0.02 is less
  // than one frame.
  Run(15);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
  EXPECT_NEAR(sprite->color.r, 0.5f, 0.02f);
  EXPECT_NEAR(sprite->color.g, 0.75f, 0.02f);
  Run(20);
  EXPECT_EQ(sprite->color, (Color{0, 0.5f, 1, 0}));
}

TEST_F(ColorFadeTest, ScaledFadesWaitWhileTimeStandsStillUnscaledOnesGoOn) {
  CanvasGroup& panel = engine.CreateObject("Panel").AddComponent<CanvasGroup>();
  panel.alpha = 0;
  sprite->color = Color::White();
  Time::SetTimeScale(0);
  host->StartRoutine(ColorFade::Alpha(panel, 1, 0.5f, FadeTime::Unscaled));
  host->StartRoutine(ColorFade::Sprite(*sprite, Color::Clear(), 0.5f, FadeTime::Scaled));
  // Both fades have had the same 15 frames, but scaled time has not moved, so only the panel is
  // halfway.
  Run(15);
  EXPECT_NEAR(panel.alpha, 0.5f, 0.02f);
  EXPECT_EQ(sprite->color, Color::White());
  Run(20);
  EXPECT_FLOAT_EQ(panel.alpha, 1);
}

// A dark room's cover: sprite and tile map fade together, each from its own colour.
TEST_F(ColorFadeTest, TileMapAndSpriteFadeTogether) {
  TileMap& tiles = sprite->gameObject().AddComponent<TileMap>();
  tiles.color = {1, 1, 1, 1};
  sprite->color = {1, 1, 1, 0.5f};
  host->StartRoutine(ColorFade::Sprite(*sprite, Color{1, 1, 1, 0}, 0.5f));
  host->StartRoutine(ColorFade::Tiles(tiles, Color{1, 1, 1, 0}, 0.5f));
  // The same halfway point gives different values because the starts differ: 0.5 falls to 0.25 and
  // 1 falls to 0.5.
  Run(15);
  EXPECT_NEAR(sprite->color.a, 0.25f, 0.02f);
  EXPECT_NEAR(tiles.color.a, 0.5f, 0.02f);
  Run(20);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FLOAT_EQ(tiles.color.a, 0);
}

TEST_F(ColorFadeTest, StoppingTheOwnersRoutinesLeavesTheColourWhereItGot) {
  sprite->color = Color::White();
  host->StartRoutine(ColorFade::Sprite(*sprite, Color::Clear(), 1));
  Run(30);
  host->StopAllRoutines();
  Color reached = sprite->color;
  EXPECT_GT(reached.a, 0.3f);
  EXPECT_LT(reached.a, 0.7f);
  // Long enough for the rest of the fade, so a routine still running would show up as a changed
  // colour.
  Run(60);
  EXPECT_EQ(sprite->color, reached);
  // Fading back starts from the colour reached, not from the original one.
  host->StartRoutine(ColorFade::Sprite(*sprite, Color::White(), 1));
  EXPECT_EQ(sprite->color, reached);
}

TEST_F(ColorFadeTest, FromToSetsTheStartAtOnceAndZeroTimeSetsTheEnd) {
  host->StartRoutine(ColorFade::FromTo(ColorFade::Of(*sprite), Color::Black(), Color::White(), 1));
  EXPECT_EQ(sprite->color, Color::Black());
  host->StopAllRoutines();
  // With a duration of 0 the end colour is set during StartRoutine itself; no frame is run before
  // the check.
  host->StartRoutine(ColorFade::To(ColorFade::Of(*sprite), {0, 1, 0, 1}, 0));
  EXPECT_EQ(sprite->color, (Color{0, 1, 0, 1}));
}

TEST_F(ColorFadeTest, FadeOfADestroyedTargetEndsQuietly) {
  SpriteRenderer& other = engine.CreateObject("Other").AddComponent<SpriteRenderer>();
  // The host sits on another object than the target, so destroying the target does not stop the
  // routine. It has to notice the loss itself during the remaining frames.
  host->StartRoutine(ColorFade::Sprite(other, Color::Clear(), 1));
  Run(5);
  Destroy(&other.gameObject());
  Run(70);  // must neither crash nor touch freed memory
  EXPECT_EQ(sprite->color, Color::White());
}

TEST_F(ColorFadeTest, GenericTargetWorksThroughItsFunctions) {
  Color value = Color::Black();
  // Both functions refer to the local variable, which must therefore live as long as the routine
  // can run.
  ColorTarget target{[&] { return value; }, [&](Color c) { value = c; }};
  host->StartRoutine(ColorFade::To(target, Color::White(), 0.5f));
  // The fade takes 30 frames; one more absorbs rounding in the summed frame times.
  Run(31);
  EXPECT_EQ(value, Color::White());
}

}  // namespace
}  // namespace sd
