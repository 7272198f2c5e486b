// Training dummy.
#include "platformer/TrainingDummy.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GameManager.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// TakeDamage subtracts each hit from health and then either starts the Flash routine or calls
// Break, which pays out the rewards and destroys the object. The sprite, animator, drop table and
// break effect are all optional.
constexpr float kFlashSeconds = 0.12f;
}  // namespace

void TrainingDummy::Describe(sd::TypeInfo<TrainingDummy>& t) {
  t.Field("health", &TrainingDummy::health)
      .Field("pointOnBreak", &TrainingDummy::pointOnBreak)
      .Field("hitColor", &TrainingDummy::hitColor)
      .Field("hitSound", &TrainingDummy::hitSound)
      .Field("breakSound", &TrainingDummy::breakSound)
      .Field("breakEffect", &TrainingDummy::breakEffect);
}

void TrainingDummy::TakeDamage(int damage, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  // Hits after the break are ignored, so drops and points are given once. With health 60, hits of
  // 25 leave 35, 10 and -15: the third breaks it and a fourth does nothing.
  if (health <= 0) return;
  lastDamage = damage;
  health -= damage;
  if (health <= 0) {
    Break();
    return;
  }
  SoundManager::PlaySfx(hitSound);
  if (auto* animator = GetComponent<sd::Animator>()) animator->SetTrigger("hit");
  StartRoutine(Flash());
}

sd::Routine TrainingDummy::Flash() {
  auto* sprite = GetComponent<sd::SpriteRenderer>();
  if (!sprite) co_return;
  sprite->color = hitColor;
  co_await sd::Seconds{kFlashSeconds};
  // White is written instead of a remembered colour: one remembered by a second hit during the
  // flash would be hitColor itself.
  sprite->color = sd::Color::White();
}

void TrainingDummy::Break() {
  SoundManager::PlaySfx(breakSound);
  if (breakEffect)
    sd::ObjectPool::GetNextObject(*breakEffect).transform().SetPosition(transform().position());
  // The drop table sits on this same object, so it is used before the object is destroyed.
  if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
  if (GameManager::Instance) GameManager::Instance->AddPoint(pointOnBreak);
  sd::Destroy(&gameObject());
}

}  // namespace platformer
