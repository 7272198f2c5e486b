// Kill-on-touch hazard.
#include "platformer/KillPlayerOnTouch.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/Player.h"

namespace platformer {

// Decides what entering the hazard does, testing killAnything first, then the character, then
// killEnemies. With killAnything set, the object is deactivated before god mode is even looked at.
void KillPlayerOnTouch::Describe(sd::TypeInfo<KillPlayerOnTouch>& t) {
  t.Field("killEnemies", &KillPlayerOnTouch::killEnemies)
      .Field("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerEnter(sd::Collider& other) {
  sd::SceneObject& object = other.gameObject();
  if (killAnything) {
    object.SetActive(false);
    return;
  }
  if (auto* character = object.GetComponent<Player>()) {
    if (character->godObstacles == GodObstacles::Through && character->GodMode) return;
    if (character->isPlaying && GameManager::Instance) GameManager::Instance->GameOver(false);
    // Ends the character's case here, so killEnemies can never deactivate the character, even if
    // it takes damage through ICanTakeDamage.
    return;
  }
  if (killEnemies && object.GetComponent<ICanTakeDamage>()) object.SetActive(false);
}

}  // namespace platformer
