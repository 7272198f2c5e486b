// A UI text: a UTF-8 string drawn with a system sans font at a size in canvas units, with colour,
// alignment inside its rectangle, word wrapping and an optional outline that keeps it readable over
// busy backgrounds. The rendered lines are cached as one texture until something changes.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Graphic.h"

namespace sd {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  Text() { raycastTarget = false; }  // labels do not take touches unless asked to

  std::string text;
  float fontSize = 32;  // canvas units
  bool bold = false;
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width (between words where possible)
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2;  // canvas units

  void Draw(const UiDrawContext& ctx) override;

  // Where a caret after the last character goes, from the last drawn frame: the top of the last
  // line in screen pixels and the line height.
  Vec2 endOfTextPosition() const { return endPosition_; }
  float lineHeight() const { return lineHeight_; }

  static void Describe(TypeInfo<Text>& t);

 private:
  struct CacheKey {
    const RenderDevice* device = nullptr;
    std::string text;
    int pixelSize = 0, outlinePixels = 0, wrapWidth = 0;
    bool bold = false;
    int horizontal = 0;
    Color color, outlineColor;
    bool operator==(const CacheKey&) const = default;
  };
  bool Rasterize(const UiDrawContext& ctx, const CacheKey& key);
  CacheKey MakeKey(const UiDrawContext& ctx) const;

  CacheKey cachedKey_;
  std::unique_ptr<Texture> texture_;
  bool cacheValid_ = false;
  int textureWidth_ = 0, textureHeight_ = 0;
  float lastLineEnd_ = 0;  // pixels from the texture's left edge
  int lineCount_ = 0;
  Vec2 endPosition_;
  float lineHeight_ = 0;
};

template <>
struct EnumMembers<Text::Alignment> {
  static constexpr std::pair<const char*, Text::Alignment> list[] = {
      {"UpperLeft", Text::Alignment::UpperLeft},
      {"UpperCenter", Text::Alignment::UpperCenter},
      {"UpperRight", Text::Alignment::UpperRight},
      {"MiddleLeft", Text::Alignment::MiddleLeft},
      {"MiddleCenter", Text::Alignment::MiddleCenter},
      {"MiddleRight", Text::Alignment::MiddleRight},
      {"LowerLeft", Text::Alignment::LowerLeft},
      {"LowerCenter", Text::Alignment::LowerCenter},
      {"LowerRight", Text::Alignment::LowerRight}};
};

}  // namespace sd
