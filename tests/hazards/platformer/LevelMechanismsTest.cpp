// The level mechanisms in the play scene: a teleport pair sends the character to the other end
// once and not back; a balance sinks on the side the character has landed on (not while it is in
// the air), rises to its limit and returns to rest; a row of platforms shows its newest two; a
// wheel turns with its object's motion; a path gives its points in child order.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/BuildPaths.h"
#include "hazards/platformer/PathDefinition.h"
#include "hazards/platformer/ShowHidePlatformer.h"
#include "hazards/platformer/Teleport.h"
#include "hazards/platformer/TeleportPoint.h"
#include "hazards/platformer/TruckleController.h"
#include "hazards/platformer/TruckleTrigger.h"
#include "hazards/platformer/WheelRotation.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using hazards::TruckleController;
using hazards::TruckleTrigger;

// Stands in for the loose falling object a balance weighs at once.
class SimpleGravityObject : public sd::Behaviour {
 public:
  static void Describe(sd::TypeInfo<SimpleGravityObject>&) {}
};

class LevelMechanismsTest : public platformertest::PlaySceneTest {
 protected:
  void SetUp() override { StartLevel(); }

  static sd::SceneObject& Box(const char* name, const char* layer, sd::Vec2 at, sd::Vec2 size,
                              bool trigger) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.layer = sd::Layers::NameToLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0});
    auto& box = o.AddComponent<sd::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    sd::Physics::SyncTransforms();
    return o;
  }
  static sd::SceneObject& Point(const char* name, sd::Vec2 at) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    return o;
  }
  static void PutHero(sd::Vec2 at) {
    Hero().transform().SetPosition({at.x, at.y, 0});
    sd::Physics::SyncTransforms();
  }
  static sd::Vec3 HeroAt() { return Hero().transform().position(); }

  // A teleport whose two ends stand on the ground at x 5 and x 18, each with its trigger.
  hazards::Teleport& TeleportPair() {
    sd::SceneObject& pair = sd::CreateObject("Teleport");
    auto& teleport = pair.AddComponent<hazards::Teleport>();
    const sd::Vec2 ends[] = {{5, 0.66f}, {18, 0.66f}};
    for (int i = 0; i < 2; ++i) {
      sd::SceneObject& end = Box(i == 0 ? "End1" : "End2", "Default", ends[i], {1, 1.4f}, true);
      end.AddComponent<hazards::TeleportPoint>().Teleport = &teleport;
      (i == 0 ? teleport.position1 : teleport.position2) = &end.transform();
    }
    return teleport;
  }

  // A balance of two planks at y 1 (left at x 6, right at x 9) whose sides rise at most to y 1.5;
  // each side's trigger rides its plank and watches the character's and the loose objects' layers.
  TruckleController& Balance() {
    sd::SceneObject& left = Box("LeftPlank", "Foreground", {6, 1}, {1.6f, 0.2f}, false);
    sd::SceneObject& right = Box("RightPlank", "Foreground", {9, 1}, {1.6f, 0.2f}, false);
    auto& balance = sd::CreateObject("Balance").AddComponent<TruckleController>();
    balance.firstPlatform = &left;
    balance.secondPlatform = &right;
    balance.limitLeftPoint = &Point("LeftLimit", {6, 1.5f}).transform();
    balance.limitRightPoint = &Point("RightLimit", {9, 1.5f}).transform();
    sd::SceneObject* planks[] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
      sd::SceneObject& side = sd::CreateObject(i == 0 ? "LeftSide" : "RightSide");
      side.transform().SetParent(&planks[i]->transform(), false);
      auto& trigger = side.AddComponent<TruckleTrigger>();
      trigger.truckleController = &balance;
      trigger.pos = i == 0 ? TruckleTrigger::TRUCKLEPOS::LEFT : TruckleTrigger::TRUCKLEPOS::RIGHT;
      trigger.detectLayer = sd::LayerMask::GetMask({"Player", "Default"});
      trigger.checkSize = {1.6f, 0.5f};
      trigger.offset = {0, 0.3f};
    }
    Step();
    return balance;
  }
  static float Y(const sd::Ref<sd::SceneObject>& o) { return o->transform().position().y; }
};

TEST_F(LevelMechanismsTest, ATeleportSendsTheCharacterToTheOtherEndAndNotBack) {
  struct Case {
    sd::Vec2 enter, arrive;
  } cases[] = {{{5, 0.66f}, {18, 0.66f}}, {{18, 0.66f}, {5, 0.66f}}};
  hazards::Teleport& teleport = TeleportPair();
  for (const Case& c : cases) {
    PutHero({0, 0.66f});
    StepSeconds(0.5f);
    ASSERT_TRUE(Hero().isPlaying);
    PutHero(c.enter);
    Step(2);
    // Out of the player's hands while it fades, is moved and waits out the timer.
    EXPECT_FALSE(Hero().isPlaying);
    StepSeconds(0.2f);
    EXPECT_NEAR(HeroAt().x, c.enter.x, 1e-3f);
    StepSeconds(0.4f + teleport.teleportTimer * 0.5f);
    EXPECT_NEAR(HeroAt().x, c.arrive.x, 1e-3f);
    EXPECT_FALSE(Hero().isPlaying);
    // It arrives inside the other end's trigger and stays there once back in control.
    StepSeconds(teleport.teleportTimer + 2);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_NEAR(HeroAt().x, c.arrive.x, 1e-3f);
    EXPECT_NEAR(HeroAt().y, c.arrive.y, 0.05f);
  }
}

TEST_F(LevelMechanismsTest, AnObjectSentThroughArrivesAndTheArrivalCallLeavesItThere) {
  hazards::Teleport& teleport = TeleportPair();
  sd::SceneObject& crate = Point("Crate", {5, 0.5f});
  teleport.TeleportObj(teleport.position1->position(), &crate);
  EXPECT_FLOAT_EQ(crate.transform().position().x, 18);
  EXPECT_EQ(teleport.lastObj.get(), &crate);
  // The far end sees it arrive and sends nothing back.
  teleport.TeleportObj(teleport.position2->position(), &crate);
  EXPECT_FLOAT_EQ(crate.transform().position().x, 18);
  EXPECT_EQ(teleport.lastObj.get(), nullptr);
}

TEST_F(LevelMechanismsTest, ABalanceSinksOnlyOnceTheCharacterHasLandedRisesToItsLimitAndReturns) {
  TruckleController& balance = Balance();
  PutHero({6, 4});
  Step();
  // Falling onto the left plank: nothing moves until the character stands on it.
  while (!Hero().isGrounded()) {
    EXPECT_FLOAT_EQ(Y(balance.firstPlatform), 1);
    EXPECT_FLOAT_EQ(Y(balance.secondPlatform), 1);
    Step();
    ASSERT_LT(sd::Time::time(), 60.0f) << "never landed";
  }
  StepSeconds(0.2f);
  EXPECT_TRUE(balance.isPlayerStand);
  EXPECT_FALSE(balance.isPlayerStandOnRight);
  EXPECT_LT(Y(balance.firstPlatform), 1);
  EXPECT_GT(Y(balance.secondPlatform), 1);
  // The right plank rises to its limit (half a unit at 2 units/s) and the balance holds there.
  StepSeconds(1);
  EXPECT_TRUE(balance.isLimited);
  const float top = Y(balance.secondPlatform);
  EXPECT_NEAR(top, 1.5f, 0.05f);
  EXPECT_NEAR(Y(balance.firstPlatform), 2 - top, 1e-4f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(balance.secondPlatform), top);
  // The character goes: back to rest at 1 unit/s, then still.
  PutHero({0, 0.66f});
  StepSeconds(1.3f);
  EXPECT_FALSE(balance.isPlayerStand);
  EXPECT_TRUE(balance.isLimited);
  EXPECT_NEAR(Y(balance.firstPlatform), 1, 0.03f);
  EXPECT_NEAR(Y(balance.secondPlatform), 1, 0.03f);
}

TEST_F(LevelMechanismsTest, ALooseObjectWeighsOnABalanceAtOnce) {
  sd::TypeRegistry::Instance().Register<SimpleGravityObject>("SimpleGravityObject");
  TruckleController& balance = Balance();
  // The character is far away; a loose object lies on the right plank.
  Box("Stone", "Default", {9, 1.35f}, {0.4f, 0.4f}, false).AddComponent<SimpleGravityObject>();
  Step(2);
  EXPECT_TRUE(balance.isPlayerStand);
  EXPECT_TRUE(balance.isObjectStandingOn);
  EXPECT_TRUE(balance.isPlayerStandOnRight);
  EXPECT_LT(Y(balance.secondPlatform), 1);
  EXPECT_GT(Y(balance.firstPlatform), 1);
}

// A second load is ignored while the first stands; when the first goes the balance returns to rest
// although the second is still there, since that side saw it arrive only once.
TEST_F(LevelMechanismsTest, ALoadOnTheOtherSideCountsOnlyOnceItArrivesAgain) {
  sd::TypeRegistry::Instance().Register<SimpleGravityObject>("SimpleGravityObject");
  TruckleController& balance = Balance();
  PutHero({6, 3});
  StepSeconds(1);
  ASSERT_TRUE(balance.isPlayerStand);
  ASSERT_FALSE(balance.isPlayerStandOnRight);
  // Lying on the right plank, which has risen to its limit.
  sd::SceneObject& stone =
      Box("Stone", "Default", {9, Y(balance.secondPlatform) + 0.35f}, {0.4f, 0.4f}, false);
  stone.AddComponent<SimpleGravityObject>();
  stone.transform().SetParent(&balance.secondPlatform->transform(), true);
  const float low = Y(balance.firstPlatform), high = Y(balance.secondPlatform);
  StepSeconds(0.3f);
  EXPECT_FALSE(balance.isPlayerStandOnRight);
  // The balance holds at its limit with the left side down.
  EXPECT_FLOAT_EQ(Y(balance.firstPlatform), low);
  EXPECT_FLOAT_EQ(Y(balance.secondPlatform), high);
  EXPECT_LT(low, 1);
  // The character goes: back to rest with the stone still on the right.
  PutHero({0, 0.66f});
  StepSeconds(3);
  EXPECT_FALSE(balance.isPlayerStand);
  EXPECT_NEAR(Y(balance.firstPlatform), 1, 0.03f);
  EXPECT_NEAR(Y(balance.secondPlatform), 1, 0.03f);
  // Lifted off and put back, the stone weighs the right side down.
  stone.SetActive(false);
  Step(2);
  stone.SetActive(true);
  StepSeconds(0.3f);
  EXPECT_TRUE(balance.isPlayerStandOnRight);
  EXPECT_LT(Y(balance.secondPlatform), 1);
}

TEST_F(LevelMechanismsTest, ARowOfPlatformsShowsItsNewestTwoInTurn) {
  struct Case {
    int count;
    std::vector<std::vector<bool>> shownAfterEachStep;  // from the start, one step a second
  } cases[] = {
      {3, {{true, false, true}, {true, true, false}, {false, true, true}, {true, false, true}}},
      {1, {{true}, {true}, {true}}},
  };
  for (const Case& c : cases) {
    sd::SceneObject& row = sd::CreateObject("Row");
    auto& shower = row.AddComponent<hazards::ShowHidePlatformer>();
    std::vector<sd::SceneObject*> planks;
    for (int i = 0; i < c.count; ++i) {
      planks.push_back(&Box("Plank", "Foreground", {20.0f + 2 * i, 3}, {1.6f, 0.2f}, false));
      shower.platformers.push_back(planks.back());
    }
    // Looked at halfway between two steps.
    StepSeconds(shower.showTime / 2);
    for (size_t step = 0; step < c.shownAfterEachStep.size(); ++step) {
      for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(planks[i]->activeSelf(), c.shownAfterEachStep[step][i])
            << c.count << " platforms, step " << step << ", platform " << i;
      StepSeconds(shower.showTime);
    }
    sd::Destroy(&row);
    for (sd::SceneObject* p : planks) sd::Destroy(p);
    Step();
  }
}

TEST_F(LevelMechanismsTest, AWheelTurnsAtItsSpeedWithItsObjectsMotion) {
  struct Case {
    const char* motion;
    sd::Vec2 move;
    float turnSign;  // of speed × frame time
  } cases[] = {{"right", {0.1f, 0}, -1},
               {"up", {0, 0.1f}, -1},
               {"left", {-0.1f, 0}, 1},
               {"down", {0, -0.1f}, 1},
               {"right and down", {0.1f, -0.1f}, -1},
               {"still", {0, 0}, 0}};
  sd::SceneObject& o = Point("Wheel", {30, 3});
  auto& wheel = o.AddComponent<hazards::WheelRotation>();
  Step();
  for (const Case& c : cases) {
    const float before = o.transform().rotation();
    o.transform().Translate({c.move.x, c.move.y, 0});
    Step();
    EXPECT_NEAR(o.transform().rotation() - before, c.turnSign * wheel.speed * sd::Time::deltaTime(),
                1e-3f)
        << c.motion;
  }
}

TEST_F(LevelMechanismsTest, APathGivesItsPointsInChildOrder) {
  sd::SceneObject& path = Point("Path", {10, 1});
  auto& definition = path.AddComponent<hazards::PathDefinition>();
  const std::vector<sd::Vec3> points = {{15, 1, 0}, {11, 4, 0}, {13, 2, 0}};
  for (const sd::Vec3& p : points) {
    sd::SceneObject& point = Point("PathPoint", {p.x, p.y});
    point.transform().SetParent(&path.transform(), true);
  }
  EXPECT_EQ(definition.Points(), points);
}

// The game templates the editor's mechanism templates place: each builds, and a placed teleport
// sends the character from its near end to its far end.
TEST_F(LevelMechanismsTest, TheShippedMechanismTemplatesBuildAndTheTeleportWorks) {
  const std::filesystem::path assets = game::BuiltAssetDir();
  sd::Resources::SetSearchRoots({assets, assets / "resources"});
  sd::SceneObject* teleport = nullptr;
  for (const char* name : {"balance", "show_hide_platforms", "wheel", "teleport"}) {
    const std::string path = std::string("templates/platformer/mechanisms/") + name;
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    ASSERT_TRUE(tmpl) << path << ": " << error;
    // The others high above; the teleport's near end stands on the ground at x -3 (its arch is
    // 1.5 units high).
    const bool last = std::string(name) == "teleport";
    teleport = sd::InstantiateTemplate(*tmpl, {-3, last ? 0.75f : 12.0f, 0});
    ASSERT_NE(teleport, nullptr) << path;
  }
  sd::Physics::SyncTransforms();
  Step();
  // The pieces that make a sound have it.
  EXPECT_TRUE(teleport->GetComponent<hazards::Teleport>()->sound);
  sd::SceneObject* row = sd::Find("ShowHidePlatforms");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetComponent<hazards::ShowHidePlatformer>()->sound);
  EXPECT_TRUE(row->GetComponent<hazards::ShowHidePlatformer>()->ASource);
  const sd::Vec3 far = teleport->GetComponent<hazards::Teleport>()->position2->position();
  EXPECT_GT(far.x, -2);
  PutHero({-3, 0.66f});
  StepSeconds(1 + teleport->GetComponent<hazards::Teleport>()->teleportTimer + 1);
  EXPECT_NEAR(HeroAt().x, far.x, 1e-3f);
  EXPECT_NEAR(HeroAt().y, 0.66f, 0.02f);  // set down on the ground there
  EXPECT_TRUE(Hero().isPlaying);
}

// The editor's mechanism templates: each places a game template whose root has the component and
// field of every property the designer tunes.
TEST_F(LevelMechanismsTest, TheEditorTemplatesTuneFieldsTheirGameTemplatesHave) {
  using Json = nlohmann::json;
  const std::filesystem::path assets = game::BuiltAssetDir();
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    Json j = Json::parse(in, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << path;
    return j;
  };
  for (const char* name : {"balance", "show_hide_platforms", "wheel", "teleport"}) {
    SCOPED_TRACE(name);
    const Json object =
        read(assets / "resources/LevelMap/templates" / (std::string(name) + ".tj"))["object"];
    const Json game = read(assets / (object.value("type", "") + ".json"));
    ASSERT_TRUE(game.contains("components"));
    ASSERT_FALSE(object["properties"].empty());
    for (const Json& property : object["properties"]) {
      const std::string full = property.value("name", "");
      const std::string type = full.substr(0, full.find('.'));
      const std::string field = full.substr(full.find('.') + 1);
      bool onRoot = false;
      for (const Json& c : game["components"]) onRoot = onRoot || c.value("type", "") == type;
      EXPECT_TRUE(onRoot) << full;
      const sd::TypeDesc* desc = sd::TypeRegistry::Instance().Find(type);
      ASSERT_NE(desc, nullptr) << full;
      EXPECT_NE(desc->FindField(field), nullptr) << full;
    }
  }
}

}  // namespace
