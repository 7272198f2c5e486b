// Mine.
#include "hazards/platformer/Miner.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/ICanFreeze.h"

namespace hazards {

namespace {
// Takes a mine from blinking and proximity checks to a single explosion. Becoming enabled with
// blowUpOnStart, Init, a target in range and a hit from another object all lead to Explode, where
// exploded_ lets only the first call through. Explode stops the timers, spawns the effects, deals
// the blast and destroys the object. Blasts pass from mine to mine through TakeDamage, so one
// Explode can run others before it returns.
constexpr float kProximityCheckRate = 0.1f;  // seconds between two proximity checks

// The point of a collider's box nearest to the centre of a blast.
sd::Vec3 NearestPointOf(const sd::Collider& collider, sd::Vec2 centre) {
  const sd::Rect box = collider.bounds();
  // Clamps each axis to the box: a centre at x = 1 beside a box from 3 to 5 gives 3, and a centre
  // inside the box comes back unchanged.
  return {std::clamp(centre.x, box.x, box.x + box.width),
          std::clamp(centre.y, box.y, box.y + box.height), 0};
}
}  // namespace

void Miner::Describe(sd::TypeInfo<Miner>& t) {
  t.Field("blowUpOnStart", &Miner::blowUpOnStart)
      .Field("sprite", &Miner::sprite)
      .Field("blinking", &Miner::blinking)
      .Field("imageOn", &Miner::imageOn)
      .Field("imageOff", &Miner::imageOff)
      .Field("delayOn", &Miner::delayOn, sd::FieldRange::Positive)
      .Field("delayOff", &Miner::delayOff, sd::FieldRange::Positive)
      .Field("ExplosionFX", &Miner::ExplosionFX)
      .Field("soundDestroy", &Miner::soundDestroy)
      .Field("autoCheckPlayer", &Miner::autoCheckPlayer)
      .Field("checkRadius", &Miner::checkRadius, sd::FieldRange::NonNegative)
      .Field("canMakeDamage", &Miner::canMakeDamage)
      .Field("canFreezeEnemy", &Miner::canFreezeEnemy)
      .Field("damageFromCenter", &Miner::damageFromCenter)
      .Field("radius", &Miner::radius, sd::FieldRange::NonNegative)
      .Field("targetLayer", &Miner::targetLayer)
      .Field("playEarthQuake", &Miner::playEarthQuake)
      .Field("_eqTime", &Miner::_eqTime, sd::FieldRange::NonNegative)
      .Field("_eqSpeed", &Miner::_eqSpeed, sd::FieldRange::NonNegative)
      .Field("_eqSize", &Miner::_eqSize, sd::FieldRange::NonNegative)
      .Method("CheckingTargetInvoke", &Miner::CheckingTargetInvoke)
      .Method("UpdateImage", &Miner::UpdateImage);
}

void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
  blowUpOnStart = blowUpImmediately;
  damageFromCenter = damageMax;
  radius = damageRadius;
  // Must follow the assignments above, because the blast reads the damage and radius during this
  // call.
  if (blowUpImmediately) Explode();
}

void Miner::Start() {
  // The mine starts in its off state, so the first wait is delayOn.
  if (blinking) CallLater("UpdateImage", delayOn, [this] { UpdateImage(); });
}

void Miner::OnEnable() {
  if (blowUpOnStart) {
    Explode();
    return;
  }
  if (!autoCheckPlayer) return;
  // Checks at once, so a target already in range does not have to wait for the first repeat.
  CheckingTargetInvoke();
  // The check above may have set the mine off and cancelled its calls; a repeat started now would
  // outlive that cancellation.
  if (!exploded_)
    CallRepeating("CheckingTargetInvoke", kProximityCheckRate, kProximityCheckRate,
                  [this] { CheckingTargetInvoke(); });
}

void Miner::UpdateImage() {
  isImageOn = !isImageOn;
  if (sprite) sprite->sprite = isImageOn ? imageOn : imageOff;
  // The wait depends on the state just entered: with the defaults, 0.2 s on and then 0.8 s off, a
  // cycle of 1 s.
  CallLater("UpdateImage", isImageOn ? delayOff : delayOn, [this] { UpdateImage(); });
}

void Miner::CheckingTargetInvoke() {
  // The mine's own collider is on its target layers when mines are to set each other off.
  for (sd::Collider* near :
       sd::Physics::OverlapCircleAll(transform().position().xy(), checkRadius, targetLayer))
    if (&near->gameObject() != &gameObject()) {
      Explode();
      return;
    }
}

void Miner::TakeDamage(int, sd::Vec2, sd::SceneObject* instigator, sd::Vec3) {
  if (instigator == &gameObject()) return;
  Explode();
}

void Miner::Explode() {
  if (exploded_) return;
  // Set before the blast is dealt: a neighbouring mine explodes inside HitTargetsInBlast and may
  // hit this one back, and without the flag the two would call each other endlessly.
  exploded_ = true;
  CancelAllCalls();
  SpawnExplosionEffects();
  if (playEarthQuake) sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
  // This switch also governs freezing, which happens in the same pass as the damage.
  if (canMakeDamage) HitTargetsInBlast();
  platformer::SoundManager::PlaySfx(soundDestroy);
  sd::Destroy(&gameObject());
}

void Miner::SpawnExplosionEffects() {
  const sd::Vec3 here = transform().position();
  for (const auto& fx : ExplosionFX)
    if (fx) sd::ObjectPool::GetNextObject(*fx).transform().SetPosition(here);
}

void Miner::HitTargetsInBlast() {
  const sd::Vec2 centre = transform().position().xy();
  // Each object once, however many of its colliders the blast reaches.
  std::unordered_set<const sd::SceneObject*> hit;
  for (sd::Collider* collider : sd::Physics::OverlapCircleAll(centre, radius, targetLayer)) {
    sd::SceneObject& target = collider->gameObject();
    // The insert fails for an object already met, so a target with two colliders takes
    // damageFromCenter once, with the hit point taken from whichever collider was listed first.
    if (!hit.insert(&target).second) continue;
    if (canFreezeEnemy)
      if (auto* frozen = target.GetComponent<platformer::ICanFreeze>())
        frozen->Freeze(&gameObject());
    if (auto* victim = target.GetComponent<platformer::ICanTakeDamage>())
      victim->TakeDamage(damageFromCenter, {0, 0}, &gameObject(),
                         NearestPointOf(*collider, centre));
  }
}

}  // namespace hazards
