// The dart.
#include "platformer/SimpleProjectile.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/Grenade.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Flies a dart, either straight or towards a target its radar has locked, and ends it on a hit or
// when its time runs out. Update moves the dart first and then runs the inherited sweep, whose
// hits come back through the OnCollide reactions. These end in BreakUp, with isDestroy ensuring
// that one flight breaks up only once. The object is switched off and not destroyed, so OnEnable
// has to clear the state of the previous flight.
constexpr float kLockReleaseDistance = 0.1f;
constexpr float kRadToDeg = 57.2957795f;
constexpr float kShakeTime = 0.1f, kShakeSpeed = 60, kShakeSize = 1.5f;

// Expects the dart itself, not its thrower: the object must carry a Projectile whose Owner has a
// Player.
bool ThrownByCharacter(const sd::SceneObject* object) {
  const auto* dart = object ? object->GetComponent<Projectile>() : nullptr;
  return dart && dart->Owner && dart->Owner->GetComponent<Player>();
}
}  // namespace

void SimpleProjectile::Describe(sd::TypeInfo<SimpleProjectile>& t) {
  t.Base<Projectile>()
      .Field("DestroyEffect", &SimpleProjectile::DestroyEffect)
      .Field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer)
      .Field("timeToLive", &SimpleProjectile::timeToLive)
      .Field("newBulletEffect", &SimpleProjectile::newBulletEffect)
      .Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
      .Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
      .Field("soundHitNothing", &SimpleProjectile::soundHitNothing)
      .Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume);
}

// Resets what the last flight left behind; a stale isDestroy would make the dart ignore hits and
// never break up.
void SimpleProjectile::OnEnable() {
  Projectile::OnEnable();
  isDestroy = false;
  isDetect = false;
  target = nullptr;
  timeLiveCounter = timeToLive;
}

void SimpleProjectile::Update() {
  ArmRadarWhenDue();
  const float dt = sd::Time::deltaTime();
  timeLiveCounter -= dt;
  // Running out of time is a full break-up, so a power dart sets off its charge here too.
  if (timeLiveCounter <= 0) {
    BreakUp();
    return;
  }
  if (isDetect) {
    FlyToTarget(dt);
    // Losing the target switches the dart off, and then no contacts may be checked.
    if (!gameObject().activeInHierarchy()) return;
  } else {
    if (isUseRadar) LookAround();
    const sd::Vec3 p = transform().position();
    // InitialVelocity.x is added before the scaling, so it counts in multiples of Speed.
    // Direction.x 1, Speed 10 and a 0.02 s frame give a step of 0.2.
    const sd::Vec2 step{(Direction.x + InitialVelocity.x) * Speed * dt, Direction.y * Speed * dt};
    transform().SetPosition({p.x + step.x, p.y + step.y, p.z});
  }
  CheckContacts();
}

void SimpleProjectile::FlyToTarget(float dt) {
  // The target vanished during the chase: the dart shows its effect and goes, without BreakUp and
  // so without a power charge.
  if (!target) {
    if (DestroyEffect)
      sd::ObjectPool::GetNextObject(*DestroyEffect).transform().SetPosition(transform().position());
    gameObject().SetActive(false);
    return;
  }
  const sd::Vec3 p = transform().position();
  const sd::Vec2 to = target->position().xy() - p.xy();
  const float distance = std::sqrt(to.x * to.x + to.y * to.y);
  // Capped at the distance left, so the dart cannot overshoot: a step of 0.2 with 0.15 to go moves
  // 0.15.
  const float move = std::min(Speed * dt, distance);
  // Guards the division when the dart already sits on the target.
  if (distance > 0) {
    transform().SetPosition({p.x + to.x / distance * move, p.y + to.y / distance * move, p.z});
    transform().SetRotation(std::atan2(to.y, to.x) * kRadToDeg);
  }
  // Close enough, the lock is released and later frames fly along Direction again, which the chase
  // never changed.
  if (distance - move < kLockReleaseDistance) {
    isDetect = false;
    target = nullptr;
  }
}

void SimpleProjectile::LookAround() {
  // The circle lies ahead of the dart: with Direction (1, 0) and radius 3 it reaches from the dart
  // to 6 units in front.
  const sd::Vec2 centre = transform().position().xy() + Direction * radarRadius;
  sd::Collider* found = sd::Physics::OverlapCircle(centre, radarRadius, LayerCollision);
  if (!found) return;
  sd::SceneObject& object = found->gameObject();
  if (object.layer == sd::Layers::NameToLayer("Platform")) return;
  const auto* dart = object.GetComponent<Projectile>();
  // Skips darts of the same owner, which also keeps the dart from locking onto itself.
  if (dart && dart->Owner.get() == Owner.get()) return;
  target = &object.transform();
  isDetect = true;
}

void SimpleProjectile::OnCollideTakeDamage(const sd::RaycastHit& hit, ICanTakeDamage& victim) {
  // The first hit that breaks the dart uses it up, so one flight damages a single victim.
  if (isDestroy) return;
  victim.TakeDamage(Damage, {0, 0}, Owner.get(), {hit.point.x, hit.point.y, 0});
  // The screen shakes only for darts owned by a Player.
  if (Owner && Owner->GetComponent<Player>())
    sd::EarthquakeShake::Play(kShakeTime, kShakeSpeed, kShakeSize);
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  BreakUp();
}

void SimpleProjectile::OnCollideOther(const sd::RaycastHit&) {
  if (isDestroy) return;
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  BreakUp();
}

// The damage amount is ignored: a single hit of any strength breaks the dart.
void SimpleProjectile::TakeDamage(int, sd::Vec2, sd::SceneObject* instigator, sd::Vec3) {
  if (isDestroy) return;
  if (pointToGivePlayer != 0 && ThrownByCharacter(instigator) && GameManager::Instance)
    GameManager::Instance->AddPoint(pointToGivePlayer);
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  BreakUp();
}

void SimpleProjectile::BreakUp() {
  if (isDestroy) return;
  // Set before the explosion, so damage that comes back to this dart while it runs is ignored.
  isDestroy = true;
  const sd::Vec3 here = transform().position();
  if (DestroyEffect) sd::ObjectPool::GetNextObject(*DestroyEffect).transform().SetPosition(here);
  // Only power darts leave a charge, and it is set off at once where the dart broke.
  if (isPower && newBulletEffect) {
    sd::SceneObject& charge = sd::Instantiate(*newBulletEffect, here);
    if (auto* grenade = charge.GetComponent<Grenade>()) grenade->DoExplosion();
  }
  // Being inactive also stops the contact loop that may have led here, dropping its remaining
  // hits.
  gameObject().SetActive(false);
}

}  // namespace platformer
