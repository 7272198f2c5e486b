// Full-screen cover.
#include "presentation/BlackScreenUI.h"

#include "platform/core/Reflection.h"

#include "platform/fx/ColorFade.h"

namespace presentation {

void BlackScreenUI::Describe(sd::TypeInfo<BlackScreenUI>& t) {
  t.Field("canvas", &BlackScreenUI::canvas)
      .Field("image", &BlackScreenUI::image)
      .Method("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
      .Method("Hide", &BlackScreenUI::Hide);
}

void BlackScreenUI::Awake() {
  // Registered as soon as it exists, so a level end in the first frames still finds it.
  instance = this;
}

void BlackScreenUI::Start() {
  instance = this;
  if (!canvas) canvas = GetComponent<sd::CanvasGroup>();
  if (!image) image = GetComponent<sd::Image>();
  if (canvas) canvas->alpha = 0;
}

void BlackScreenUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BlackScreenUI::Show(float timer, sd::Color color) {
  if (image) image->color = color;
  Fade(0, 1, timer);
}

void BlackScreenUI::Show(float timer) {
  Show(timer, sd::Color{0, 0, 0, 1});
}

void BlackScreenUI::Hide(float timer) {
  Fade(1, 0, timer);
}

void BlackScreenUI::Fade(float from, float to, float timer) {
  if (!canvas) canvas = GetComponent<sd::CanvasGroup>();
  if (!canvas) return;
  // A fade still running goes on beside the new one.
  StartRoutine(sd::ColorFade::FromTo(sd::ColorFade::Of(*canvas), sd::Color{0, 0, 0, from},
                                     sd::Color{0, 0, 0, to}, timer));
}

}  // namespace presentation
