// A UI picture: a sprite (or a plain colour when there is none) stretched over its rectangle, with
// a fill amount that shows only part of it, horizontally, vertically or as a clock-like sweep
// (cooldown buttons, progress bars). A sprite with a border (panels, buttons, fields) is drawn in
// nine parts: its corners keep their own size and only the edges and the middle stretch, so that
// rounded shapes keep smooth corners at any size.
#pragma once

#include <memory>

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace sd {

class Texture;

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any.
  enum class FillOrigin { Bottom, Right, Top, Left };

  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  float fillAmount = 1;       // 0..1 of the picture shown
  bool fillClockwise = true;  // sweep direction of Radial360
  bool sliced = true;         // false: stretch even a sprite with a border as one picture
  float sliceScale = 100;     // canvas units per world unit of the sprite's size, for the corners

  void Draw(const UiDrawContext& ctx) override;

  static void Describe(TypeInfo<Image>& t);

 private:
  void DrawHorizontalOrVertical(const UiDrawContext& ctx, const Color& c, float amount);
  void DrawRadial(const UiDrawContext& ctx, const Color& c, float amount);
  void DrawPart(const UiDrawContext& ctx, const Rect& part, const Color& c);
  void DrawSliced(const UiDrawContext& ctx, const Color& c);
  void DrawRegion(const UiDrawContext& ctx, const Rect& dest, const Rect& source, const Color& c);
};

template <>
struct EnumMembers<Image::FillMethod> {
  static constexpr std::pair<const char*, Image::FillMethod> list[] = {
      {"None", Image::FillMethod::None},
      {"Horizontal", Image::FillMethod::Horizontal},
      {"Vertical", Image::FillMethod::Vertical},
      {"Radial360", Image::FillMethod::Radial360}};
};
template <>
struct EnumMembers<Image::FillOrigin> {
  static constexpr std::pair<const char*, Image::FillOrigin> list[] = {
      {"Bottom", Image::FillOrigin::Bottom},
      {"Right", Image::FillOrigin::Right},
      {"Top", Image::FillOrigin::Top},
      {"Left", Image::FillOrigin::Left}};
};

}  // namespace sd
