// Slider value handling and fill.
#include "platform/ui/Slider.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace sd {

// Keeps a value in its range and mirrors it in the fill. Touches pass through SetFromScreen to
// SetValue, which raises the event; SyncLook then shows the value when called.
void Slider::Describe(TypeInfo<Slider>& t) {
  t.Base<Selectable>();
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("value", &Slider::value);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("fillImage", &Slider::fillImage);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
  // Minimum and maximum may be given in reverse, while std::clamp needs them ordered.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float next = Clamped(v);
  // Compares with the clamped old value, so with a maximum of 1 a stored 1.5 becomes 1 without an
  // event.
  if (next == Clamped(value)) {
    value = next;
    return;
  }
  // Stored first, so listeners read the new value.
  value = next;
  onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  if (std::fabs(span) < 1e-9f) return 0;
  // Also works reversed: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  return mathf::Clamp01((Clamped(value) - minValue) / span);
}

void Slider::SyncLook() {
  float n = normalizedValue();
  if (RectTransform* r = fillRect.get()) {
    r->anchorMin.x = 0;
    r->anchorMax.x = n;
  }
  if (Image* i = fillImage.get()) i->fillAmount = n;
}

void Slider::SetFromScreen(Vec2 screenPos) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || rt->screenRect().width <= 0 || !IsInteractable()) return;
  float n = mathf::Clamp01((screenPos.x - rt->screenRect().x) / rt->screenRect().width);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(Vec2 screenPos) {
  SetFromScreen(screenPos);
}
void Slider::OnPointerDrag(Vec2 screenPos) {
  SetFromScreen(screenPos);
}

}  // namespace sd
