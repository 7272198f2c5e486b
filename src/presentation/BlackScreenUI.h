// The full-screen cover of the play scene: a canvas group with an image on its own object, faded
// in (Show) before a level-ending cut or a scene change and out (Hide) after. It starts clear.
// Depends on: platform ui/fx.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace presentation {

class BlackScreenUI : public sd::Behaviour {
 public:
  static inline BlackScreenUI* instance = nullptr;

  sd::Ref<sd::CanvasGroup> canvas;  // own group when unset
  sd::Ref<sd::Image> image;         // own image when unset

  // Colours the cover and fades it from clear to opaque over `timer` seconds.
  void Show(float timer, sd::Color color);
  void Show(float timer);
  // Fades the cover from opaque to clear over `timer` seconds.
  void Hide(float timer);

  static void Describe(sd::TypeInfo<BlackScreenUI>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fade(float from, float to, float timer);
};

}  // namespace presentation
