// Finish flag of a level.
#include "platformer/GameFinishFlag.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Ends the level when an object with a Player component enters the trigger, then removes itself.
void GameFinishFlag::Describe(sd::TypeInfo<GameFinishFlag>& t) {
  t.Field("sound", &GameFinishFlag::sound);
}

void GameFinishFlag::OnTriggerEnter(sd::Collider& other) {
  GameManager* game = GameManager::Instance;
  if (!game || game->State == GameState::Finish) return;
  if (!other.gameObject().GetComponent<Player>()) return;
  game->GameFinish(0);
  if (auto* animator = GetComponent<sd::Animator>()) animator->SetBool("finish", true);
  SoundManager::PlaySfx(sound, 0.5f);
  // Removes only this component, so the flag object stays to show its finish animation.
  sd::Destroy(this);
}

}  // namespace platformer
