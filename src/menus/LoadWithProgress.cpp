// Background scene load with its progress.
#include "menus/LoadWithProgress.h"

#include <algorithm>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platformer/MenuManager.h"

namespace menus {

// Starts a background scene load and updates the bar and text once a frame until it is done, or
// ends at once if no load could be started. The parameters are taken by value because the routine
// outlives the call that created it.
sd::Routine LoadWithProgress(std::string name, sd::Ref<sd::Slider> slider,
                             sd::Ref<sd::Text> progressText) {
  std::shared_ptr<sd::AsyncOperation> load = sd::Engine::Get().scenes().LoadSceneAsync(name);
  if (!load) co_return;
  while (!load->isDone()) {
    // The bar is full from a progress of 0.9, so 0.45 shows as half.
    if (slider) slider->SetValue(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    if (progressText) progressText->text = platformer::MenuManager::ProgressText(load->progress());
    co_await sd::NextFrame{};
  }
}

}  // namespace menus
