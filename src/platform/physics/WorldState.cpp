// The simulation world, its records and the callbacks it makes into the engine.
#include "platform/physics/WorldState.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/NonFiniteGuard.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

namespace sd::physics_detail {

// Links simulation objects to engine records through user data: a fixture holds its
// ColliderRecord, a body its BodyRecord, a joint its HingeJoint. Records are heap-allocated, so
// these pointers survive growth and reordering of the vectors that own them. Each record also
// stores its own position there, which makes deletion constant-time at the cost of order.
ColliderRecord* RecordOf(const b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

Collider* ColliderOf(const b2Fixture* fixture) {
  ColliderRecord* r = RecordOf(fixture);
  return r ? r->collider : nullptr;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider* ca = ColliderOf(a);
  Collider* cb = ColliderOf(b);
  // A fixture without a record has no layer to look up, so it collides with everything.
  if (!ca || !cb) return true;
  return Physics::LayersCollide(ca->gameObject().layer, cb->gameObject().layer);
}

void JointCleanup::SayGoodbye(b2Joint* joint) {
  if (auto* hinge = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer))
    PhysicsSystem::JointGone(*hinge);
}

WorldState::WorldState() : world(ToB2(Physics::gravity())) {
  world.SetContactFilter(&filter);
  world.SetDestructionListener(&cleanup);
  b2BodyDef def;
  ground = world.CreateBody(&def);
}

BodyRecord& WorldState::NewBody(b2BodyDef def, Transform& transform) {
  MakeFinite(def, transform);
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& r = *record;
  r.transform = &transform;
  r.body = world.CreateBody(&def);
  r.body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&r);
  // Taken from def after MakeFinite, so it matches what the body was really given.
  r.syncedPosition = def.position;
  r.syncedAngle = transform.rotation();
  r.syncedScale = transform.lossyScale();
  r.isStatic = def.type == b2_staticBody;
  r.isKinematic = def.type == b2_kinematicBody;
  r.index = bodies.size();
  bodies.push_back(std::move(record));
  movingDirty = true;
  return r;
}

const std::vector<BodyRecord*>& WorldState::MovingBodies() {
  if (!movingDirty) return moving;
  moving.clear();
  for (auto& b : bodies)
    if (!b->isStatic) moving.push_back(b.get());
  // Code that changes a record's isStatic must set this flag again, or the list goes stale.
  movingDirty = false;
  return moving;
}

void WorldState::DeleteBody(BodyRecord& record) {
  // Destroying the body also destroys its joints, which reaches JointCleanup while the record
  // still exists.
  world.DestroyBody(record.body);
  movingDirty = true;
  size_t i = record.index;
  if (i + 1 != bodies.size()) {
    // The last record fills the gap: deleting index 1 of 5 moves record 4 to index 1.
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
  }
  bodies.pop_back();
}

ColliderRecord& WorldState::NewCollider(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->index = colliders.size();
  colliders.push_back(std::move(record));
  return *colliders.back();
}

// Frees only the record. Fixtures point at it, so they must be gone first.
void WorldState::DeleteCollider(ColliderRecord& record) {
  size_t i = record.index;
  if (i + 1 != colliders.size()) {
    std::swap(colliders[i], colliders.back());
    colliders[i]->index = i;
  }
  colliders.pop_back();
}

}  // namespace sd::physics_detail
