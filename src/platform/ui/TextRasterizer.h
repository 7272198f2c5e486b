// Private to the UI module. Turns a UTF-8 string into an RGBA picture of its lines: word wrapping
// at a width, per-line horizontal alignment and an outline drawn under the glyphs.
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
  int wrapWidth = 0;   // pixels; 0: no wrapping
  int horizontal = 0;  // 0 left, 1 centre, 2 right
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
};

}  // namespace sd
