// The camera rig end to end: which virtual camera the brain shows, how it follows, that the view
// stays inside the confiner, noise and the shake helper's fading gain.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camerarig/CameraBrain.h"
#include "platform/camerarig/CameraConfiner.h"
#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/RegisterCameraRigComponents.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Camera.h"

namespace sd {
namespace {

// Drives a whole Engine frame by frame and reads the outcome from the real Camera: its x and y,
// its depth and its orthographic size. The fixture sets up a main camera with a CameraBrain, and
// the tests add VirtualCamera objects, some with a confiner or noise on the same object. Changes
// made between frames reach the view at the next Run, so expectations follow a Run. Some tests
// build their own Engine instead, to vary the frame length or to have a LogCapture in place before
// the engine exists.
constexpr float kFrame = 1.0f / 60;

class CameraRigTest : public ::testing::Test {
 protected:
  // Registration comes before the first AddComponent of a rig component. The depth of -10 is
  // checked later: the brain may move the camera in x and y but must leave z alone.
  void SetUp() override {
    RegisterCameraRigComponents();
    SceneObject& obj = engine.CreateObject("Main Camera");
    obj.tag = "MainCamera";
    obj.transform().SetPosition({0, 0, -10});
    camera = &obj.AddComponent<Camera>();
    brain = &obj.AddComponent<CameraBrain>();
  }

  // The new object is active at once, so it competes for the view from the next frame, and the
  // order of the calls decides ties in priority. The size is half the view height: the default 5
  // shows 10 units from bottom to top.
  VirtualCamera& MakeVcam(const char* name, int priority, Vec2 at, float size = 5) {
    SceneObject& obj = engine.CreateObject(name);
    obj.transform().SetPosition(at);
    auto& vcam = obj.AddComponent<VirtualCamera>();
    vcam.priority = priority;
    vcam.orthographicSize = size;
    return vcam;
  }

  Transform& MakeTarget(Vec2 at) {
    Transform& t = engine.CreateObject("Target").transform();
    t.SetPosition(at);
    return t;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }

  Vec2 view() const { return camera->transform().position().xy(); }

  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityLiveCameraTakesTheViewAndGivesItBack) {
  VirtualCamera& low = MakeVcam("Low", 10, {1, 2}, 4);
  VirtualCamera& boss = MakeVcam("Boss View", 20, {30, 5}, 7);
  boss.gameObject().SetActive(false);
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &low);
  EXPECT_EQ(view(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10) << "the camera keeps its depth";

  // Priority 20 beats 10 as soon as the object is active. blendTime is not touched here, so the
  // switch is a cut and one frame later the view sits exactly on the new camera.
  boss.gameObject().SetActive(true);
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &boss);
  EXPECT_EQ(view(), (Vec2{30, 5}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);

  boss.gameObject().SetActive(false);
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &low);
  EXPECT_EQ(view(), (Vec2{1, 2}));

  boss.SetEnabled(false);  // a switched-off component counts as not live either
  // The object is active again but its component is disabled, so the component's own flag alone
  // must keep priority 20 out.
  boss.gameObject().SetActive(true);
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &low);
}

TEST_F(CameraRigTest, PriorityTieGoesToTheMostRecentlyActivated) {
  VirtualCamera& a = MakeVcam("A", 10, {1, 0});
  // Both have priority 10. B is created last, so it counts as the most recently activated.
  VirtualCamera& b = MakeVcam("B", 10, {2, 0});
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &b);
  // Switching A off and on makes its activation newer than B's, although A was created first.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  Run(1);
  EXPECT_EQ(brain->liveCamera(), &a);
  EXPECT_EQ(view(), (Vec2{1, 0}));
}

TEST_F(CameraRigTest, WithoutLiveVirtualCameraTheCameraIsLeftToOtherCode) {
  VirtualCamera& v = MakeVcam("V", 10, {5, 5});
  Run(1);
  v.gameObject().SetActive(false);
  // Stands for other code moving the camera once no virtual camera is live. Three more frames must
  // not pull position or size back to what V last showed.
  camera->transform().SetPosition({-3, 4, -10});
  camera->orthographicSize = 2;
  Run(3);
  EXPECT_EQ(brain->liveCamera(), nullptr);
  EXPECT_EQ(view(), (Vec2{-3, 4}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
}

TEST_F(CameraRigTest, TakingOverStartsOnTheTargetThenFollowsWithDamping) {
  Transform& target = MakeTarget({10, 0});
  VirtualCamera& v = MakeVcam("V", 10, {0, 0});
  v.follow = &target;
  v.offset = {1, 2};
  // Damping is given per axis, so one test covers both cases: x lags behind and y follows rigidly.
  v.damping = {0.5f, 0};
  Run(1);
  EXPECT_EQ(view(), (Vec2{11, 2})) << "no lag from where the virtual camera was left";

  // The wanted view is target plus offset, (21, 12). From (11, 2), x must land strictly between 11
  // and 21 after one frame, while y is already at 12.
  target.SetPosition({20, 10});
  Run(1);
  EXPECT_GT(view().x, 11);
  EXPECT_LT(view().x, 21) << "x lags behind with damping";
  EXPECT_FLOAT_EQ(view().y, 12) << "damping 0 follows rigidly";

  Run(30);  // damping 0.5 s: 99 % of the gap closed after half a second
  // The gap in x was 21 - 11 = 10, so the 1 % that may remain is 0.1.
  EXPECT_NEAR(view().x, 21, 0.1f);
}

TEST(CameraRigFollowTest, DampingDoesNotDependOnTheFrameRate) {
  // Runs the same half second of following in a fresh engine with the given frame length and
  // returns where the camera ended up.
  auto settle = [&](float frameSeconds) {
    Engine local;
    SceneObject& cam = local.CreateObject("Main Camera");
    Camera& c = cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    Transform& target = local.CreateObject("Target").transform();
    auto& v = local.CreateObject("V").AddComponent<VirtualCamera>();
    v.follow = &target;
    v.damping = {0.8f, 0.8f};
    // The first frame puts the view on the target at the origin, so both frame rates begin damping
    // from the same point.
    local.Frame(frameSeconds);
    target.SetPosition({10, -10});
    // The margin of 1e-4 keeps rounding in the summed float t from adding a frame: the loop runs
    // 15 frames at 1/30 s and 60 at 1/120 s.
    for (float t = 0; t < 0.5f - 1e-4f; t += frameSeconds) local.Frame(frameSeconds);
    return c.transform().position().xy();
  };
  Vec2 at30 = settle(1.0f / 30), at120 = settle(1.0f / 120);
  EXPECT_NEAR(at30.x, at120.x, 0.05f);
  EXPECT_NEAR(at30.y, at120.y, 0.05f);
}

// The view rectangle must stay inside the box however far the target runs.
TEST_F(CameraRigTest, ViewStaysInsideTheConfinerBoxWhileTheTargetRunsPastItsEdges) {
  Transform& target = MakeTarget({0, 0});
  VirtualCamera& v = MakeVcam("V", 10, {0, 0}, 3);
  v.follow = &target;
  v.damping = {0.2f, 0.2f};
  auto& confiner = v.gameObject().AddComponent<CameraConfiner>();
  // Given as x, y, width, height, so the box spans x -20..40 and y -5..9.
  const Rect box{-20, -5, 60, 14};
  confiner.SetBox(box);
  const float halfH = 3, halfW = 3 * camera->aspect();
  // The target leaves through the left, right, top and bottom in turn, then past a corner, and
  // finally comes back inside.
  const Vec2 path[] = {{-50, 0}, {60, 2}, {10, 30}, {10, -40}, {100, 100}, {0, 0}};
  for (Vec2 p : path) {
    target.SetPosition(p);
    // Checked after each frame and not just at rest, because the damped view passes through many
    // positions on its way and none of them may show anything outside the box.
    for (int i = 0; i < 40; ++i) {
      Run(1);
      Vec2 c = view();
      ASSERT_GE(c.x - halfW, box.x - 1e-3f) << "target at " << p.x << "," << p.y;
      ASSERT_LE(c.x + halfW, box.x + box.width + 1e-3f);
      ASSERT_GE(c.y - halfH, box.y - 1e-3f);
      ASSERT_LE(c.y + halfH, box.y + box.height + 1e-3f);
    }
  }
  // In y the centre must come to rest at 9 - 3 = 6, and in x at 40 - halfW. Sixty frames are 1 s,
  // five times the damping of 0.2 s.
  target.SetPosition({100, 100});
  Run(60);
  EXPECT_NEAR(view().x, box.x + box.width - halfW, 1e-3f) << "pressed into the corner";
  EXPECT_NEAR(view().y, box.y + box.height - halfH, 1e-3f);
}

TEST_F(CameraRigTest, ConfinerSmallerThanTheViewCentresItOnThatAxis) {
  VirtualCamera& v = MakeVcam("V", 10, {7, 7}, 5);  // view 10 high, 10 x aspect wide
  auto& confiner = v.gameObject().AddComponent<CameraConfiner>();
  // A view 10 high cannot fit into 4, so y goes to the middle, 2. In x it fits, and the wanted 7
  // is pushed right until the left edge of the view touches 0, giving 5 x aspect. That expectation
  // needs an aspect of at least 1.4.
  confiner.SetBox({0, 0, 100, 4});  // wide but lower than the view
  Run(1);
  EXPECT_NEAR(view().y, 2, 1e-3f);
  EXPECT_NEAR(view().x, 5 * camera->aspect(), 1e-3f);
  // A box changed while the rig runs must count from the next frame. Now neither axis fits, so the
  // view goes to the middle, (1.5, 1.5).
  confiner.SetBox({0, 0, 3, 3});  // smaller on both axes
  Run(1);
  EXPECT_NEAR(view().x, 1.5f, 1e-3f);
  EXPECT_NEAR(view().y, 1.5f, 1e-3f);
}

// A level part's bounds come as a collider placed in the scene: its offset, size and the
// transform's scale count, and a new part's collider can replace the shape at any time.
TEST_F(CameraRigTest, ConfinerFollowsTheColliderItIsGivenAndItsReplacement) {
  Transform& target = MakeTarget({-100, 0});
  VirtualCamera& v = MakeVcam("V", 10, {0, 0}, 2);
  v.follow = &target;
  v.damping = {0, 0};
  auto& confiner = v.gameObject().AddComponent<CameraConfiner>();
  confiner.outline = {{-1000, -1000}, {1000, -1000}, {1000, 1000}};  // ignored once a shape is set

  SceneObject& partA = engine.CreateObject("Part A Bounds");
  partA.transform().SetPosition({10, 0});
  partA.transform().SetLocalScale({2, 1, 1});
  auto& box = partA.AddComponent<BoxCollider>();
  box.SetSize({20, 8});   // 40 x 8 after scaling
  box.SetOffset({5, 1});  // centre at (20, 1): x 0..40, y -3..5
  confiner.boundingShape = &box;
  Run(1);
  // The target at x = -100 presses the view against the collider's left edge at 0, so the centre
  // rests at halfW. In y the view covers -2..2, which lies within -3..5, so it stays at 0.
  const float halfW = 2 * camera->aspect();
  EXPECT_NEAR(view().x, halfW, 1e-3f);
  EXPECT_NEAR(view().y, 0, 1e-3f);

  SceneObject& partB = engine.CreateObject("Part B Bounds");
  auto& ramp = partB.AddComponent<PolygonCollider>();
  // The floor is at y = 0 and the top slopes from 10 up to 50. With half height 2, a target below
  // the floor leaves the view at y = 2, well under the slope, and x is free to stay at 150.
  ramp.SetPoints({{100, 0}, {200, 0}, {200, 50}, {100, 10}});
  confiner.boundingShape = &ramp;
  target.SetPosition({150, -30});
  Run(1);
  EXPECT_NEAR(view().y, 2, 1e-3f) << "resting on the new part's floor";
  EXPECT_NEAR(view().x, 150, 1e-3f);
}

TEST(CameraConfinerTest, UnusableOutlinesWarnOnceEach) {
  // One outline with the warning it must cause. The warning holds just the part after the prefix
  // naming the object, and start is where the virtual camera stands.
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    const char* warning;
    Vec2 start;
    bool confined;  // into the top-right corner of the square (0,0)-(100,100)
  };
  const Case cases[] = {
      {"two points",
       {{0, 0}, {1, 1}},
       "has no area (it needs a box or at least 3 points); the view is not confined",
       {70, 70},
       false},
      {"not a number",
       {{0, 0}, {NAN, 0}, {0, 100}},
       "has an outline point that is not a finite number; the view is not confined",
       {70, 70},
       false},
      // A square with a notch in its top: confined to its hull, the square (0,0)-(100,100).
      {"concave",
       {{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}},
       "has an outline that is not convex; the view is kept inside its convex hull",
       {200, 200},
       true},
  };
  for (const Case& c : cases) {
    // Declared before the engine, so it is already listening when the engine is built and is
    // destroyed after it.
    LogCapture log;
    Engine engine;
    SceneObject& cam = engine.CreateObject("Main Camera");
    Camera& camera = cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    SceneObject& obj = engine.CreateObject("V");
    obj.transform().SetPosition(c.start);
    obj.AddComponent<VirtualCamera>();
    obj.AddComponent<CameraConfiner>().outline = c.outline;
    // Three frames with the same outline separate a warning given once from one repeated each
    // frame.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(log.Count(std::string("CAMERARIG: confiner on \"V\" ") + c.warning), 1u)
        << c.what << "\n"
        << log.Dump();
    // An unconfined view must stay exactly at its start. The concave case starts at (200, 200) and
    // is pushed into the hull's corner: half height 5 gives y = 100 - 5 = 95.
    const Vec2 expected = c.confined ? Vec2{100 - 5 * camera.aspect(), 95} : c.start;
    EXPECT_NEAR(camera.transform().position().x, expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(camera.transform().position().y, expected.y, 1e-3f) << c.what;
  }
}

TEST_F(CameraRigTest, NoiseShakesTheViewOnlyWhileItsGainIsAboveZero) {
  VirtualCamera& v = MakeVcam("V", 10, {0, 0});
  auto& noise = v.gameObject().AddComponent<CameraNoise>();
  noise.amplitude = {0.5f, 0.25f};
  noise.frequency = 5;
  noise.amplitudeGain = 0;
  Run(10);
  EXPECT_EQ(view(), (Vec2{0, 0})) << "gain 0 is still";

  noise.amplitudeGain = 2;
  float maxX = 0, maxY = 0;
  // Two seconds of frames, keeping the largest swing on each axis. The bounds are amplitude times
  // gain: 0.5 x 2 = 1 in x and 0.25 x 2 = 0.5 in y.
  for (int i = 0; i < 120; ++i) {
    Run(1);
    maxX = std::max(maxX, std::fabs(view().x));
    maxY = std::max(maxY, std::fabs(view().y));
  }
  EXPECT_GT(maxX, 0.1f);
  EXPECT_LE(maxX, 1.0f) << "amplitude x gain bounds the swing";
  EXPECT_LE(maxY, 0.5f);
  EXPECT_EQ(v.transform().position().xy(), (Vec2{0, 0})) << "noise does not drift the rig";
}

// Calls Step directly without running engine frames, so the path depends on nothing but the
// component's settings and the steps taken. A and B keep the default seed and C gets another.
TEST(CameraNoiseTest, SameSeedSameSmoothPath) {
  Engine engine;
  auto& a = engine.CreateObject("A").AddComponent<CameraNoise>();
  auto& b = engine.CreateObject("B").AddComponent<CameraNoise>();
  auto& other = engine.CreateObject("C").AddComponent<CameraNoise>();
  other.seed = 7;
  bool differs = false;
  // Read before the first Step, so the smoothness check covers the very first step as well.
  Vec2 last = a.Offset();
  for (int i = 0; i < 200; ++i) {
    Vec2 pa = a.Step(kFrame), pb = b.Step(kFrame), pc = other.Step(kFrame);
    ASSERT_EQ(pa, pb);
    // Collected over the whole run, since paths from two seeds may meet at single points; one
    // difference is enough.
    differs |= !(pa == pc);
    // Smooth: at 2 wobbles per second one frame never jumps a large part of the amplitude.
    ASSERT_LT(Vec2::Distance(pa, last), 0.1f);
    last = pa;
  }
  EXPECT_TRUE(differs);
}

// ShakeFor(2, 0.5): gain 2 at once, about 1 after 0.25 s, exactly 0 once 0.5 s have passed.
TEST_F(CameraRigTest, ShakeGainFadesLinearlyToZeroAndTheViewSettles) {
  VirtualCamera& v = MakeVcam("Shake View", 10, {0, 0});
  auto& noise = v.gameObject().AddComponent<CameraNoise>();
  noise.amplitudeGain = 0;
  Run(1);
  // The gain is set inside the call itself, so it reads 2 before another frame has run.
  noise.ShakeFor(2, 0.5f);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 2);
  // 15 frames are 0.25 s, half of the fade: 2 x (1 - 0.5) = 1.
  Run(15);
  EXPECT_NEAR(noise.amplitudeGain, 1, 0.01f);
  float previous = noise.amplitudeGain;
  // These bring the count to 29 frames, and the gain must drop in each one. The 30th reaches 0.5 s
  // and must give exactly 0, not a small remainder.
  for (int i = 0; i < 14; ++i) {
    Run(1);
    ASSERT_LT(noise.amplitudeGain, previous);
    previous = noise.amplitudeGain;
  }
  Run(1);
  EXPECT_EQ(noise.amplitudeGain, 0);
  EXPECT_FALSE(noise.shakeFading());
  // Further frames must neither take the gain below 0 nor leave the view off its resting place.
  Run(5);
  EXPECT_EQ(noise.amplitudeGain, 0);
  EXPECT_EQ(view(), (Vec2{0, 0}));
}

TEST_F(CameraRigTest, BlendEasesFromOneVirtualCameraToTheNext) {
  brain->blendTime = 1;
  MakeVcam("A", 10, {0, 0}, 4);
  // A has to be live for a frame first, so that B's arrival has something to blend from.
  Run(1);
  VirtualCamera& b = MakeVcam("B", 20, {10, 0}, 8);
  // Half of the 1 s blend: x is midway between 0 and 10, and the size midway between 4 and 8.
  Run(30);
  EXPECT_TRUE(brain->blending());
  EXPECT_NEAR(view().x, 5, 0.3f);
  EXPECT_NEAR(camera->orthographicSize, 6, 0.2f);
  // 61 frames in all, one more than the blend needs, so the view must be exactly B's.
  Run(31);
  EXPECT_FALSE(brain->blending());
  EXPECT_EQ(brain->liveCamera(), &b);
  EXPECT_EQ(view(), (Vec2{10, 0}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
}

// Does not use the fixture, because that one always puts a CameraBrain on the main camera.
TEST(CameraBrainMissingTest, VirtualCameraWarnsWhenTheMainCameraHasNoBrain) {
  LogCapture log;
  Engine engine;
  SceneObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  engine.CreateObject("Boss View").AddComponent<VirtualCamera>();
  engine.Frame(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "CAMERARIG: virtual camera \"Boss View\" is not shown: the main camera "
                           "\"Main Camera\" has no CameraBrain"))
      << log.Dump();
}

TEST_F(CameraRigTest, BrainWithoutCameraWarnsOnce) {
  LogCapture log;
  SceneObject& obj = engine.CreateObject("Not A Camera");
  // A second brain next to the fixture's working one. It must warn once over three frames and must
  // not disturb the view of the other.
  obj.AddComponent<CameraBrain>();
  MakeVcam("V", 10, {1, 1});
  Run(3);
  EXPECT_EQ(log.Count("CAMERARIG: CameraBrain on \"Not A Camera\" has no Camera on its object; it "
                      "does nothing"),
            1u);
  EXPECT_EQ(view(), (Vec2{1, 1})) << "the real brain still works";
}

}  // namespace
}  // namespace sd
