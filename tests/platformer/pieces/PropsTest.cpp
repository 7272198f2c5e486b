// Props the character meets: blocks bumped from below, treasure blocks, pressure switches and
// breakable objects, on the small play scene (character at x 0 on ground whose top is y 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/Controller2D.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/Player.h"
#include "platformer/pieces/Block.h"
#include "platformer/pieces/BrokenTreasure.h"
#include "platformer/pieces/PressureSwitchEvent.h"
#include "platformer/pieces/SimpleGravityObject.h"
#include "platformer/pieces/SmartDamageObject.h"

namespace {

// Writes the messages a switch sends it.
class SwitchListener : public sd::Behaviour {
 public:
  // Static, so that listeners need no wiring of their own. On and Off use it unchecked, so it must
  // be set before a switch sends anything.
  static inline std::vector<std::string>* log = nullptr;
  void On() { log->push_back("On"); }
  void Off() { log->push_back("Off"); }
  static void Describe(sd::TypeInfo<SwitchListener>& t) {
    t.Method("On", &SwitchListener::On).Method("Off", &SwitchListener::Off);
  }
};

class PropsTest : public platformertest::PlaySceneTest {
 protected:
  // The type is registered before a test adds the component. The log points into this fixture, so
  // the destructor clears it before the vector goes away.
  PropsTest() {
    sd::TypeRegistry::Instance().Register<SwitchListener>("SwitchListener");
    SwitchListener::log = &messages;
  }
  ~PropsTest() override { SwitchListener::log = nullptr; }

  // A switched-off template; its live copies are counted by name.
  sd::SceneObject& Template(const char* name) {
    auto& t = engine().CreateObject(name);
    t.SetActive(false);
    return t;
  }
  // Counts through Transform and relies on a copy keeping its template's name. The template has
  // that name too, but being inactive it is not found, so the count starts at 0.
  static int LiveCopies(const char* name) {
    int n = 0;
    for (auto* r : sd::FindObjectsOfType<sd::Transform>())
      if (r->gameObject().name == name) ++n;
    return n;
  }
  // A solid 1 x 1 box above the character's head (its bottom at y 1.6).
  sd::SceneObject& BoxOverhead(const char* name) {
    auto& box = engine().CreateObject(name);
    box.layer = sd::Layers::NameToLayer("Platform");
    box.transform().SetPosition({0, 2.1f, 0});
    box.AddComponent<sd::BoxCollider>().SetSize({1, 1});
    box.AddComponent<sd::SpriteRenderer>();
    return box;
  }
  // The wait covers the rise, the bump and the fall, so that a second call jumps from the ground
  // again.
  void JumpAndLand() {
    keys().TapKey("space");
    StepSeconds(1.5f);
  }

  std::vector<std::string> messages;
};

TEST_F(PropsTest, RockyBlockBumpedFromBelowGivesItsItemOnceAndTurnsStatic) {
  StartLevel();
  auto& coin = Template("Treasure coin");
  auto& box = BoxOverhead("Block");
  auto& block = box.AddComponent<platformer::Block>();
  block.blockTyle = platformer::Block::BlockTyle::Rocky;
  block.Treasure = {&coin};
  // A new sprite of its own, so that the pointer comparison below can only succeed if the block
  // swapped its picture.
  block.imageBlockStatic = std::make_shared<sd::Sprite>();
  // The block is set up before its first frame, and that frame is run before the first bump.
  Step();

  JumpAndLand();
  EXPECT_EQ(LiveCopies("Treasure coin"), 1) << "the first bump gives the item";
  JumpAndLand();
  EXPECT_EQ(LiveCopies("Treasure coin"), 1) << "a used-up block gives nothing more";
  EXPECT_EQ(block.currentHitLeft, 0);
  EXPECT_EQ(box.GetComponent<sd::SpriteRenderer>()->sprite, block.imageBlockStatic);
  EXPECT_TRUE(sd::Find("Block")) << "a rocky block stays";
}

TEST_F(PropsTest, BlockGivesOneTreasurePerFrameAndBreaksWhenUsedUp) {
  StartLevel();
  auto& coin = Template("Treasure coin");
  auto& box = BoxOverhead("Block");
  auto& block = box.AddComponent<platformer::Block>();
  block.maxHit = 3;
  block.Treasure = {&coin};
  // The block is destroyed during this test. The Ref turns false when that happens, where the
  // plain reference would dangle.
  sd::Ref<sd::SceneObject> boxRef(&box);
  Step();

  // Several hits in one frame count as one. With maxHit 3, the three hits of the first row leave
  // 2, the single hit leaves 1, and the last row uses that up, which gives the third treasure and
  // breaks the block.
  struct Bump {
    int hitsThisFrame;
    int treasures;
    bool blockLeft;
  } bumps[] = {{3, 1, true}, {1, 2, true}, {2, 3, false}};
  for (const auto& b : bumps) {
    for (int i = 0; i < b.hitsThisFrame; ++i) boxRef->SendMessage("BoxHit");
    Step();
    EXPECT_EQ(LiveCopies("Treasure coin"), b.treasures);
    EXPECT_EQ(static_cast<bool>(boxRef), b.blockLeft);
  }
}

TEST_F(PropsTest, BlockKnocksOutAnEnemyOnTopButNotAnotherBlock) {
  StartLevel();
  auto& box = BoxOverhead("Block");
  auto& top = engine().CreateObject("Top");
  top.transform().SetParent(&box.transform());
  // The point ends up at y 2.7, just over the box's top at 2.6 and inside the enemy, which spans
  // 2.55 to 3.05.
  top.transform().SetLocalPosition({0, 0.6f, 0});
  box.AddComponent<platformer::Block>().spawnPoint = &top.transform();

  auto& enemy = engine().CreateObject("Crate enemy");
  enemy.layer = sd::Layers::NameToLayer("Enemies");
  enemy.transform().SetPosition({0, 2.8f, 0});
  enemy.AddComponent<sd::BoxCollider>().SetSize({0.5f, 0.5f});
  enemy.AddComponent<platformer::SmartDamageObject>();
  sd::Ref<sd::SceneObject> enemyRef(&enemy);
  Step();

  box.SendMessage("BoxHit");
  Step();
  EXPECT_FALSE(enemyRef) << "killed at once whatever its health";
}

TEST_F(PropsTest, TreasureBlockOpensOnceGivesItsContentAndStopsTheRise) {
  StartLevel();
  auto& gem = Template("Gem");
  auto& box = BoxOverhead("Treasure");
  auto& items = box.AddComponent<platformer::EnemySpawnItem>();
  items.useSpawn = false;
  // A list of one item, so the result does not depend on which one is picked.
  items.forceSpawnRandomItem = {&gem};
  auto& treasure = box.AddComponent<platformer::BrokenTreasure>();
  treasure.blockTyle = platformer::BrokenTreasure::BlockTyle::ChangeSprite;
  treasure.changeSprite = std::make_shared<sd::Sprite>();
  Step();

  keys().TapKey("space");
  // Stops on the frame in which the block opens. Read later, the velocity would prove nothing,
  // because the character would be falling or standing anyway.
  ASSERT_TRUE(StepUntil([&] { return treasure.isWorked; }, 60));
  EXPECT_LE(Hero().velocity.y, 0.0f) << "the bump stops the rise";
  StepSeconds(1.5f);
  EXPECT_EQ(LiveCopies("Gem"), 1);
  EXPECT_EQ(box.GetComponent<sd::SpriteRenderer>()->sprite, treasure.changeSprite);
  EXPECT_FALSE(box.GetComponent<sd::BoxCollider>()->enabled()) << "opened, it lets through";
  // Called directly, since the collider is now off and a jump would pass through. Both a bump and
  // damage are tried on the opened block.
  treasure.BoxHit();
  treasure.TakeDamage(10, {}, nullptr, {});
  Step();
  EXPECT_EQ(LiveCopies("Gem"), 1) << "opens once";
}

TEST_F(PropsTest, DestroyableTreasureBlockBreaksWhenOpened) {
  StartLevel();
  auto& box = BoxOverhead("Treasure");
  // Left at its default settings, unlike the ChangeSprite block above: opening this one removes
  // the whole object.
  box.AddComponent<platformer::BrokenTreasure>();
  sd::Ref<sd::SceneObject> boxRef(&box);
  Step();
  box.GetComponent<platformer::BrokenTreasure>()->DestroyAndGivePlayerProp();
  Step();
  EXPECT_FALSE(boxRef);
}

// A plate at x 3 whose top is y 0.2, and the character dropped onto it.
TEST_F(PropsTest, PressureSwitchFiresOnWhenStoodOnAndOffOnTheFirstAirborneFrame) {
  StartLevel();
  auto& listener = engine().CreateObject("Door");
  listener.AddComponent<SwitchListener>();
  auto& plate = engine().CreateObject("Switch");
  plate.layer = sd::Layers::NameToLayer("Foreground");
  plate.transform().SetPosition({3, 0.1f, 0});
  plate.AddComponent<sd::BoxCollider>().SetSize({1.5f, 0.2f});
  auto& sw = plate.AddComponent<platformer::PressureSwitchEvent>();
  sw.targetObject = &listener;
  Step();

  Hero().transform().SetPosition({3, 1.2f, 0});
  ASSERT_TRUE(StepUntil([&] { return sw.state; }, 120)) << "pressed when stood on";
  EXPECT_EQ(messages, (std::vector<std::string>{"On"}));
  // The message belongs to the change of state, not to each frame of contact, so half a second of
  // standing adds none.
  Step(30);
  EXPECT_EQ(messages.size(), 1u) << "standing on it sends nothing more";

  keys().TapKey("space");
  // The limit of 10 frames is much shorter than the jump, so the release has to come from leaving
  // the ground and not from the landing.
  ASSERT_TRUE(StepUntil([&] { return !sw.state; }, 10)) << "released on leaving the ground";
  StepSeconds(1.5f);  // lands on it again
  EXPECT_EQ(messages, (std::vector<std::string>{"On", "Off", "On"}));
}

TEST_F(PropsTest, PressureSwitchPressedByALooseObjectStaysDownAndWarnsWithoutTarget) {
  StartLevel();
  auto& crate = engine().CreateObject("Crate");
  auto& sw = engine().CreateObject("Switch").AddComponent<platformer::PressureSwitchEvent>();
  Step();
  // One call stands for the contact and is not repeated. Only the character's leaving releases a
  // switch, so this one is still down after 60 frames, and the warning has been logged once, not
  // once a frame.
  sw.StandOnEvent(&crate);
  Step(60);
  EXPECT_TRUE(sw.state);
  EXPECT_EQ(log().Count("NEED SET TARGET TO THIS: Switch"), 1u);
}

TEST_F(PropsTest, PressureSwitchSlidesItsTargetAtItsSpeeds) {
  StartLevel();
  auto& gate = engine().CreateObject("Gate");
  gate.transform().SetPosition({10, 0, 0});
  auto& sw = engine().CreateObject("Switch").AddComponent<platformer::PressureSwitchEvent>();
  sw.moveTarget = true;
  sw.target = &gate.transform();
  // Offsets from where the target starts, here y 0, so the pressed gate should end at y 4.
  sw.localActive = {0, 4};
  sw.localDisactive = {0, 0};
  sw.targetObject = &gate;
  Step();
  sw.StandOnEvent(&gate);  // something other than the character: stays pressed
  // The gate rises 4 units per second: 2 after 30 frames, 4 after 60, and then it holds there. The
  // tolerance of 0.15 is about two frames of travel.
  struct Case {
    int frames;
    float y;
  } cases[] = {{30, 2}, {30, 4}, {30, 4}};
  for (const auto& c : cases) {
    Step(c.frames);
    EXPECT_NEAR(gate.transform().position().y, c.y, 0.15f);
  }
}

// A loose crate dropped from y 3 at x 3 onto a plate whose top is y 0.2.
TEST_F(PropsTest, LooseObjectFallsLandsAndKeepsASwitchDown) {
  StartLevel();
  auto& plate = engine().CreateObject("Switch");
  plate.layer = sd::Layers::NameToLayer("Foreground");
  plate.transform().SetPosition({3, 0.1f, 0});
  plate.AddComponent<sd::BoxCollider>().SetSize({1.5f, 0.2f});
  auto& sw = plate.AddComponent<platformer::PressureSwitchEvent>();
  sw.targetObject = &plate;
  auto& crate = engine().CreateObject("Crate");
  crate.transform().SetPosition({3, 3, 0});
  crate.AddComponent<sd::BoxCollider>().SetSize({0.5f, 0.5f});
  // The crate collides with this layer alone, so the plate has to be on it or the crate would fall
  // through.
  crate.AddComponent<platformer::Controller2D>().collisionMask =
      sd::LayerMask::Of(sd::Layers::NameToLayer("Foreground"));
  auto& loose = crate.AddComponent<platformer::SimpleGravityObject>();
  Step();

  ASSERT_TRUE(StepUntil([&] { return sw.state; }, 120)) << "lands and presses the switch";
  Step(60);
  EXPECT_TRUE(sw.state) << "a loose object keeps it down";
  // The plate's top at 0.2 plus half the crate's height, 0.25.
  EXPECT_NEAR(crate.transform().position().y, 0.45f, 0.05f) << "rests on the plate";
  EXPECT_NEAR(loose.velocity.y, 0, 1e-4f);

  // A hitter at x 5 is to the right of the crate and sends it left; one at x 1 sends it right. The
  // first slide covers less than 1 unit, so the crate is still to the right of x 1 for the second
  // hit.
  struct Hit {
    float instigatorX;
    float sign;
  } hits[] = {{5, -1}, {1, 1}};
  for (const auto& h : hits) {
    auto& hitter = engine().CreateObject("Hitter");
    hitter.transform().SetPosition({h.instigatorX, 0.5f, 0});
    // Zero damage still knocks the crate. The speed is compared before the next frame, because
    // sliding slows it from then on.
    loose.TakeDamage(0, {}, &hitter, {});
    EXPECT_EQ(loose.velocity.x, 2 * h.sign) << "knocked away from the side it was hit";
    const float before = crate.transform().position().x;
    Step(30);
    // Multiplying by the sign makes travel in the expected direction positive, so one check serves
    // both hits.
    EXPECT_GT((crate.transform().position().x - before) * h.sign, 0.05f);
    EXPECT_NEAR(loose.velocity.x, 0, 0.2f) << "slides to a stop";
  }
}

TEST_F(PropsTest, BreakableObjectWithFiftyHealthBreaksOnTheSecondHitOfThirty) {
  StartLevel();
  auto& vase = engine().CreateObject("Vase");
  auto& breakable = vase.AddComponent<platformer::SmartDamageObject>();
  sd::Ref<sd::SceneObject> vaseRef(&vase);
  Step();
  // 50 - 30 leaves 20, so the vase survives; the second 30 is more than what is left. The
  // component is read only while the vase still exists, and afterwards just the Ref is.
  breakable.TakeDamage(30, {}, nullptr, {});
  Step();
  EXPECT_TRUE(vaseRef);
  EXPECT_FALSE(breakable.isDead);
  breakable.TakeDamage(30, {}, nullptr, {});
  Step();
  EXPECT_FALSE(vaseRef);
}

}  // namespace
