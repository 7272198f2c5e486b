// The stomp hit box.
#include "hazards/EnemyHit.h"

#include "platform/core/Reflection.h"

#include "hazards/EnemyHealth.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "runner/PlayerMovement.h"

namespace hazards {

// Turns a trigger contact into a stomp. OnTriggerEnter passes the other object through
// IsStompable, has that object's own EnemyHealth destroy it, and then makes the character jump
// through the PlayerMovement found on this object or above it.
void EnemyHit::Describe(sd::TypeInfo<EnemyHit>&) {}

void EnemyHit::OnTriggerEnter(sd::Collider& other) {
  sd::SceneObject& enemy = other.gameObject();
  if (!IsStompable(enemy)) return;
  // Only the touched object itself is searched, so a collider on a child without its own
  // EnemyHealth gives the warning and neither a kill nor a bounce.
  auto* enemyHealth = enemy.GetComponent<EnemyHealth>();
  if (!enemyHealth) {
    sd::Log::Warning("EnemyHit: \"" + enemy.name +
                     "\" on layer \"Enemy\" has no EnemyHealth; no stomp");
    return;
  }
  enemyHealth->DestroyEnemy(&enemy);
  Bounce();
}

bool EnemyHit::IsStompable(const sd::SceneObject& other) {
  if (other.CompareTag("Pit")) return false;
  // An enemy already destroyed this step (a second collider of it, or a shot) bounces no one.
  if (other.destroyPending()) return false;
  // Both tests are needed because a boss may share the "Enemy" layer and is told apart only by its
  // tag.
  return other.layer == sd::Layers::NameToLayer("Enemy") && !other.CompareTag("Boss");
}

void EnemyHit::Bounce() {
  auto* movement = GetComponentInParent<runner::PlayerMovement>();
  if (!movement) {
    sd::Log::Warning("EnemyHit: no PlayerMovement on the stomp box or above it; no bounce");
    return;
  }
  movement->JumpOnce();
}

}  // namespace hazards
