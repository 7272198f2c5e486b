// The runner's win trigger.
#include "runner/WinCollider.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "runner/PlayerMovement.h"

namespace runner {

// Turns an entry into the trigger into the end of the run: the win is recorded, the panel opened,
// the character looked up by tag and stopped, and the run's display objects hidden if they are
// set.
void WinCollider::Describe(sd::TypeInfo<WinCollider>& t) {
  t.Field("winScreen", &WinCollider::winScreen)
      .Field("progressBar", &WinCollider::progressBar)
      .Field("pauseButton", &WinCollider::pauseButton)
      .Field("healthView", &WinCollider::healthView);
}

void WinCollider::OnTriggerEnter(sd::Collider&) {
  if (!winScreen) {
    sd::Log::Error("WinCollider: winScreen is not set; no win panel");
    return;
  }
  // Set only after the winScreen check, so without a panel the run does not count as won and the
  // character keeps moving.
  reached = true;
  winScreen->SetActive(true);
  StopCharacter();
  Hide(progressBar);
  Hide(pauseButton);
  Hide(healthView);
}

// Searches by tag because the entering collider is ignored and need not be the character's.
void WinCollider::StopCharacter() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  auto* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
  if (!movement) {
    sd::Log::Warning("WinCollider: no PlayerMovement on an object tagged \"Player\"");
    return;
  }
  movement->StopMovement();
}

void WinCollider::Hide(const sd::Ref<sd::SceneObject>& object) {
  if (object) object->SetActive(false);
}

}  // namespace runner
