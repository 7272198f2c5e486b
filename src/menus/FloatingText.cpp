// Floating text.
#include "menus/FloatingText.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace menus {

void FloatingText::Describe(sd::TypeInfo<FloatingText>& t) {
  t.Field("floatingText", &FloatingText::floatingText);
}

void FloatingText::SetText(const std::string& value, sd::Color color) {
  if (!floatingText) return;
  floatingText->text = value;
  floatingText->color = color;
}

void FloatingText::SetText(const std::string& value, sd::Color color, sd::Vec2 worldPos) {
  currentPos = worldPos;
  SetText(value, color);
  Follow();
}

void FloatingText::Update() {
  Follow();
}

void FloatingText::Follow() {
  const sd::Camera* camera = sd::Camera::main();
  auto* rect = gameObject().GetComponent<sd::RectTransform>();
  const sd::Transform* parent = transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<sd::RectTransform>() : nullptr;
  if (!camera || !rect || !area || area->canvasScale() <= 0) return;
  // Screen pixels (y down) to canvas units from the parent's lower-left corner (y up).
  const sd::Vec2 screen = camera->WorldToScreenPoint(currentPos);
  const sd::Rect& box = area->screenRect();
  const float scale = area->canvasScale();
  rect->anchorMin = rect->anchorMax = sd::Vec2{0, 0};
  rect->anchoredPosition = {(screen.x - box.x) / scale, (box.y + box.height - screen.y) / scale};
}

}  // namespace menus
