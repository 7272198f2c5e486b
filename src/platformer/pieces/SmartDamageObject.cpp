// Breakable object.
#include "platformer/pieces/SmartDamageObject.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Counts a breakable object's health down from the value Start copies out of the health field.
// Each accepted hit takes one of two paths: hurt sound and effect while health is left, or the
// dead ones and removal of the object.
void SmartDamageObject::Describe(sd::TypeInfo<SmartDamageObject>& t) {
  t.Field("canBeHit", &SmartDamageObject::canBeHit)
      .Field("HurtEffect", &SmartDamageObject::HurtEffect)
      .Field("DestroyEffect", &SmartDamageObject::DestroyEffect)
      .Field("health", &SmartDamageObject::health)
      .Field("hurtSound", &SmartDamageObject::hurtSound)
      .Field("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::Start() {
  currentHealth = health;
}

void SmartDamageObject::TakeDamage(int damage, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  if (!enabled() || isDead || !canBeHit) return;
  currentHealth -= static_cast<float>(damage);
  if (currentHealth > 0) {
    SoundManager::PlaySfx(hurtSound);
    Spawn(HurtEffect);
    return;
  }
  // Later calls now stop at the first check, so the break plays once. With health 50, two hits of
  // 25 reach exactly 0 and break it.
  isDead = true;
  SoundManager::PlaySfx(deadSound);
  Spawn(DestroyEffect);
  sd::Destroy(&gameObject());
}

void SmartDamageObject::Spawn(const sd::Ref<sd::SceneObject>& effect) const {
  if (effect)
    sd::Instantiate(*effect, transform().position(), transform().eulerAngles()).SetActive(true);
}

}  // namespace platformer
