// One hand-over between two level parts.
#include "runner/TransitionManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "runner/PlayerLifeStatus.h"

namespace runner {

void TransitionManager::Describe(sd::TypeInfo<TransitionManager>& t) {
  t.Field("nextPosition", &TransitionManager::nextPosition)
      .Field("nextConfiner", &TransitionManager::nextConfiner)
      .Field("canvasGroup", &TransitionManager::canvasGroup)
      .Field("transitionTime", &TransitionManager::transitionTime)
      .Field("cameraConfiner", &TransitionManager::cameraConfiner)
      .Field("partToEnable", &TransitionManager::partToEnable)
      .Field("parts", &TransitionManager::parts)
      .Field("backgroundSprites", &TransitionManager::backgroundSprites)
      .Field("nextPartSprites", &TransitionManager::nextPartSprites)
      .Field("nextBackgroundPosition", &TransitionManager::nextBackgroundPosition)
      .Field("onPartStart", &TransitionManager::onPartStart)
      .Method("TriggerTransition", &TransitionManager::TriggerTransition);
}

void TransitionManager::Start() {
  if (!backgroundSprites) backgroundSprites = sd::Find("Background");
}

void TransitionManager::OnTriggerEnter(sd::Collider& other) {
  if (other.gameObject().layer == sd::Layers::NameToLayer("Player")) TriggerTransition();
}

void TransitionManager::TriggerTransition() {
  if (!canvasGroup) {
    sd::Log::Error("TransitionManager: canvasGroup is not set; the hand-over on '" + name() +
                   "' does not run");
    return;
  }
  StartRoutine(FadeTransition());
}

// A zero or negative fade time switches the overlay in one step instead of dividing by zero.
static float FadeStep(float transitionTime) {
  return transitionTime > 0 ? sd::Time::deltaTime() / transitionTime : 1.0f;
}

sd::Routine TransitionManager::FadeTransition() {
  while (canvasGroup && canvasGroup->alpha < 1) {
    co_await sd::NextFrame{};
    if (canvasGroup)
      canvasGroup->alpha = std::min(1.0f, canvasGroup->alpha + FadeStep(transitionTime));
  }
  // A death during the fade ends the run where it is: nothing is moved or switched.
  if (!PlayerLifeStatus::CharacterDead()) SetUpNextPart();
  while (canvasGroup && canvasGroup->alpha > 0) {
    co_await sd::NextFrame{};
    if (canvasGroup)
      canvasGroup->alpha = std::max(0.0f, canvasGroup->alpha - FadeStep(transitionTime));
  }
}

void TransitionManager::SetUpNextPart() {
  MovePlayer();
  if (cameraConfiner)
    cameraConfiner->boundingShape = nextConfiner;
  else
    sd::Log::Warning("TransitionManager: cameraConfiner is not set; the camera keeps its bounds");
  ChangeBackground();
  onPartStart.Invoke();
}

// The body is switched off around the move so the jump to the new part is not seen as a sweep
// through everything in between; a body that was off (the continue offer holds the character, or
// the pause) stays off.
void TransitionManager::MovePlayer() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  if (!player) sd::Log::Warning("TransitionManager: no object tagged \"Player\"; nobody is moved");
  if (player && !nextPosition)
    sd::Log::Warning("TransitionManager: nextPosition is not set; the character stays where it is");
  auto* body = player ? player->GetComponent<sd::PhysicsBody>() : nullptr;
  const bool simulated = body && body->simulated();
  if (body) body->SetSimulated(false);
  if (player && nextPosition) player->transform().SetPosition(nextPosition->position());
  SwitchParts();
  if (body) body->SetSimulated(simulated);
}

void TransitionManager::SwitchParts() {
  for (const auto& part : parts)
    if (part && part == partToEnable) {
      part->SetActive(true);
      break;
    }
  for (const auto& part : parts)
    if (part && part != partToEnable) part->SetActive(false);
}

void TransitionManager::ChangeBackground() {
  if (!backgroundSprites) {
    sd::Log::Warning("TransitionManager: no \"Background\" object; the background stays");
    return;
  }
  const auto& children = backgroundSprites->transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    // A layer is a sprite, or a quad of repeating texture (the scrolling parallax layers).
    auto* renderer = children[i]->gameObject().GetComponent<sd::SpriteRenderer>();
    auto* scroller = children[i]->gameObject().GetComponent<sd::TextureScroller>();
    if ((!renderer && !scroller) || i >= nextPartSprites.size()) {
      sd::Log::Warning("TransitionManager: no sprite for background layer " + std::to_string(i) +
                       "; it keeps its picture");
      continue;
    }
    if (renderer) renderer->sprite = nextPartSprites[i];
    if (scroller) scroller->SetTexture(nextPartSprites[i]);
  }
  backgroundSprites->transform().SetPosition(nextBackgroundPosition);
}

}  // namespace runner
