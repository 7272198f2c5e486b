// Text to RGBA: line breaking with measured widths, SDL2_ttf glyph rendering, outline underlay.
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ui/FontLibrary.h"

namespace sd {

namespace {

int Measure(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence that starts with c (1 for stray bytes).
size_t CodePointLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

std::vector<std::string> SplitOn(const std::string& s, char separator) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Appends a word too long for one line, cut between characters.
void BreakLongWord(TTF_Font* font, const std::string& word, int width, std::string& line,
                   std::vector<std::string>& out) {
  for (size_t i = 0; i < word.size();) {
    size_t n = std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = line + word.substr(i, n);
    if (!line.empty() && Measure(font, next) > width) {
      out.push_back(line);
      line = word.substr(i, n);
    } else {
      line = next;
    }
    i += n;
  }
}

void WrapParagraph(TTF_Font* font, const std::string& paragraph, int width,
                   std::vector<std::string>& out) {
  std::string line;
  for (const std::string& word : SplitOn(paragraph, ' ')) {
    std::string candidate = line.empty() ? word : line + " " + word;
    if (Measure(font, candidate) <= width) {
      line = candidate;
      continue;
    }
    if (!line.empty()) out.push_back(line);
    line.clear();
    BreakLongWord(font, word, width, line, out);
  }
  out.push_back(line);
}

std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitOn(text, '\n')) {
    if (width <= 0)
      lines.push_back(paragraph);
    else
      WrapParagraph(font, paragraph, width, lines);
  }
  return lines;
}

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Draws a white-on-transparent glyph surface tinted with colour over the buffer ("over" blend).
void Composite(SDL_Surface* glyphs, const Color& color, int atX, int atY, RasterizedText& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    int dy = atY + y;
    if (dy < 0 || dy >= out.height) continue;
    for (int x = 0; x < rgba->w; ++x) {
      int dx = atX + x;
      if (dx < 0 || dx >= out.width) continue;
      float a = src[y * rgba->pitch + x * 4 + 3] / 255.0f * color.a;
      if (a <= 0) continue;
      uint8_t* d = &out.rgba[(static_cast<size_t>(dy) * out.width + dx) * 4];
      float da = d[3] / 255.0f;
      float oa = a + da * (1 - a);
      auto blend = [&](uint8_t dc, float sc) {
        return ToByte((sc * a + dc / 255.0f * da * (1 - a)) / oa);
      };
      d[0] = blend(d[0], color.r);
      d[1] = blend(d[1], color.g);
      d[2] = blend(d[2], color.b);
      d[3] = ToByte(oa);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

void RenderLine(TTF_Font* font, const std::string& line, const Color& color, int x, int y,
                RasterizedText& out) {
  if (line.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  Composite(s, color, x, y, out);
  SDL_FreeSurface(s);
}

}  // namespace

bool TextRasterizer::Rasterize(const std::string& utf8, const TextStyle& style,
                               RasterizedText& out) {
  out = {};
  TTF_Font* font = FontLibrary::Instance().Get(style.pixelSize, style.bold, 0);
  if (!font) return false;
  int o = std::max(style.outlinePixels, 0);
  TTF_Font* outlineFont =
      o > 0 ? FontLibrary::Instance().Get(style.pixelSize, style.bold, o) : nullptr;
  if (!outlineFont) o = 0;

  int wrapWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth - 2 * o, 1) : 0;
  std::vector<std::string> lines = WrapLines(font, utf8, wrapWidth);
  std::vector<int> widths;
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, widths.emplace_back(Measure(font, l)));
  out.lineHeight = TTF_FontLineSkip(font);
  out.lineCount = static_cast<int>(lines.size());
  // Lines align inside the widest one; the Text places this box inside its rectangle.
  int boxWidth = widest;
  out.width = boxWidth + 2 * o;
  out.height = out.lineHeight * out.lineCount + 2 * o;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

  for (size_t i = 0; i < lines.size(); ++i) {
    int x = o + (boxWidth - widths[i]) * style.horizontal / 2;
    int y = o + static_cast<int>(i) * out.lineHeight;
    if (outlineFont) RenderLine(outlineFont, lines[i], style.outlineColor, x - o, y - o, out);
    RenderLine(font, lines[i], style.color, x, y, out);
    out.lastLineEnd = static_cast<float>(x + widths[i]);
  }
  return true;
}

}  // namespace sd
