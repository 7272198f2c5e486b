// Earthquake shake of the main camera: bounded, dying away, and leaving the camera where the
// game placed it, with or without something else moving the camera each frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/render/Camera.h"

namespace sd {
namespace {

// Shakes the main camera frame by frame and measures how far it strays from where it should be.
// The fixture sets up a tagged camera at a known position; Placer and Smoother stand for game code
// that moves the camera in LateUpdate. The shake may be visible after a frame but must be gone
// when that code next reads the position, and at the end the camera must be exactly where it was
// placed.
constexpr float kFrame = 1.0f / 60;

// Places the camera every frame, like a follower does.
class Placer : public Behaviour {
 public:
  Vec2 at;
  void LateUpdate() override { transform().SetPosition({at.x, at.y, -10}); }
};

// Eases the camera toward a point from wherever the camera is, like a smoothing follower; notes
// whether it ever found the camera somewhere else than it left it.
class Smoother : public Behaviour {
 public:
  Vec2 target;
  Vec2 left;
  bool started = false;
  int foundMoved = 0;
  void LateUpdate() override {
    Vec2 now = transform().position().xy();
    // Compares exactly, without a tolerance, so even a tiny leftover of the shake counts. The
    // first frame is skipped because nothing has been stored yet.
    if (started && !(now == left)) ++foundMoved;
    left = now + (target - now) * 0.5f;
    started = true;
    transform().SetPosition({left.x, left.y, -10});
  }
};

class EarthquakeShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = &engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    // Away from the origin, so that a shake which resets the camera to zero instead of its own
    // place would be caught.
    camera->transform().SetPosition({3, 4, -10});
    camera->AddComponent<Camera>();
  }
  Vec2 view() const { return camera->transform().position().xy(); }

  Engine engine;
  SceneObject* camera = nullptr;
};

TEST_F(EarthquakeShakeTest, ShakesWithinItsSizeFadesAndPutsTheCameraBack) {
  EarthquakeShake::Play(0.5f, 30, 1);
  auto* shake = camera->GetComponent<EarthquakeShake>();
  ASSERT_NE(shake, nullptr);
  float early = 0, late = 0;
  for (int i = 0; i < 30; ++i) {
    engine.Frame(kFrame);
    float d = Vec2::Distance(view(), {3, 4});
    // Each axis may move by up to the size of 1, so the farthest point is a corner at the square
    // root of 2, about 1.414. The small extra allows for rounding.
    ASSERT_LE(d, std::sqrt(2.0f) + 1e-4f);
    // The peaks of the first and last ten frames are compared, not single frames, since a shake
    // can pass near the centre at any moment.
    if (i < 10) early = std::max(early, d);
    if (i >= 20) late = std::max(late, d);
  }
  EXPECT_GT(early, 0.2f) << "it does shake";
  EXPECT_LT(late, early) << "and dies away";
  // The 30 frames above add up to the full 0.5 s; one more makes sure the end has been passed
  // despite rounding.
  engine.Frame(kFrame);
  EXPECT_FALSE(shake->shaking());
  EXPECT_EQ(view(), (Vec2{3, 4}));
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
}

TEST_F(EarthquakeShakeTest, RidesOnTopOfWhateverPlacesTheCamera) {
  auto& placer = camera->AddComponent<Placer>();
  placer.at = {10, 0};
  engine.Frame(kFrame);
  EarthquakeShake::Play(0.2f, 60, 0.5f);
  for (int i = 0; i < 6; ++i) {
    placer.at.x += 1;
    engine.Frame(kFrame);
    // Measured from where the placer put the camera in this same frame, because that point moves
    // on by 1 each time. The limit is half the size of the test above, about 0.707.
    EXPECT_LE(Vec2::Distance(view(), placer.at), 0.5f * std::sqrt(2.0f) + 1e-4f);
  }
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  EXPECT_EQ(view(), placer.at);
}

TEST_F(EarthquakeShakeTest, SmoothingFollowersNeverSeeTheShakenPosition) {
  auto& smoother = camera->AddComponent<Smoother>();
  smoother.target = {20, 0};
  engine.Frame(kFrame);
  EarthquakeShake::Play(0.3f, 60, 1);
  for (int i = 0; i < 40; ++i) engine.Frame(kFrame);
  EXPECT_EQ(smoother.foundMoved, 0);
  // The distance halves each frame, so 41 frames leave practically nothing of the first 17 units.
  // The shake ended after about 18 of them.
  EXPECT_NEAR(view().x, 20, 1e-3f);
}

TEST_F(EarthquakeShakeTest, StopPutsTheCameraBackAtOnce) {
  EarthquakeShake::Play(5, 60, 2);
  engine.Frame(kFrame);
  EXPECT_NE(view(), (Vec2{3, 4}));
  camera->GetComponent<EarthquakeShake>()->Stop();
  // No frame lies between Stop and this check. The frame after it shows that the shake does not
  // start again.
  EXPECT_EQ(view(), (Vec2{3, 4}));
  engine.Frame(kFrame);
  EXPECT_EQ(view(), (Vec2{3, 4}));
}

TEST_F(EarthquakeShakeTest, BadInputIsReportedAndChangesNothing) {
  LogCapture log;
  // NAN compares false with every number, so a plain test for a value below 0 would let it
  // through.
  EarthquakeShake::Play(NAN, 60, 1);
  EarthquakeShake::Play(-1, 60, 1);
  engine.Frame(kFrame);
  EXPECT_EQ(view(), (Vec2{3, 4}));
  EXPECT_EQ(log.Count("FX: earthquake shake ignored: duration and speed must be numbers >= 0"), 2u);
}

// Uses no fixture, because the fixture would create the camera that has to be absent here.
TEST(EarthquakeShakeNoCameraTest, WarnsWithoutAMainCamera) {
  Engine engine;
  LogCapture log;
  EarthquakeShake::Play(0.1f, 60, 1);
  engine.Frame(kFrame);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "FX: earthquake shake skipped: there is no main camera"));
}

}  // namespace
}  // namespace sd
