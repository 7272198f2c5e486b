// Music change point.
#include "platformer/ChangeGameMusic.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Entering colliders without a Player leave isWorked alone, so the trigger stays armed for the
// character; once it has fired, later entries return before touching the music.
void ChangeGameMusic::Describe(sd::TypeInfo<ChangeGameMusic>& t) {
  t.Field("gameMusic", &ChangeGameMusic::gameMusic);
}

void ChangeGameMusic::OnTriggerEnter(sd::Collider& other) {
  if (isWorked || !other.gameObject().GetComponent<Player>()) return;
  SoundManager::PlayMusic(gameMusic, true);
  isWorked = true;
}

}  // namespace platformer
