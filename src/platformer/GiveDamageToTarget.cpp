// Damage area.
#include "platformer/GiveDamageToTarget.h"

#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/Player.h"

namespace platformer {

namespace {
// Hurts a damageable object that stays in the trigger, then pushes it if it is the player
// character. One flag, isWorked, gates the whole area: a hit sets it, and either the timed re-arm
// or the next OnEnable clears it. A contact that fails one of the earlier tests leaves the flag
// alone, so the area stays ready.
float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

void GiveDamageToTarget::Describe(sd::TypeInfo<GiveDamageToTarget>& t) {
  t.Field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer)
      .Field("Owner", &GiveDamageToTarget::Owner)
      .Field("Damage", &GiveDamageToTarget::Damage)
      .Field("targetLayer", &GiveDamageToTarget::targetLayer)
      .Field("pushTargetForce", &GiveDamageToTarget::pushTargetForce)
      .Field("repeatDamage", &GiveDamageToTarget::repeatDamage)
      .Field("damageRate", &GiveDamageToTarget::damageRate);
}

void GiveDamageToTarget::OnEnable() {
  isWorked = false;
}

void GiveDamageToTarget::OnTriggerStay(sd::Collider& other) {
  if (isWorked) return;
  const Player* character = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  // This tests the level's character, not the collider that touched, so while that character rises
  // a FallTo area hurts nothing else either.
  if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && character && character->velocity.y > 0)
    return;
  sd::SceneObject& object = other.gameObject();
  if (!targetLayer.Contains(object.layer) || Damage == 0) return;
  auto* target = object.GetComponent<ICanTakeDamage>();
  if (!target) return;
  isWorked = true;
  target->TakeDamage(Damage, pushTargetForce, Owner ? Owner.get() : &gameObject(), {0, 0, 0});
  if (auto* hit = object.GetComponent<Player>()) {
    // Example: area at x 5, character at x 3 gives -1, so a push of 4 becomes -4, to the left.
    // Equal positions count as right.
    const float away = Sign(hit->transform().position().x - transform().position().x);
    // Only the horizontal part reaches the character: SetForce sets (force, 0).
    hit->SetForce(away * pushTargetForce.x, false);
  }
  if (repeatDamage) CallLater("RearmDamage", damageRate, [this] { isWorked = false; });
}

}  // namespace platformer
