// On-screen controls: when to show them, and how large they grow.
#include "platformer/OnScreenControls.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platformer {

namespace {
// Decides when the touch buttons appear and scales them to a usable physical size. Update waits
// for a touch or the forced flag, then runs KeepTouchSize, which turns the screen's density into a
// wanted growth factor, lets FittingGrowth lower it until the layout fits, and has Apply write it
// to the buttons. The scene's own layout is kept in placements_ and is the base of each later
// sizing.
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kGrowthStep = 0.02f;

// The anchor point stays put while offset and size grow. On an 800 by 600 canvas, anchor (1, 0),
// offset (-100, 80), size 80 by 80 and growth 1.5 give centre (650, 120) and a 120 by 120
// rectangle from (590, 60).
sd::Rect PlacedRect(const OnScreenControls::Placement& p, sd::Vec2 canvas, float growth) {
  const float w = p.size.x * growth, h = p.size.y * growth;
  const float cx = p.anchor.x * canvas.x + p.offset.x * growth;
  const float cy = p.anchor.y * canvas.y + p.offset.y * growth;
  return {cx - w / 2, cy - h / 2, w, h};
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlap(const sd::Rect& a, const sd::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Fits(const std::vector<OnScreenControls::Placement>& placements, sd::Vec2 canvas,
          float keepClearTop, float growth) {
  std::vector<sd::Rect> rects;
  rects.reserve(placements.size());
  for (const auto& p : placements) {
    const sd::Rect r = PlacedRect(p, canvas, growth);
    if (r.x < 0 || r.y < 0 || r.x + r.width > canvas.x || r.y + r.height > canvas.y - keepClearTop)
      return false;
    // Each earlier placement pushed exactly one rectangle, so index i means the same button in
    // both lists.
    for (size_t i = 0; i < rects.size(); ++i)
      if (placements[i].group == p.group && Overlap(rects[i], r)) return false;
    rects.push_back(r);
  }
  return true;
}
}  // namespace

void OnScreenControls::Describe(sd::TypeInfo<OnScreenControls>& t) {
  t.Field("controls", &OnScreenControls::controls)
      .Field("buttons", &OnScreenControls::buttons)
      .Field("keepClearTop", &OnScreenControls::keepClearTop);
}

float OnScreenControls::MinButtonPixels(float dpi) {
  // The floor of 160 also covers a screen that reports a DPI of 0.
  return kMinTouchMillimetres / kMillimetresPerInch * std::max(dpi, 160.0f);
}

float OnScreenControls::FittingGrowth(const std::vector<Placement>& placements, sd::Vec2 canvasSize,
                                      float keepClearTop, float wanted) {
  // Tries the largest factor first: a wanted 1.05 tests 1.05, 1.03 and 1.01, then falls back to 1
  // untested.
  for (float growth = wanted; growth > 1; growth -= kGrowthStep)
    if (Fits(placements, canvasSize, keepClearTop, growth)) return growth;
  return 1;
}

void OnScreenControls::Start() {
  if (controls) controls->SetActive(forced || sd::Input::touchScreenUsed());
}

void OnScreenControls::Update() {
  if (!controls) return;
  if (!controls->activeSelf()) {
    if (!forced && !sd::Input::touchScreenUsed()) return;
    controls->SetActive(true);
  }
  KeepTouchSize();
}

void OnScreenControls::KeepTouchSize() {
  const sd::Canvas* canvas = GetComponentInParent<sd::Canvas>();
  if (!canvas) return;
  const sd::Rect area = canvas->ScreenArea();
  const float scale =
      canvas->ScaleFactorFor(static_cast<int>(area.width), static_cast<int>(area.height));
  if (scale <= 0) return;
  const sd::Vec2 size{area.width / scale, area.height / scale};
  const float dpi = sd::Screen::dpi();
  // Sized again only when the screen or its density changes.
  if (size == sizedFor_ && scale == sizedScale_ && dpi == sizedDpi_) return;
  sizedFor_ = size;
  sizedScale_ = scale;
  sizedDpi_ = dpi;
  // Taken once, before Apply first moves anything; a later copy would include earlier growth. A
  // missing button gets an empty placement so that indexes keep matching buttons.
  if (placements_.empty())
    for (const auto& button : buttons)
      placements_.push_back(button ? Placement{button->anchorMin, button->anchoredPosition,
                                               button->sizeDelta, button->transform().parent()}
                                   : Placement{});
  float smallest = 0;
  std::vector<Placement> placed;
  for (const auto& p : placements_) {
    if (p.group == nullptr) continue;
    const float side = std::min(p.size.x, p.size.y) * scale;
    if (side > 0) smallest = smallest > 0 ? std::min(smallest, side) : side;
    placed.push_back(p);
  }
  if (smallest <= 0) return;
  // For example, an 80-unit button at scale 0.5 shows 40 px; at 160 DPI it needs about 56.7 px, so
  // the factor is about 1.42.
  const float wanted = std::max(1.0f, MinButtonPixels(dpi) / smallest);
  Apply(FittingGrowth(placed, size, keepClearTop, wanted));
}

void OnScreenControls::Apply(float growth) {
  for (size_t i = 0; i < buttons.size() && i < placements_.size(); ++i) {
    if (!buttons[i] || placements_[i].group == nullptr) continue;
    buttons[i]->anchoredPosition = placements_[i].offset * growth;
    buttons[i]->transform().SetLocalScale({growth, growth, 1});
  }
}

}  // namespace platformer
