// Laser beams: a bouncing beam follows its mirrors, ends at its last allowed hit or runs out in
// free space (hiding that segment's effect), and a beam across the character hurts it as the
// character's blink allows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hazards/platformer/LaserObstacle.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformertest::PlaySceneTest;

// Two upright mirrors, the left face of one at x 5 and the right face of the other at x -5; the
// beam starts at the origin turned 45 degrees to the right, so it meets x 5 at (5, 5).
std::string MirrorScene(int numberReflect, bool mirrors) {
  std::string scene = R"({"objects": [
    {"id": "spark", "name": "Spark"},
    {"id": "start", "name": "Start", "rotation": -45},)";
  if (mirrors)
    scene += R"(
    {"name": "Right", "position": [5.5, 0], "components": [{"type": "BoxCollider", "size": [1, 80]}]},
    {"name": "Left", "position": [-5.5, 0], "components": [{"type": "BoxCollider", "size": [1, 80]}]},)";
  return scene + R"(
    {"name": "Laser", "components": [{"type": "LaserObstacle", "Type": "Reflect",
      "numberReflect": )" +
         std::to_string(numberReflect) + R"(, "laserLength": 30, "reflectLayer": ["Default"],
      "startPoint": "#start", "laserContactFX": "#spark"}]}]})";
}

class LaserObstacleTest : public PlaySceneTest {
 protected:
  static hazards::LaserObstacle& Laser() {
    return *sd::Find("Laser")->GetComponent<hazards::LaserObstacle>();
  }
};

TEST_F(LaserObstacleTest, AReflectBeamBouncesOffItsMirrorsAndEndsAtItsLastHitOrInFreeSpace) {
  const float r2 = std::sqrt(2.f);
  // First hit (5, 5); the next segment starts 0.1 x (-5, 5) past it and meets x -5 at (-5, 15);
  // the third starts 0.1 x (9.5, 9.5) past that with what is left of the 30 units.
  const float left = 30 - 5 * r2 - 9.5f * r2;
  const sd::Vec2 freeEnd{-4.05f + left / r2, 15.95f + left / r2};
  struct Case {
    const char* what;
    int numberReflect;
    bool mirrors;
    std::vector<sd::Vec2> points;  // the beam's ends, from the start
    int hiddenEffect;              // -1: all shown
  } cases[] = {
      {"no surface", 3, false, {{0, 0}, {30 / r2, 30 / r2}}, 0},
      {"two bounces allowed", 2, true, {{0, 0}, {5, 5}, {-5, 15}}, -1},
      {"runs out after two", 3, true, {{0, 0}, {5, 5}, {-5, 15}, freeEnd}, 2},
  };
  for (const Case& c : cases) {
    LoadSceneText(MirrorScene(c.numberReflect, c.mirrors));
    Step(2);
    const sd::LineRenderer& line = *Laser().lineRen;
    ASSERT_EQ(line.positionCount(), static_cast<int>(c.points.size())) << c.what;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(line.positions[i].x, c.points[i].x, 1e-3f) << c.what << " point " << i;
      EXPECT_NEAR(line.positions[i].y, c.points[i].y, 1e-3f) << c.what << " point " << i;
    }
    ASSERT_EQ(Laser().contactFXList.size(), static_cast<size_t>(c.numberReflect)) << c.what;
    for (int i = 0; i < c.numberReflect; ++i)
      EXPECT_EQ(Laser().contactFXList[i]->activeSelf(), i != c.hiddenEffect) << c.what << i;
    if (c.hiddenEffect < 0) {  // the effects sit on the hits
      EXPECT_NEAR(Laser().contactFXList[1]->transform().position().x, -5, 1e-3f) << c.what;
      EXPECT_NEAR(Laser().contactFXList[1]->transform().position().y, 15, 1e-3f) << c.what;
    }
  }
}

TEST_F(LaserObstacleTest, ABeamThatLosesABounceHidesThatEffectAndLeavesTheNextOneAsItWas) {
  LoadSceneText(MirrorScene(3, true));
  Step(2);
  sd::SceneObject& third = *Laser().contactFXList[2];
  const sd::Vec3 thirdAt = third.transform().position();
  sd::Find("Left")->SetActive(false);  // now the second segment runs free
  Step(2);
  EXPECT_EQ(Laser().lineRen->positionCount(), 3);
  EXPECT_TRUE(Laser().contactFXList[0]->activeSelf());
  EXPECT_FALSE(Laser().contactFXList[1]->activeSelf());
  EXPECT_FALSE(third.activeSelf());  // hidden before, not shown again
  EXPECT_EQ(third.transform().position().x, thirdAt.x);
  EXPECT_EQ(third.transform().position().y, thirdAt.y);
}

TEST_F(LaserObstacleTest, AStraightBeamAcrossTheCharacterStopsThereAndHurtsItOncePerBlink) {
  StartLevel();
  const sd::Vec3 hero = Hero().transform().position();
  sd::SceneObject& from = sd::Engine::Get().CreateObject("From");
  from.transform().SetPosition({hero.x - 3, hero.y, 0});
  sd::SceneObject& to = sd::Engine::Get().CreateObject("To");
  to.transform().SetPosition({hero.x + 3, hero.y, 0});
  sd::SceneObject& spark = sd::Engine::Get().CreateObject("Spark");
  sd::SceneObject& laserObject = sd::Engine::Get().CreateObject("Laser");
  auto& laser = laserObject.AddComponent<hazards::LaserObstacle>();
  laser.startPoint = &from;
  laser.endPoint = &to;
  laser.laserContactFX = &spark;
  laser.damage = 1;
  const int before = Hero().Health;
  Step(2);
  ASSERT_EQ(laser.lineRen->positionCount(), 2);
  EXPECT_NEAR(laser.lineRen->positions[1].x, hero.x - 0.3f, 0.05f);  // the character's left side
  EXPECT_EQ(Hero().Health, before - 1);  // hit on each frame, but blinking after the first
  EXPECT_TRUE(Hero().isBlinking);
  ASSERT_EQ(laser.contactFXList.size(), 3u);
  EXPECT_EQ(laser.contactFXList[1]->transform().position().x, 0);  // a straight beam uses only 0
}

}  // namespace
