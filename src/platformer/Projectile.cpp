// Projectile base.
#include "platformer/Projectile.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

namespace {
// Turns a projectile's flight into contacts, leaving the position itself to other code. OnEnable
// and Initialize both set lastPosition, so a reused object is not swept from its old place to its
// new one. Each Update first arms the radar if it is due, then CheckContacts tests the stretch
// covered since the last check and passes the hits to the virtual reactions.
constexpr float kRadarArmDelay = 0.3f;
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

void Projectile::Describe(sd::TypeInfo<Projectile>& t) {
  t.Field("Speed", &Projectile::Speed)
      .Field("Damage", &Projectile::Damage)
      .Field("LayerCollision", &Projectile::LayerCollision)
      .Field("radarRadius", &Projectile::radarRadius);
}

void Projectile::OnEnable() {
  lastPosition = transform().position().xy();
}

void Projectile::Initialize(sd::SceneObject* owner, sd::Vec2 direction, sd::Vec2 initialVelocity,
                            bool powerBullet, bool _isUseRadar, int damage, float speed) {
  isPower = powerBullet;
  if (damage >= 0) Damage = damage;
  if (speed > 0) {
    // Only the first override saves Speed: starting from 10, calls with 20 and then 30 keep 10 in
    // originalSpeed, and a later call with 0 restores 10.
    if (!newSpeed) originalSpeed = Speed;
    Speed = speed;
    newSpeed = true;
  } else if (newSpeed) {
    Speed = originalSpeed;
    newSpeed = false;
  }
  transform().SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
  Owner = owner;
  isUseRadar = false;
  radarArmTime_ = _isUseRadar ? sd::Time::time() + kRadarArmDelay : -1;
  Direction = direction;
  InitialVelocity = initialVelocity;
  lastPosition = transform().position().xy();
  OnInitialized();
}

void Projectile::ArmRadarWhenDue() {
  if (radarArmTime_ < 0 || sd::Time::time() < radarArmTime_) return;
  radarArmTime_ = -1;
  isUseRadar = true;
}

void Projectile::Update() {
  ArmRadarWhenDue();
  CheckContacts();
}

void Projectile::CheckContacts() {
  const sd::Vec2 here = transform().position().xy();
  const sd::Vec2 from = lastPosition;
  lastPosition = here;
  // Without movement there is no line to test.
  if (from.x == here.x && from.y == here.y) return;
  for (const sd::RaycastHit& hit : sd::Physics::LinecastAll(from, here, LayerCollision)) {
    // A reaction to an earlier hit may have switched this object off; the remaining hits are then
    // dropped.
    if (!gameObject().activeInHierarchy()) return;
    sd::SceneObject& other = hit.collider->gameObject();
    if (&other == &gameObject()) continue;
    auto* dart = other.GetComponent<Projectile>();
    if (dart && dart->Owner && dart->Owner.get() == Owner.get()) {
      OnCollideOwner();
      continue;
    }
    auto* target = other.GetComponent<ICanTakeDamage>();
    // A projectile with another owner, or with none, goes to OnCollideOther even when it is
    // damageable.
    if (target && !dart)
      OnCollideTakeDamage(hit, *target);
    else
      OnCollideOther(hit);
  }
}

void Projectile::TurnBack(sd::SceneObject& by) {
  Speed = -Speed;
  Owner = &by;
  if (GameManager::Instance) LayerCollision.value |= GameManager::Instance->enemyLayer.value;
}

}  // namespace platformer
