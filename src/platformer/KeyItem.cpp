// Level key.
#include "platformer/KeyItem.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/FloatingTexts.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Hands the level key to the character on touch: the handler plays the effect and sound, sets
// GameManager's flag, shows a text and removes the key.
void KeyItem::Describe(sd::TypeInfo<KeyItem>& t) {
  t.Field("sound", &KeyItem::sound).Field("effect", &KeyItem::effect);
}

void KeyItem::OnTriggerEnter(sd::Collider& other) {
  GameManager* game = GameManager::Instance;
  // Compares the object itself with GameManager's current Player, so other colliders, including
  // those on separate child objects, do not take the key.
  if (!game || !game->Player || &other.gameObject() != &game->Player->gameObject()) return;
  if (effect) sd::Instantiate(*effect, transform().position());
  SoundManager::PlaySfx(sound);
  game->isHasKey(true);
  FloatingTexts::Show("KEY", {1, 0.92f, 0.016f, 1}, transform().position().xy());
  sd::Destroy(&gameObject());
}

}  // namespace platformer
