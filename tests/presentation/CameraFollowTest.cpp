// The platformer camera: the focus area the character pushes, the look-ahead, the level limits,
// the idle and zone zooms, a look point that runs once, and the small camera behaviours.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "presentation/CameraAutoZoomInOutUI.h"
#include "presentation/CameraController.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraFollowTarget.h"
#include "presentation/CameraLookPoint.h"
#include "presentation/FollowPlayerOffset.h"
#include "runner/RunnerTestSupport.h"

namespace {

using presentation::CameraFollow;

// A 1 x 2 box the tests move by hand, framed by the follower.
class Dummy : public sd::Behaviour, public presentation::CameraFollowTarget {
 public:
  float inputX = 0;
  bool facingRight = true, frozen = false, playing = true;
  // The rectangle is given by its lower left corner and its size: at (0, 1) it is {-0.5, 0, 1, 2},
  // centred on the object.
  sd::Rect FollowBounds() const override {
    const sd::Vec3 p = transform().position();
    return {p.x - 0.5f, p.y - 1, 1, 2};
  }
  float ControllerInputX() const override { return inputX; }
  bool FacingRight() const override { return facingRight; }
  bool HasInput() const override { return inputX != 0; }
  bool LevelPlaying() const override { return playing; }
  // Only recorded for the checks; a frozen dummy can still be moved by the tests.
  void Freeze(bool f) override { frozen = f; }
  void PlaceAt(sd::Vec3 p) override { transform().SetPosition(p); }
  sd::Vec3 Position() const override { return transform().position(); }
  static void Describe(sd::TypeInfo<Dummy>&) {}
};

class CameraFollowTest : public runnertest::RunnerSceneTest {
 protected:
  CameraFollowTest() {
    // The size fixes the aspect ratio, and with it the half width of 5 x 1600 / 900 = 8.889 that
    // the limit checks rely on.
    sd::Screen::SetSize(1600, 900);
    // Must happen before LoadSceneText, which creates the component from this name.
    sd::TypeRegistry::Instance().Register<Dummy>("CameraTestDummy");
  }
  // The follower with the given fields; the character stands at (0, 1).
  CameraFollow& Load(const std::string& fields) {
    // The extra fields are pasted straight after "manualControl": false, so a non-empty text has
    // to begin with a comma. Instance is read once the scene is loaded, then the target is set,
    // and one frame runs so that the view already frames the character when a test first reads it.
    LoadSceneText(R"({"objects": [
      {"name": "View", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5},
        {"type": "CameraFollow", "manualControl": false)" +
                  fields + R"(}]},
      {"name": "Hero", "position": [0, 1], "components": [
        {"type": "CameraTestDummy"}, {"type": "PhysicsBody", "bodyType": "Kinematic"},
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 2]}]}]})");
    hero_ = &Find<Dummy>("Hero");
    CameraFollow& follow = *CameraFollow::Instance;
    follow.SetTarget(hero_, hero_);
    Step();
    return follow;
  }
  template <class T>
  static T& Find(const char* name) {
    // Precondition: the loaded scene has an object of this name that carries a T.
    return *sd::Find(name)->GetComponent<T>();
  }
  Dummy& hero() { return *hero_; }
  static sd::Vec3 View() { return CameraFollow::Instance->transform().position(); }
  // Shifts the transform directly, so the character covers exactly this distance whatever the
  // frame length.
  void MoveHero(float dx, float dy = 0) {
    hero().transform().SetPosition(hero().transform().position() + sd::Vec3{dx, dy, 0});
  }

 private:
  Dummy* hero_ = nullptr;
};

TEST_F(CameraFollowTest, TheFocusAreaMovesOnlyWhenTheCharacterPushesItsEdge) {
  // The area starts centred on the character, from x = -2 to 2, and the box from -0.5 to 0.5. Ten
  // moves of 0.1 bring the box's right edge to 1.5, still inside; the next move of 1 brings it to
  // 2.5. The limits of -100 keep the level edge from interfering.
  CameraFollow& follow = Load(R"(, "focusAreaSize": [4, 4], "limitLeft": -100, "limitDown": -100)");
  const sd::Vec3 still = View();
  for (int i = 0; i < 10; ++i) {
    MoveHero(0.1f);  // inside the 4-unit area: no push
    Step();
  }
  EXPECT_FLOAT_EQ(View().x, still.x);
  MoveHero(1.0f);  // the box's right edge now passes the area's right edge by 0.5
  Step();
  // This velocity is the area's shift in one frame, in units, not a speed per second.
  EXPECT_NEAR(follow.focusArea.velocity.x, 0.5f, 1e-4);
  EXPECT_NEAR(View().x - still.x, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(View().z, -10);
}

TEST_F(CameraFollowTest, RunningRightSettlesTheViewTheLookAheadDistanceAhead) {
  CameraFollow& follow =
      Load(R"(, "lookAheadDstX": 2, "lookSmoothTimeX": 0.2, "limitLeft": -100, "limitDown": -100)");
  hero().inputX = 1;
  // Four seconds are twenty times the smoothing time of 0.2 s, enough for the eased look-ahead to
  // settle at its full 2 units.
  for (int i = 0; i < 240; ++i) {
    MoveHero(0.05f);
    Step();
  }
  EXPECT_NEAR(View().x - follow.focusArea.centre.x, 2, 0.01f);
  // With the default area size of 0 the area is the character's box: it follows exactly.
  EXPECT_NEAR(follow.focusArea.centre.x, hero().transform().position().x, 1e-4);
  EXPECT_NEAR(follow.focusArea.velocity.x, 0.05f, 1e-4);
  // Released while the area still moves: the target goes a quarter of the way each frame.
  hero().inputX = 0;
  // Zeroed by hand to make the result exact: from 0, a quarter of the way to 2 is 0.5. The move
  // that follows keeps the area in motion, which this case needs.
  follow.currentLookAheadX = 0;
  MoveHero(0.05f);
  Step();
  EXPECT_NEAR(follow.targetLookAheadX, 0.5f, 1e-4);
}

// A falling character pushes the area down every frame: the view then looks lookAheadDstY below
// the focus, so that the ground ahead of the fall shows; once the character stops going down the
// view comes back to the focus. A jump that rises keeps the view on the focus.
TEST_F(CameraFollowTest, AFallingCharacterPullsTheViewAheadBelowItUntilItLands) {
  CameraFollow& follow = Load(
      R"(, "focusAreaSize": [2, 3], "lookAheadDstY": 3, "limitLeft": -100, "limitDown": -100)");
  for (int i = 0; i < 10; ++i) {
    MoveHero(0, 0.2f);  // rising: the area goes up, no look below
    Step();
    EXPECT_NEAR(View().y, follow.focusArea.centre.y, 1e-4);
  }
  for (int i = 0; i < 20; ++i) {
    MoveHero(0, -0.3f);
    Step();
  }
  EXPECT_LT(follow.focusArea.velocity.y, 0);
  EXPECT_NEAR(View().y, follow.focusArea.centre.y - 3, 1e-4);
  Step();  // landed: the area stands still
  EXPECT_NEAR(View().y, follow.focusArea.centre.y, 1e-4);
}

TEST_F(CameraFollowTest, TheViewStopsAtTheLevelLimits) {
  CameraFollow& follow =
      Load(R"(, "limitLeft": -6, "limitDown": -3, "limitRight": 40, "limitUp": 30)");
  const float halfWidth = 5.0f * 1600 / 900;
  EXPECT_NEAR(follow.CameraHalfWidth(), halfWidth, 1e-4);
  // The view's centre may come no closer to a limit than half the view: x = -6 + 8.889 = 2.889 and
  // y = -3 + 5 = 2.
  EXPECT_FLOAT_EQ(View().x, -6 + halfWidth);  // the character at 0 would show more than the limit
  EXPECT_FLOAT_EQ(View().y, -3 + 5);
  // Far beyond the upper right corner, so both of the other limits hold the view, at x = 31.111
  // and y = 25.
  hero().PlaceAt({100, 100, 0});
  Step();
  EXPECT_FLOAT_EQ(View().x, 40 - halfWidth);
  EXPECT_FLOAT_EQ(View().y, 30 - 5);
}

TEST_F(CameraFollowTest, IdleZoomEasesInAfterTheDelayAndOutThreeTimesFaster) {
  CameraFollow& follow = Load(R"(, "allowAutoZoomIn": true, "limitLeft": -100, "limitDown": -100)");
  auto& camera = Find<sd::Camera>("View");
  // Just short of the idle delay, so the size has to be untouched. Two seconds later the delay is
  // over and the easing has practically finished.
  StepSeconds(2.9f);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
  StepSeconds(2.0f);
  EXPECT_NEAR(camera.orthographicSize, 4, 0.01f);  // 80 %
  hero().inputX = 1;
  Step();
  const float afterOne = camera.orthographicSize;
  // With frames of 1/60 s the share is 10 / 60 x 3 = 0.5, so a single frame takes the size from 4
  // to 4.5.
  EXPECT_NEAR(afterOne, sd::mathf::Lerp(4.0f, 5.0f, 10 * frameSeconds * 3), 0.02f);
  StepSeconds(0.5f);
  EXPECT_NEAR(camera.orthographicSize, 5, 0.01f);
  // The input is still 1 here: a size asked for by ZoomIn is reached in spite of it, and ZoomOut
  // returns to the size the scene started with.
  follow.ZoomIn(2.5f);
  StepSeconds(6);
  EXPECT_NEAR(camera.orthographicSize, 2.5f, 0.05f);
  follow.ZoomOut();
  StepSeconds(1);
  EXPECT_NEAR(camera.orthographicSize, 5, 0.01f);
}

TEST_F(CameraFollowTest, ALookPointRunsOnceAndEndsAtTheNewLeftLimit) {
  CameraFollow& follow = Load(R"(, "limitLeft": -100, "limitDown": -100)");
  sd::SceneObject& mark = sd::CreateObject("Mark");
  mark.transform().SetPosition({12, 4, 0});
  sd::SceneObject& limit = sd::CreateObject("NewLeft");
  limit.transform().SetPosition({-2, 0, 0});
  sd::SceneObject& point = sd::CreateObject("LookPoint");
  point.transform().SetPosition({3, 1, 0});
  point.AddComponent<sd::BoxCollider>().SetTrigger(true);
  auto& look = point.AddComponent<presentation::CameraLookPoint>();
  look.targetCameraLook = &mark.transform();
  look.limitMinPos = &limit.transform();
  // Switches off the optional parts, leaving the pan to the mark, the freeze and the new left
  // limit.
  look.setCameraLimitMax = look.movePlayerToPoint = look.activeGate = look.changeGameMusic = false;
  Step();
  hero().PlaceAt({3, 1, 0});
  // Two frames let the overlap be noticed and the look begin.
  Step(2);
  EXPECT_TRUE(look.isWorked);
  EXPECT_TRUE(hero().frozen);
  EXPECT_FALSE(follow.isFollowing);
  EXPECT_FLOAT_EQ(follow._min.x, -2);
  float furthest = View().x;
  // The pan goes out and back within these frames, so the largest x is gathered frame by frame;
  // reading the view at the end would miss the turning point.
  for (int i = 0; i < 90; ++i) {
    Step();
    furthest = std::max(furthest, View().x);
  }
  EXPECT_NEAR(furthest, 12, 1e-3);  // the pan reached the point of interest
  // The character at x = 3 cannot be centred any more, because the new limit holds the view at -2
  // + 8.889 = 6.889.
  EXPECT_NEAR(View().x, -2 + follow.CameraHalfWidth(), 1e-3);  // and came back to the new limit
  Step(3);
  EXPECT_FALSE(hero().frozen);
  EXPECT_TRUE(follow.isFollowing);
  // Entering again does nothing.
  hero().PlaceAt({30, 1, 0});
  // The character has to be seen outside first, or coming back would not count as a new entry.
  Step(2);
  hero().PlaceAt({3, 1, 0});
  Step(2);
  EXPECT_FALSE(hero().frozen);
}

TEST_F(CameraFollowTest, TheSmallCameraBehavioursFollowTheirRules) {
  LoadSceneText(R"({"objects": [
    {"name": "Main", "tag": "MainCamera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "orthographicSize": 4}, {"type": "CameraAutoZoomInOutUI"}]},
    {"name": "Plain", "position": [0, 0, -15], "components": [{"type": "CameraController"}]},
    {"name": "Character", "position": [10, 2]},
    {"name": "Far", "position": [5, 5, 3], "components": [{"type": "FollowPlayerOffset"}]}]})");
  Step();
  auto& camera = Find<sd::Camera>("Main");
  StepSeconds(0.5f);
  // The size rises by 1 in one second and falls back in the next: 4.5, 5, then 4. The tolerance of
  // 0.05 is three frames of that motion, which covers the extra Step above.
  EXPECT_NEAR(camera.orthographicSize, 4.5f, 0.05f);  // half-way up
  StepSeconds(0.5f);
  EXPECT_NEAR(camera.orthographicSize, 5.0f, 0.05f);
  StepSeconds(1.0f);
  EXPECT_NEAR(camera.orthographicSize, 4.0f, 0.05f);
  // The plain follower eases toward one unit ahead of "Character".
  StepSeconds(3);
  const sd::Vec3 plain = sd::Find("Plain")->transform().position();
  EXPECT_NEAR(plain.x, 11, 0.01f);
  EXPECT_NEAR(plain.y, 2, 0.01f);
  // The drifting layer moves 1 % of the camera's travel.
  camera.transform().SetPosition({100, -50, -10});
  Step();
  const sd::Vec3 far = sd::Find("Far")->transform().position();
  EXPECT_NEAR(far.x, 6, 1e-4);
  EXPECT_NEAR(far.y, 4.5f, 1e-4);
  EXPECT_FLOAT_EQ(far.z, 3);
}

}  // namespace
