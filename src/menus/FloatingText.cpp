// Floating text.
#include "menus/FloatingText.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace menus {

// Keeps a UI text over a world point by converting that point to canvas coordinates on every
// Update. SetText with a position stores the point and places the text at once, while the shorter
// form changes only wording and color.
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
  const sd::Canvas* canvas = gameObject().GetComponentInParent<sd::Canvas>();
  if (!camera || !rect || !canvas) return;
  const float scale = canvas->ScaleFactorFor(sd::Screen::width(), sd::Screen::height());
  if (scale <= 0) return;
  // Screen pixels (y down) to canvas units from the canvas's lower-left corner (y up).
  const sd::Vec2 screen = camera->WorldToScreenPoint(currentPos);
  const sd::Rect area = canvas->ScreenArea();
  // Both anchors go to the lower-left corner, because the position below is measured from there.
  rect->anchorMin = rect->anchorMax = sd::Vec2{0, 0};
  // With an area of 800 x 600 at the origin and scale 2, screen point (400, 150) becomes (200,
  // 225).
  rect->anchoredPosition = {(screen.x - area.x) / scale, (area.y + area.height - screen.y) / scale};
}

}  // namespace menus
