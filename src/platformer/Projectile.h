// Base of every platformer projectile: armed by Initialize, it sweeps the line it flew along each
// frame against its collision layers and hands each hit to the overridable reactions (its own
// thrower's darts, damageable objects, damageable projectiles and everything else).
// Depends on: platform core/physics, platformer ICanTakeDamage.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/RaycastHit.h"

namespace platformer {

class ICanTakeDamage;

class Projectile : public sd::Behaviour {
 public:
  float Speed = 10;
  int Damage = 50;
  sd::LayerMask LayerCollision;
  sd::Ref<sd::SceneObject> Owner;
  sd::Vec2 Direction, InitialVelocity;
  bool isPower = false, isUseRadar = false, isDetect = false;
  float radarRadius = 3;
  sd::Ref<sd::Transform> target;
  float originalSpeed = 0;
  bool newSpeed = false;
  sd::Vec2 lastPosition;

  void Initialize(sd::SceneObject* owner, sd::Vec2 direction, sd::Vec2 initialVelocity,
                  bool powerBullet, bool _isUseRadar, int damage, float speed);

  static void Describe(sd::TypeInfo<Projectile>& t);

  void OnEnable() override;
  void Update() override;

  // Flies back the way it came, owned by `by`, and may then hit enemies (a struck projectile).
  void TurnBack(sd::SceneObject& by);

 protected:
  virtual void OnInitialized() {}
  virtual void OnNotCollideWith(const sd::RaycastHit&) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(const sd::RaycastHit&, ICanTakeDamage&) {}
  virtual void OnCollideOther(const sd::RaycastHit&) {}

  // Switches the radar on once its arming delay after Initialize has passed.
  void ArmRadarWhenDue();
  // The line from lastPosition to here against LayerCollision; each hit goes to its reaction
  // until the projectile is switched off.
  void CheckContacts();

 private:
  float radarArmTime_ = -1;  // when the radar switches on; negative: not asked for
};

}  // namespace platformer
