// The 2D physics world as an engine system: one simulation step per fixed step, transforms synced
// both ways around it, then the contact calls of that step. Components register themselves here;
// game code uses the Physics facade and the components instead.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/EngineSystem.h"

namespace sd {

class Collider;
class HingeJoint;
class PhysicsBody;
enum class BodyType;
namespace physics_detail {
class WorldState;
struct BodyRecord;
struct ColliderRecord;
}  // namespace physics_detail

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of the running engine, or null.
  static PhysicsSystem* Current() { return current_; }

  void FixedStep(float stepSeconds) override;
  // Pushes transforms moved in code into the simulation now (queries see them at once).
  void SyncTransforms();
  // The same for the body of one collider only (a code-moved platform, at the cost of one body).
  void SyncCollider(Collider& collider);

  int velocityIterations = 8;
  int positionIterations = 3;

  size_t bodyCount() const;
  size_t contactPairCount() const;

  // ---- called by the physics components ----
  void AddBody(PhysicsBody& body);
  void RemoveBody(PhysicsBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  // The simulation dropped the joint with one of its bodies.
  static void JointGone(HingeJoint& joint);
  // A layer pair was switched: existing contacts of those layers are filtered again (-1, -1:
  // every layer).
  void RefilterLayers(int layerA, int layerB);
  void GravityChanged();

  physics_detail::WorldState& state() { return *state_; }
  static physics_detail::BodyRecord* RecordOf(PhysicsBody& body);
  void ApplyMass(physics_detail::BodyRecord& record);
  void SetBodyType(physics_detail::BodyRecord& record, BodyType type);

 private:
  physics_detail::BodyRecord& NewOwnBody(Collider& collider);
  void Rehome(physics_detail::ColliderRecord& collider, physics_detail::BodyRecord* target);
  void TryConnect(HingeJoint& joint);
  void SyncToBodies(bool beforeStep);
  bool SyncPose(physics_detail::BodyRecord& record);
  void WriteBackTransforms();
  void FindContacts();
  void OverlapPass();

  static inline PhysicsSystem* current_ = nullptr;
  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace sd
