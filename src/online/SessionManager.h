// Fades a scene in from an opaque cover as soon as the scene is created, and opens web links
// for the scene's link buttons.
// Depends on: platform core, ui.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/CanvasGroup.h"

namespace online {

class SessionManager : public sd::Behaviour {
 public:
  sd::Ref<sd::CanvasGroup> transitionCanvasGroup;  // the full-screen cover
  float transitionTime = 0.5f;                     // seconds from opaque to clear

  // Opens url in the system's web browser (http and https only).
  void OpenUrl(const std::string& url);

  static void Describe(sd::TypeInfo<SessionManager>& t);

  void Awake() override;

 private:
  sd::Routine FadeIn();
};

}  // namespace online
