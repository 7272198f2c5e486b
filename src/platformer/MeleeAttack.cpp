// Melee weapon.
#include "platformer/MeleeAttack.h"

#include "platform/core/Reflection.h"

#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IDeflectable.h"
#include "platformer/Projectile.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Counts combo steps and, in a separate call, strikes whatever lies in a circle around the weapon
// point. Attack raises currentCombo and rearms a timer, and ComboEnd clears the count, either from
// that timer or when called by name. Check4Hit does not look at the count, so a strike happens
// exactly when it is called.
void MeleeAttack::Describe(sd::TypeInfo<MeleeAttack>& t) {
  t.Field("CollisionMask", &MeleeAttack::CollisionMask)
      .Field("multiDamage", &MeleeAttack::multiDamage)
      .Field("damageToGive", &MeleeAttack::damageToGive)
      .Field("pushObject", &MeleeAttack::pushObject)
      .Field("MeleePoint", &MeleeAttack::MeleePoint)
      .Field("areaSize", &MeleeAttack::areaSize)
      .Field("soundCombo1", &MeleeAttack::soundCombo1)
      .Field("soundCombo2", &MeleeAttack::soundCombo2)
      .Field("hitEffect", &MeleeAttack::hitEffect)
      .Field("combo", &MeleeAttack::combo)
      .Field("comboTime", &MeleeAttack::comboTime)
      .Field("playEarthQuakeOnHit", &MeleeAttack::playEarthQuakeOnHit)
      .Field("_eqTime", &MeleeAttack::_eqTime)
      .Field("_eqSpeed", &MeleeAttack::_eqSpeed)
      .Field("_eqSize", &MeleeAttack::_eqSize)
      .Method("Attack", &MeleeAttack::Attack)
      .Method("Check4Hit", &MeleeAttack::Check4Hit)
      .Method("PlaySoundAttack", &MeleeAttack::PlaySoundAttack)
      .Method("ComboEnd", &MeleeAttack::ComboEnd);
}

void MeleeAttack::Start() {
  // Read once and cut to a whole number, so a power of 12.7 adds 12, and an upgrade gained later
  // counts only after the next Start.
  extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("sword"));
}

void MeleeAttack::Attack() {
  // With combo 2 the first two calls count and a third is ignored until ComboEnd; an ignored call
  // does not extend the timer either.
  if (currentCombo + 1 > combo) return;
  currentCombo += 1;
  // The next step must come within comboTime; the swing animation may end the combo sooner.
  CancelCall("ComboEnd");
  CallLater("ComboEnd", comboTime);
}

void MeleeAttack::Check4Hit() {
  const sd::Vec2 centre = (MeleePoint ? MeleePoint->position() : transform().position()).xy();
  for (sd::Collider* hit : sd::Physics::OverlapCircleAll(centre, areaSize, CollisionMask)) {
    sd::SceneObject& object = hit->gameObject();
    auto* victim = object.GetComponent<ICanTakeDamage>();
    auto* deflectable = object.GetComponent<IDeflectable>();
    // Skipping here, before the shake and the multiDamage test, keeps scenery inside the circle
    // from using up a single-target swing.
    if (!victim && !deflectable) continue;
    // The order decides the outcome: a deflectable object is turned back even if it can also take
    // damage. In the last branch victim cannot be null, because deflectable is null there and the
    // check above needs one of the two.
    if (deflectable) {
      deflectable->Deflect(gameObject());
    } else if (auto* dart = object.GetComponent<Projectile>()) {
      dart->TurnBack(gameObject());  // struck darts fly back and may then hit enemies
    } else {
      victim->TakeDamage(damageToGive + extraDamage, pushObject, &gameObject(), {0, 0, 0});
    }
    if (playEarthQuakeOnHit) sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
    if (hitEffect)
      sd::ObjectPool::GetNextObject(*hitEffect)
          .transform()
          .SetPosition(hit->transform().position());
    // Without multiDamage the first collider that counts ends the swing, so the order of the
    // overlap results picks the target.
    if (!multiDamage) return;
  }
}

void MeleeAttack::PlaySoundAttack(int step) {
  if (step == 1) SoundManager::PlaySfx(soundCombo1);
  if (step == 2) SoundManager::PlaySfx(soundCombo2);
}

void MeleeAttack::ComboEnd() {
  currentCombo = 0;
  // The animator's counter is cleared together with currentCombo so that the two agree when the
  // next combo begins.
  if (auto* animator = GetComponent<sd::Animator>()) animator->SetInteger("combo_", 0);
}

}  // namespace platformer
