// The scene fade-in and the link buttons.
#include "online/SessionManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace online {

void SessionManager::Describe(sd::TypeInfo<SessionManager>& t) {
  t.Field("transitionCanvasGroup", &SessionManager::transitionCanvasGroup)
      .Field("transitionTime", &SessionManager::transitionTime)
      .Method("OpenUrl", &SessionManager::OpenUrl);
}

void SessionManager::Awake() {
  if (!transitionCanvasGroup) {
    sd::Log::Warning(
        "SessionManager: transitionCanvasGroup is not set; the scene shows without a fade");
    return;
  }
  transitionCanvasGroup->alpha = 1;
  StartRoutine(FadeIn());
}

sd::Routine SessionManager::FadeIn() {
  while (transitionCanvasGroup && transitionCanvasGroup->alpha > 0) {
    // A zero or negative fade time clears the cover in one step instead of dividing by zero.
    const float step = transitionTime > 0 ? sd::Time::deltaTime() / transitionTime : 1.0f;
    transitionCanvasGroup->alpha = std::max(0.0f, transitionCanvasGroup->alpha - step);
    co_await sd::NextFrame{};
  }
}

// The address comes from the scene's button binding, never from typed text.
void SessionManager::OpenUrl(const std::string& url) {
  if (!sd::Application::OpenUrl(url))
    sd::Log::Warning("SessionManager: could not open \"" + url + "\"");
}

}  // namespace online
