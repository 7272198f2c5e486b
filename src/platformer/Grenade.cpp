// Explosive charge.
#include "platformer/Grenade.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platformer/GameManager.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Runs from a collision, through a timed fuse, to one explosion that deals damage, places effects
// and destroys the object. Init can replace the delay, damage and radius, and can skip the fuse by
// calling DoExplosion directly. Two flags keep order: isBlowingUp allows one fuse, and exploded_
// allows one blast whichever path arrives first.
constexpr float kGroundProbe = 100;
constexpr float kFuseAnimatorSpeed = 3;
}  // namespace

void Grenade::Describe(sd::TypeInfo<Grenade>& t) {
  t.Field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded)
      .Field("soundDestroy", &Grenade::soundDestroy)
      .Field("DestroyFX", &Grenade::DestroyFX)
      .Field("collisionLayer", &Grenade::collisionLayer)
      .Field("makeDamage", &Grenade::makeDamage)
      .Field("radius", &Grenade::radius)
      .Method("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
  delayBlowOnGrounded = _delayBlowOnGrounded;
  makeDamage = _damage;
  radius = _radius;
  // Comes last so that the blast uses the damage and radius just assigned.
  if (blowImmediately) DoExplosion();
}

void Grenade::OnCollisionEnter(const sd::Collision&) {
  // Later bounces neither restart the fuse nor start a second one.
  if (isBlowingUp) return;
  isBlowingUp = true;
  StartRoutine(Fuse());
}

sd::Routine Grenade::Fuse() {
  float elapsed = 0;
  auto* animator = GetComponent<sd::Animator>();
  // With a delay of 0 or less the loop is skipped and the blast follows without waiting a frame.
  while (elapsed < delayBlowOnGrounded) {
    co_await sd::NextFrame{};
    const float dt = sd::Time::deltaTime();
    elapsed += dt;
    // Each frame closes 2 * dt of the gap to the target speed, so the change slows as it nears.
    // From speed 1 with dt 0.05: 1 + (3 - 1) * 2 * 0.05 = 1.2.
    if (animator) animator->speed += (kFuseAnimatorSpeed - animator->speed) * 2 * dt;
  }
  DoExplosion();
}

void Grenade::DoExplosion() {
  if (exploded_) return;
  // Set before any damage is dealt, so a call that comes back here from a victim's TakeDamage
  // returns at once.
  exploded_ = true;
  const sd::Vec3 here = transform().position();
  for (sd::Collider* hit : sd::Physics::OverlapCircleAll(here.xy(), radius, collisionLayer))
    if (auto* victim = hit->gameObject().GetComponent<ICanTakeDamage>())
      victim->TakeDamage(makeDamage, {0, 0}, &gameObject(), {0, 0, 0});
  const sd::LayerMask ground =
      GameManager::Instance ? GameManager::Instance->groundLayer : sd::LayerMask{};
  const sd::RaycastHit below = sd::Physics::Raycast(here.xy(), {0, -1}, kGroundProbe, ground);
  // Effects sit on the ground point below but keep the charge's own z; if the probe finds no
  // ground they appear where the charge is.
  const sd::Vec3 at = below ? sd::Vec3{below.point.x, below.point.y, here.z} : here;
  for (const auto& fx : DestroyFX)
    if (fx) sd::ObjectPool::GetNextObject(*fx).transform().SetPosition(at);
  SoundManager::PlaySfx(soundDestroy);
  sd::Destroy(&gameObject());
}

}  // namespace platformer
