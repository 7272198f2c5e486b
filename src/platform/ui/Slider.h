// A bar showing a value between a minimum and a maximum (progress, loading, countdown). The fill
// rectangle's right anchor, or the fill image's fill amount, follows the value; an interactable
// slider also takes the value from a finger dragged along it.
#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sd {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;  // read as clamped to [minValue, maxValue]
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;  // stretched from the left edge to the value
  Ref<Image> fillImage;         // or: its fill amount is the value's fraction
  SceneEvent onValueChanged;    // after SetValue or a drag changed the value

  // Sets the value (clamped, rounded for whole numbers); onValueChanged when it changed.
  void SetValue(float v);
  float normalizedValue() const;

  void SyncLook() override;
  bool TakesDrag() const override { return true; }

  static void Describe(TypeInfo<Slider>& t);

 protected:
  void OnPointerDown(Vec2 screenPos) override;
  void OnPointerDrag(Vec2 screenPos) override;

 private:
  float Clamped(float v) const;
  void SetFromScreen(Vec2 screenPos);
};

}  // namespace sd
