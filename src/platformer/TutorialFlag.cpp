// Tutorial trigger.
#include "platformer/TutorialFlag.h"

#include "platform/core/Reflection.h"

#include "platform/physics/BoxCollider.h"
#include "platformer/Player.h"
#include "platformer/Tutorial.h"

namespace platformer {

// Passes its picture to the live Tutorial when a Player enters.
void TutorialFlag::Describe(sd::TypeInfo<TutorialFlag>& t) {
  t.Field("tutorialSprite", &TutorialFlag::tutorialSprite);
}

void TutorialFlag::OnTriggerEnter(sd::Collider& other) {
  if (!other.gameObject().GetComponent<Player>() || !Tutorial::Instance) return;
  Tutorial::Instance->Open(tutorialSprite);
  // Reached only after the panel was opened: with no Tutorial present the box stays on and a later
  // entry can still work.
  if (auto* box = GetComponent<sd::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace platformer
