// Private to the UI module. Turns a UTF-8 string into an RGBA picture of its lines: word wrapping
// at a width or one line cut with an ellipsis, per-line horizontal alignment, an outline drawn
// under the glyphs, and characters the UI font lacks drawn from a fallback font at the line's
// height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sd {

struct TextStyle {
  int pixelSize = 16;
  bool bold = false;
  int outlinePixels = 0;
  int wrapWidth = 0;      // pixels; 0: no wrapping
  int horizontal = 0;     // 0 left, 1 centre, 2 right
  int ellipsisWidth = 0;  // pixels; > 0: each line longer than this is cut and ends with "…"
  Color color = Color::White();
  Color outlineColor = Color::Black();
};

struct RasterizedText {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  int lineHeight = 0;
  int lineCount = 0;
  float lastLineEnd = 0;  // pixels from the left edge to the end of the last line
};

class TextRasterizer {
 public:
  // False when there is no font to draw with (already reported by the font library).
  static bool Rasterize(const std::string& utf8, const TextStyle& style, RasterizedText& out);
  // Width in pixels of one line as Rasterize would draw it (0 without a font).
  static int MeasureWidth(const std::string& utf8, int pixelSize, bool bold);
};

}  // namespace sd
