// Private to the physics module: the simulation world and the records that tie bodies, fixtures
// and joints to the engine's components.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/QueryGrid.h"
#include "platform/physics/ReceiverCache.h"

namespace sd {
class Collider;
class HingeJoint;
class PhysicsBody;
class Transform;
}  // namespace sd

namespace sd::physics_detail {

struct ColliderRecord;

// One simulation body: a PhysicsBody's, or the static body a collider without one gets.
struct BodyRecord {
  b2Body* body = nullptr;
  PhysicsBody* component = nullptr;  // null for a collider's own static body
  Transform* transform = nullptr;    // the object the body follows
  std::vector<ColliderRecord*> colliders;
  b2Vec2 syncedPosition{0, 0};
  float syncedAngle = 0;  // degrees, as the transform reported it
  Vec3 syncedScale{1, 1, 1};
  b2Vec2 preStepVelocity{0, 0};
  bool moved = true;     // teleported or new since the last contact pass
  bool isStatic = true;  // the body's type, kept here to spare a look into the body
  bool isKinematic = false;
  ReceiverCache receivers;  // behaviours on the body's object
  size_t index = 0;         // in WorldState::bodies
};

struct ColliderRecord {
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;
  bool ownBody = false;
  std::vector<b2Fixture*> fixtures;
  size_t index = 0;                   // in WorldState::colliders
  ReceiverCache receivers;            // behaviours on the collider's object
  std::vector<uint32_t> gridEntries;  // its shapes in WorldState::grid
  uint32_t heardStep = 0;             // step of the last receiver check, and its answer
  bool heard = false;
};

// Applies the layer-pair matrix to every new and refiltered contact.
class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// Joints go with their bodies; the hinge component must forget its joint then.
class JointCleanup : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}
};

class WorldState {
 public:
  WorldState();

  b2World world;
  b2Body* ground = nullptr;  // fixed anchor for hinges without a connected body
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<HingeJoint*> joints;
  std::vector<BodyRecord*> movers;  // scratch: non-dynamic bodies that need the overlap pass
  std::vector<BodyRecord*> moving;
  ContactTracker contacts;
  QueryGrid grid;
  LayerFilter filter;
  JointCleanup cleanup;

  BodyRecord& NewBody(b2BodyDef def, Transform& transform);
  // Bodies that are not static (the ones written back after a step).
  const std::vector<BodyRecord*>& MovingBodies();
  bool movingDirty = true;
  void DeleteBody(BodyRecord& record);
  ColliderRecord& NewCollider(Collider& collider);
  void DeleteCollider(ColliderRecord& record);
};

Collider* ColliderOf(const b2Fixture* fixture);
ColliderRecord* RecordOf(const b2Fixture* fixture);

}  // namespace sd::physics_detail
