// Flame jet.
#include "platformer/pieces/FlameFire.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platformer/Player.h"

namespace platformer {

// Repeats a jet on a timer and lets it hurt the character through the trigger. isFiring links the
// two: Fire raises it, and the first hit or Stopped lowers it, so one jet deals damage at most
// once.
void FlameFire::Describe(sd::TypeInfo<FlameFire>& t) {
  t.Field("fireRate", &FlameFire::fireRate)
      .Field("damageToPlayer", &FlameFire::damageToPlayer)
      .Method("Fire", &FlameFire::Fire)
      .Method("Stopped", &FlameFire::Stopped);
}

void FlameFire::Awake() {
  anim = GetComponent<sd::Animator>();
}

void FlameFire::Start() {
  StartRoutine(Cycle());
}

sd::Routine FlameFire::Cycle() {
  for (;;) {
    // Waits first, so with fireRate 3 the jets come about 3, 6 and 9 seconds after the start.
    co_await sd::Seconds{fireRate};
    Fire();
  }
}

void FlameFire::Fire() {
  if (anim) anim->SetTrigger("fire");
  isFiring = true;
}

void FlameFire::OnTriggerStay(sd::Collider& other) {
  if (!isFiring) return;
  auto* character = other.gameObject().GetComponent<Player>();
  if (!character) return;
  character->TakeDamage(damageToPlayer, {5, 5}, &gameObject(), {0, 0, 0});
  isFiring = false;
}

}  // namespace platformer
