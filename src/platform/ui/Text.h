// A UI text: a UTF-8 string drawn with a system sans font at a size in canvas units, with colour,
// alignment inside its rectangle, word wrapping and an optional outline that keeps it readable over
// busy backgrounds. A one-line text can instead be cut with an ellipsis at its rectangle's width
// (names in a table), or scroll sideways to keep one position in view (a text field's caret). The
// rendered lines are cached as one texture until something changes.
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
  bool ellipsis = false;   // without wrap: cut what does not fit and end with "…"

  void Draw(const UiDrawContext& ctx) override;

  // A one-line text scrolls so that the position before this byte of `text` stays inside the
  // rectangle, and is cut at the rectangle's sides; -1 draws it whole again.
  void KeepInView(int byteIndex) { keepInView_ = byteIndex; }
  // Where a caret goes, from the last drawn frame: before the byte given to KeepInView, or after
  // the last character; the top of its line in screen pixels, and the line height.
  Vec2 caretPosition() const { return caretPosition_; }
  float lineHeight() const { return lineHeight_; }
  // The byte offset of the character boundary nearest a screen x on the first line (last drawn
  // frame); 0 before anything was drawn.
  size_t IndexAtScreenX(float screenX) const;

  static void Describe(TypeInfo<Text>& t);

 private:
  struct CacheKey {
    const RenderDevice* device = nullptr;
    std::string text;
    int pixelSize = 0, outlinePixels = 0, wrapWidth = 0;
    bool bold = false;
    int horizontal = 0;
    int ellipsisWidth = 0;
    Color color, outlineColor;
    bool operator==(const CacheKey&) const = default;
  };
  bool Rasterize(const UiDrawContext& ctx, const CacheKey& key);
  CacheKey MakeKey(const UiDrawContext& ctx) const;
  // Pixels from the line start to before byte `index` of the first line.
  float PrefixWidth(size_t index) const;
  // Moves scroll_ so that the kept position lies inside a view of `width` pixels.
  void FollowKeptPosition(float width);

  CacheKey cachedKey_;
  std::unique_ptr<Texture> texture_;
  bool cacheValid_ = false;
  int textureWidth_ = 0, textureHeight_ = 0;
  float lastLineEnd_ = 0;  // pixels from the texture's left edge
  int lineCount_ = 0;
  Vec2 caretPosition_;
  float lineHeight_ = 0;
  int keepInView_ = -1;
  float scroll_ = 0;      // pixels of the line hidden on the left
  float drawnLineX_ = 0;  // screen x of the line start, last frame (before scrolling)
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
