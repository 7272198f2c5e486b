// Lookups shared by the run panels.
#include "runner/RunPanelSupport.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "runner/AudioPlayer.h"
#include "runner/Collect.h"
#include "runner/PlayerMovement.h"

namespace runner {

// Serves the panels with stateless helpers that look their partner up on each call, so no pointer
// is kept here across a scene load. The lookups that return a pointer give null after a warning,
// and callers must check for it; the button sound and the number display simply do nothing without
// their partner.
void RunPanelSupport::PlayButtonSound() {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayButtonSound(1);
}

PlayerMovement* RunPanelSupport::CharacterMovement(const char* who) {
  sd::SceneObject* player = sd::FindWithTag("Player");
  auto* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
  if (!movement)
    sd::Log::Warning(std::string(who) + ": no PlayerMovement on an object tagged \"Player\"");
  return movement;
}

Collect* RunPanelSupport::Tallies(const char* who) {
  if (!Collect::Instance) sd::Log::Warning(std::string(who) + ": no Collect in the run scene");
  return Collect::Instance;
}

void RunPanelSupport::ShowNumber(const sd::Ref<sd::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

void RunPanelSupport::LoadTitleScene() {
  sd::Engine::Get().scenes().LoadScene("Main Menu");
}

void RunPanelSupport::ReloadActiveScene() {
  sd::SceneManager& scenes = sd::Engine::Get().scenes();
  const sd::Scene* active = scenes.GetActiveScene();
  // The reload goes by number, so without an active scene or with a negative index the run is left
  // as it is.
  if (!active || active->buildIndex() < 0) {
    sd::Log::Error("RunPanelSupport: the active scene has no build index; cannot reload it");
    return;
  }
  scenes.LoadScene(active->buildIndex());
}

}  // namespace runner
