// The UI module's component types, by the names scene data uses.
#include "platform/ui/RegisterUiComponents.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/VerticalLayout.h"

namespace sd {

// Enters the UI component classes in the shared TypeRegistry, each under a string that scene data
// refers to, so changing a string breaks scenes that use the old one.
void RegisterUiComponents() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  // Graphic has no entry because its Draw is pure virtual; its subclasses Image and Text are
  // registered instead.
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  // Button's Describe names Selectable as its base, though Selectable itself is not registered
  // here.
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<FocusPanel>("FocusPanel");
  r.Register<TextInput>("TextInput");
  r.Register<VerticalLayout>("VerticalLayout");
  r.Register<ScrollView>("ScrollView");
}

}  // namespace sd
