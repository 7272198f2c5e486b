// Contact calls: enter/stay/exit for solid and trigger pairs, pairs the simulation does not track
// itself (kinematic and position-moved objects), and exits when an object leaves mid-contact.
#include <gtest/gtest.h>

#include "physics/PhysicsTestSupport.h"
#include "platform/core/World.h"

namespace sd::test {
namespace {

// Builds small scenes in a fresh PhysicsWorld, steps them and checks which contact calls reach the
// ContactRecorder on an object. Contacts come about through falling bodies, through objects moved
// by their transform and through changes of layer, activity, collider or body between steps. The
// recorder keeps its calls in order, so tests can check counts, the other object's name and the
// sequence. Changes are followed by at least one step before the resulting calls are counted.
// Several tests also look at resting heights or the number of tracked pairs, to show that the
// simulation agrees with the calls.
TEST(PhysicsContacts, FallingBoxEntersOnceOnGroundAndExitsOnceWhenItJumpsOff) {
  PhysicsWorld w;
  w.Box("Ground", {0, 0}, {20, 1});
  SceneObject& box = w.DynamicBox("Box", {0, 2}, {1, 1});
  auto& rec = box.AddComponent<ContactRecorder>();
  w.Step(120);
  EXPECT_EQ(rec.Count("CollisionEnter"), 1);
  EXPECT_EQ(rec.Count("CollisionExit"), 0);
  EXPECT_GT(rec.Count("CollisionStay"), 10);
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_EQ(rec.calls[0].other, "Ground");
  EXPECT_NEAR(rec.calls[0].normal.y, 1, 1e-3);  // points from the ground toward the box
  EXPECT_GE(rec.calls[0].points, 1);
  // The ground's top is at 0.5 and half the box is 0.5, so it rests with its centre at 1.0.
  EXPECT_NEAR(box.transform().position().y, 1.0, 0.05);

  box.GetComponent<PhysicsBody>()->SetVelocity({0, 8});
  // Long enough to get clear of the ground but too short to land again, which is why the enter
  // count must still be 1.
  w.Step(20);
  EXPECT_EQ(rec.Count("CollisionEnter"), 1);
  EXPECT_EQ(rec.Count("CollisionExit"), 1);
  EXPECT_GT(box.transform().position().y, 2);
}

TEST(PhysicsContacts, GroundReceivesTheSameCallsWithTheBoxAsOther) {
  PhysicsWorld w;
  auto& ground = w.Box("Ground", {0, 0}, {20, 1}).AddComponent<ContactRecorder>();
  w.DynamicBox("Box", {0, 2}, {1, 1});
  w.Step(60);
  ASSERT_EQ(ground.Count("CollisionEnter"), 1);
  EXPECT_EQ(ground.calls[0].other, "Box");
  // The normal points from the other object toward the one receiving the call, so the ground gets
  // the opposite sign of what the box gets.
  EXPECT_NEAR(ground.calls[0].normal.y, -1, 1e-3);
}

TEST(PhysicsContacts, KinematicMoverMovedByPositionEntersAndLeavesStaticTrigger) {
  PhysicsWorld w;
  SceneObject& zone = w.Box("Zone", {5, 0}, {2, 2});
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto& zoneRec = zone.AddComponent<ContactRecorder>();
  SceneObject& mover = w.engine.CreateObject("Mover");
  mover.AddComponent<PhysicsBody>().SetBodyType(BodyType::Kinematic);
  mover.AddComponent<BoxCollider>();
  auto& rec = mover.AddComponent<ContactRecorder>();
  // A hundred moves of 0.1 carry the mover from x = 0 to 10, through a zone that spans 4 to 6. It
  // crosses once, so one enter and one exit are due on both sides.
  for (int i = 0; i < 100; ++i) {
    mover.transform().Translate({0.1f, 0, 0});  // moved by position, not by velocity
    w.Step();
  }
  EXPECT_EQ(rec.Count("TriggerEnter"), 1);
  EXPECT_EQ(rec.Count("TriggerExit"), 1);
  EXPECT_EQ(zoneRec.Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
  EXPECT_GT(rec.Count("TriggerStay"), 10);
}

TEST(PhysicsContacts, KinematicColliderMovedByPositionCollidesWithStaticGround) {
  PhysicsWorld w;
  w.Box("Ground", {0, 0}, {20, 1});
  SceneObject& fireball = w.Box("Fireball", {0, 3}, {0.5f, 0.5f});
  // The body is what lets this pair touch at all; two colliders without one make no contact,
  // however they are moved.
  fireball.AddComponent<PhysicsBody>().SetBodyType(BodyType::Kinematic);
  auto& rec = fireball.AddComponent<ContactRecorder>();
  // The fireball goes from y = 3 to -1. Its lower edge meets the ground's top at 0.5 when its
  // centre is at 0.75, a little over halfway through the 40 moves. Being kinematic it is not
  // stopped there, and it still enters only once.
  for (int i = 0; i < 40; ++i) {
    fireball.transform().Translate({0, -0.1f, 0});
    w.Step();
  }
  EXPECT_EQ(rec.Count("CollisionEnter"), 1);
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_EQ(rec.calls[0].other, "Ground");
}

// Two colliders without a PhysicsBody (a trigger reaching into the ground, scenery) never touch,
// whether one is moved into the other, switched on late or its object activated late.
TEST(PhysicsContacts, TwoCollidersWithoutABodyNeverTouch) {
  enum class Meet { MovedIn, EnabledLate, ActivatedLate };
  for (Meet how : {Meet::MovedIn, Meet::EnabledLate, Meet::ActivatedLate}) {
    for (bool trigger : {false, true}) {
      // Gives each combination its own number in a failure message: ActivatedLate with a trigger
      // is 2 * 2 + 1 = 5.
      SCOPED_TRACE(static_cast<int>(how) * 2 + trigger);
      PhysicsWorld w;
      auto& groundRec = w.Box("Ground", {0, 0}, {20, 1}).AddComponent<ContactRecorder>();
      SceneObject& box = w.Box("Box", how == Meet::MovedIn ? Vec2{0, 3} : Vec2{0, 0}, {1, 6});
      box.GetComponent<BoxCollider>()->SetTrigger(trigger);
      auto& rec = box.AddComponent<ContactRecorder>();
      // Switched off before the first step, so the world runs without this collider until it is
      // turned on below.
      if (how == Meet::EnabledLate) box.GetComponent<BoxCollider>()->SetEnabled(false);
      if (how == Meet::ActivatedLate) box.SetActive(false);
      w.Step(3);
      if (how == Meet::MovedIn) box.transform().SetPosition({0, 0});
      if (how == Meet::EnabledLate) box.GetComponent<BoxCollider>()->SetEnabled(true);
      if (how == Meet::ActivatedLate) box.SetActive(true);
      w.Step(5);
      // The message is evaluated only when the check fails, and then there is at least one call,
      // so the index is valid.
      EXPECT_TRUE(rec.calls.empty()) << rec.calls[0].kind;
      EXPECT_TRUE(groundRec.calls.empty());
      // Beyond the missing calls, the pair must not be tracked silently either.
      EXPECT_EQ(w.engine.GetSystem<PhysicsSystem>()->contactPairCount(), 0u);
    }
  }
}

// The feet have the collider and the player has the body, and both objects get the enter. The
// player rests at 0.5 for the ground's top, plus 0.1 for half the feet, plus 0.5 for their offset,
// which is 1.1.
TEST(PhysicsContacts, ChildColliderCallsReachTheBodyObjectToo) {
  PhysicsWorld w;
  w.Box("Ground", {0, 0}, {20, 1});
  SceneObject& player = w.engine.CreateObject("Player");
  player.transform().SetPosition({0, 2});
  player.AddComponent<PhysicsBody>();
  auto& bodyRec = player.AddComponent<ContactRecorder>();
  SceneObject& feet = w.engine.CreateObject("Feet");
  feet.transform().SetParent(&player.transform(), false);
  feet.transform().SetLocalPosition({0, -0.5f});
  auto& feetCollider = feet.AddComponent<BoxCollider>();
  feetCollider.SetSize({0.5f, 0.2f});
  auto& feetRec = feet.AddComponent<ContactRecorder>();
  // Holds before any step: the collider finds the body on its parent as soon as it is added.
  EXPECT_EQ(feetCollider.attachedBody(), player.GetComponent<PhysicsBody>());
  w.Step(90);
  EXPECT_EQ(feetRec.Count("CollisionEnter"), 1);
  EXPECT_EQ(bodyRec.Count("CollisionEnter"), 1);
  // The feet (0.2 high, 0.5 below the centre) rest on the ground's top at y = 0.5.
  EXPECT_NEAR(player.transform().position().y, 1.1, 0.05);
}

// Leaving the world mid-contact: each way an object can go sends the exit at once.
TEST(PhysicsContacts, LeavingATriggerByAnyMeansSendsTheExit) {
  enum class Leave { Destroy, Deactivate, DisableCollider };
  for (Leave how : {Leave::Destroy, Leave::Deactivate, Leave::DisableCollider}) {
    PhysicsWorld w;
    SceneObject& zone = w.Box("Zone", {0, 0}, {4, 4});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneRec = zone.AddComponent<ContactRecorder>();
    SceneObject& coin = w.DynamicBox("Coin", {0, 0}, {0.5f, 0.5f});
    // Without gravity the coin stays inside the zone, so an exit can only come from the way it is
    // removed.
    coin.GetComponent<PhysicsBody>()->SetGravityScale(0);
    w.Step(3);
    ASSERT_EQ(zoneRec.Count("TriggerEnter"), 1);
    // The coin must not be touched after this, so the checks below read the zone's recorder and
    // not one on the coin.
    if (how == Leave::Destroy) Destroy(&coin);
    if (how == Leave::Deactivate) coin.SetActive(false);
    if (how == Leave::DisableCollider) coin.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Step(3);
    EXPECT_EQ(zoneRec.Count("TriggerExit"), 1) << static_cast<int>(how);
    // The exit call alone is not enough; a pair left behind would still refer to a collider that
    // is gone or switched off.
    EXPECT_EQ(w.engine.GetSystem<PhysicsSystem>()->contactPairCount(), 0u);
  }
}

// Deactivating ends the contact with an exit and activating begins a new one, although the coin
// never moves. Hence two enters and one exit.
TEST(PhysicsContacts, ReactivatedObjectEntersAgain) {
  PhysicsWorld w;
  SceneObject& zone = w.Box("Zone", {0, 0}, {4, 4});
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto& zoneRec = zone.AddComponent<ContactRecorder>();
  SceneObject& coin = w.Box("Coin", {0, 0}, {0.5f, 0.5f});
  coin.AddComponent<PhysicsBody>().SetBodyType(BodyType::Kinematic);
  w.Step(2);
  EXPECT_EQ(zoneRec.Count("TriggerEnter"), 1);
  coin.SetActive(false);
  w.Step(2);
  coin.SetActive(true);
  w.Step(2);
  EXPECT_EQ(zoneRec.Count("TriggerEnter"), 2);
  EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
}

TEST(PhysicsContacts, SwitchingALayerPairOffDropsTheBodyThroughAndOnCatchesItAgain) {
  PhysicsWorld w;
  const int player = 6, ground = 12;
  w.Box("Ground", {0, 0}, {20, 1}, ground);
  w.Box("Floor", {0, -10}, {20, 1}, 0);
  SceneObject& box = w.DynamicBox("Box", {0, 1.5f}, {1, 1}, player);
  auto& rec = box.AddComponent<ContactRecorder>();
  w.Step(150);  // comes to rest (and sleeps) on the ground
  ASSERT_NEAR(box.transform().position().y, 1.0, 0.05);

  // The box is resting, so nothing but this call can end the contact. The rule has to reach pairs
  // that already touch, not just new ones.
  Physics::IgnoreLayerCollision(player, ground, true);
  // Asked with the layers swapped, because a pair has no order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, player));
  w.Step(2);
  EXPECT_EQ(rec.Count("CollisionExit"), 1);
  w.Step(30);
  EXPECT_LT(box.transform().position().y, 0);

  w.Step(60);  // lands on the floor below, whose layer still collides
  // The floor's top is at -9.5 and half the box is 0.5, which gives -9.0.
  EXPECT_NEAR(box.transform().position().y, -9.0, 0.05);

  // Back on: dropped from above again, the box lands on the ground.
  Physics::IgnoreLayerCollision(player, ground, false);
  // The box lies on the lower floor by now and has to be lifted above the ground, or it would have
  // nothing to land on there.
  box.transform().SetPosition({0, 3});
  w.Step(90);
  EXPECT_NEAR(box.transform().position().y, 1.0, 0.05);
  std::vector<std::string> entered;
  for (const auto& c : rec.calls)
    if (c.kind == "CollisionEnter") entered.push_back(c.other);
  // The order shows that the box passed the ground without a second enter, reached the floor, and
  // met the ground again only after the layers were switched back on.
  EXPECT_EQ(entered, (std::vector<std::string>{"Ground", "Floor", "Ground"}));
}

TEST(PhysicsContacts, IgnoredPairMakesNoContactsInTheOverlapPassEither) {
  PhysicsWorld w;
  Physics::IgnoreLayerCollision(6, 7, true);
  SceneObject& zone = w.Box("Zone", {0, 0}, {4, 4}, 7);
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto& zoneRec = zone.AddComponent<ContactRecorder>();
  SceneObject& mover = w.Box("Mover", {-5, 0}, {1, 1}, 6);
  for (int i = 0; i < 10; ++i) {
    // Ten moves of 1 take the mover from x = -5 to 5, right across a zone that spans -2 to 2.
    mover.transform().Translate({1, 0, 0});
    w.Step();
  }
  EXPECT_TRUE(zoneRec.calls.empty());
}

TEST(PhysicsContacts, NotSimulatedBodyKeepsItsVelocityAndLeavesItsContacts) {
  PhysicsWorld w;
  SceneObject& zone = w.Box("Zone", {0, 0}, {4, 4});
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto& zoneRec = zone.AddComponent<ContactRecorder>();
  SceneObject& box = w.DynamicBox("Box", {0, 0}, {1, 1});
  auto& body = *box.GetComponent<PhysicsBody>();
  body.SetGravityScale(0);
  body.SetVelocity({0.5f, 0});
  w.Step(2);
  ASSERT_EQ(zoneRec.Count("TriggerEnter"), 1);
  // Turning simulation off takes the body out of its contacts, so the zone gets an exit though the
  // box is still inside it. The velocity is kept, not cleared.
  body.SetSimulated(false);
  Vec3 frozenAt = box.transform().position();
  w.Step(10);
  EXPECT_EQ(zoneRec.Count("TriggerExit"), 1);
  EXPECT_EQ(box.transform().position(), frozenAt);
  EXPECT_FLOAT_EQ(body.velocity().x, 0.5f);
  body.SetSimulated(true);
  w.Step(10);
  // No velocity was set again, so this movement comes from the 0.5 kept while the body was off.
  // Rejoining inside the zone counts as a new enter.
  EXPECT_GT(box.transform().position().x, frozenAt.x);
  EXPECT_EQ(zoneRec.Count("TriggerEnter"), 2);
}

// A pickup dropped by a dying enemy: a trigger without a body gets one and turns solid.
TEST(PhysicsContacts, BodyAddedLaterTakesOverTheObjectsColliders) {
  PhysicsWorld w;
  w.Box("Ground", {0, 0}, {20, 1});
  SceneObject& pickup = w.Box("Pickup", {0, 3}, {0.5f, 0.5f});
  auto& collider = *pickup.GetComponent<BoxCollider>();
  collider.SetTrigger(true);
  auto& rec = pickup.AddComponent<ContactRecorder>();
  w.Step(10);
  EXPECT_EQ(collider.attachedBody(), nullptr);
  EXPECT_NEAR(pickup.transform().position().y, 3, 1e-6);  // static: stays put

  auto& body = pickup.AddComponent<PhysicsBody>();
  body.SetVelocity({0, 2});
  // Keeps the pickup upright, so its resting height is known: 0.5 for the ground's top plus 0.25
  // for half its size is 0.75.
  body.SetFreezeRotation(true);
  collider.SetTrigger(false);
  // The existing collider moves over to the new body at once, without a step in between.
  EXPECT_EQ(collider.attachedBody(), &body);
  w.Step(120);
  EXPECT_NEAR(pickup.transform().position().y, 0.75f, 0.05f);
  EXPECT_EQ(rec.Count("CollisionEnter"), 1);

  Destroy(&body);  // without its body the collider is static again, where it is
  w.Step(30);
  EXPECT_EQ(collider.attachedBody(), nullptr);
  EXPECT_NEAR(pickup.transform().position().y, 0.75f, 0.05f);
  // The point lies above the ground's top at 0.5, so what is found there is the pickup's collider,
  // still in the world without its body.
  EXPECT_NE(Physics::OverlapPoint({0, 0.75f}), nullptr);
}

TEST(PhysicsContacts, MovingABodyByItsTransformTeleportsIt) {
  PhysicsWorld w;
  SceneObject& box = w.DynamicBox("Box", {0, 0}, {1, 1});
  box.GetComponent<PhysicsBody>()->SetGravityScale(0);
  // Lets the body take part in one step at its old place, so the change below moves a body that is
  // already being simulated.
  w.Step();
  box.transform().SetPosition({10, 5});
  w.Step();
  // One step after the transform was set the body is at the new place, so it jumped there instead
  // of travelling. With gravity off, the height stays at 5.
  EXPECT_NEAR(box.GetComponent<PhysicsBody>()->position().x, 10, 1e-4);
  EXPECT_NEAR(box.transform().position().y, 5, 1e-4);
}

}  // namespace
}  // namespace sd::test
