// Text to RGBA: line breaking with measured widths, SDL2_ttf glyph rendering by runs of one font,
// fallback fonts scaled to the line, outline underlay.
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"

namespace sd {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// The fonts one text is drawn with: the UI font, and per character a fallback when it lacks one.
struct FontSet {
  TTF_Font* main = nullptr;
  int pixelSize = 16;
  bool bold = false;
  int outline = 0;
};

// A stretch of a line drawn with one font.
struct Run {
  TTF_Font* font;
  std::string text;
};

// Byte length of the UTF-8 sequence that starts with c (1 for stray bytes).
size_t CodePointLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

uint32_t DecodeAt(const std::string& s, size_t i, size_t n) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (n) {
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    default:
      return b(0);
  }
}

TTF_Font* FontFor(const FontSet& fonts, uint32_t codePoint, int outline) {
  TTF_Font* main =
      outline > 0 ? FontLibrary::Instance().Get(fonts.pixelSize, fonts.bold, outline) : fonts.main;
  if (!main || codePoint < 0x80 || TTF_GlyphIsProvided32(fonts.main, codePoint)) return main;
  // Joiners and variation selectors belong to the character before them.
  if (codePoint == 0x200D || (codePoint >= 0xFE00 && codePoint <= 0xFE0F)) return nullptr;
  TTF_Font* other =
      FontLibrary::Instance().FallbackFor(codePoint, fonts.pixelSize, fonts.bold, outline);
  return other ? other : main;
}

std::vector<Run> Runs(const FontSet& fonts, const std::string& s, int outline = 0) {
  std::vector<Run> runs;
  for (size_t i = 0; i < s.size();) {
    size_t n = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
    TTF_Font* font = FontFor(fonts, DecodeAt(s, i, n), outline);
    if (font && (runs.empty() || runs.back().font != font))
      runs.push_back({font, s.substr(i, n)});
    else if (!runs.empty())
      runs.back().text.append(s, i, n);
    i += n;
  }
  return runs;
}

// A fallback font taller than the line (a bitmap emoji font has one fixed size) is scaled down.
float ScaleOf(const FontSet& fonts, TTF_Font* font) {
  if (font == fonts.main) return 1;
  int want = TTF_FontHeight(fonts.main), have = TTF_FontHeight(font);
  return have > want && have > 0 ? static_cast<float>(want) / have : 1.0f;
}

int MeasureRun(const FontSet& fonts, const Run& run) {
  int w = 0, h = 0;
  if (run.text.empty() || TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) return 0;
  return static_cast<int>(std::lround(w * ScaleOf(fonts, run.font)));
}

int Measure(const FontSet& fonts, const std::string& s) {
  int w = 0;
  for (const Run& run : Runs(fonts, s)) w += MeasureRun(fonts, run);
  return w;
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
void BreakLongWord(const FontSet& fonts, const std::string& word, int width, std::string& line,
                   std::vector<std::string>& out) {
  for (size_t i = 0; i < word.size();) {
    size_t n = std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = line + word.substr(i, n);
    if (!line.empty() && Measure(fonts, next) > width) {
      out.push_back(line);
      line = word.substr(i, n);
    } else {
      line = next;
    }
    i += n;
  }
}

void WrapParagraph(const FontSet& fonts, const std::string& paragraph, int width,
                   std::vector<std::string>& out) {
  std::string line;
  for (const std::string& word : SplitOn(paragraph, ' ')) {
    std::string candidate = line.empty() ? word : line + " " + word;
    if (Measure(fonts, candidate) <= width) {
      line = candidate;
      continue;
    }
    if (!line.empty()) out.push_back(line);
    line.clear();
    BreakLongWord(fonts, word, width, line, out);
  }
  out.push_back(line);
}

// The longest start of the line that fits with "…" after it (the whole line when it fits).
std::string CutWithEllipsis(const FontSet& fonts, const std::string& line, int width) {
  if (Measure(fonts, line) <= width) return line;
  std::string kept;
  int room = width - Measure(fonts, kEllipsis);
  for (size_t i = 0; i < line.size();) {
    size_t n = std::min(CodePointLength(static_cast<unsigned char>(line[i])), line.size() - i);
    std::string next = kept + line.substr(i, n);
    if (Measure(fonts, next) > room) break;
    kept = next;
    i += n;
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept + kEllipsis;
}

std::vector<std::string> LayOutLines(const FontSet& fonts, const std::string& text,
                                     const TextStyle& style, int wrapWidth, int o) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitOn(text, '\n')) {
    if (wrapWidth > 0)
      WrapParagraph(fonts, paragraph, wrapWidth, lines);
    else if (style.ellipsisWidth > 0)
      lines.push_back(CutWithEllipsis(fonts, paragraph, std::max(style.ellipsisWidth - 2 * o, 1)));
    else
      lines.push_back(paragraph);
  }
  return lines;
}

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool HasColour(const SDL_Surface* rgba) {
  const auto* p = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* q = &p[y * rgba->pitch + x * 4];
      if (q[3] > 0 && (std::abs(q[0] - q[1]) > 8 || std::abs(q[1] - q[2]) > 8)) return true;
    }
  return false;
}

// Draws a glyph surface over the buffer ("over" blend), tinted with colour (white glyphs take the
// colour, colour glyphs keep theirs), shrunk by `scale` with a box filter and centred on the line.
void Composite(SDL_Surface* glyphs, const Color& color, int atX, int atY, float scale,
               int lineHeight, RasterizedText& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // A colour glyph (an emoji) keeps its own colours; only the text's opacity applies to it.
  Color tint = HasColour(rgba) ? Color{1, 1, 1, color.a} : color;
  int w = std::max(1, static_cast<int>(std::lround(rgba->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(rgba->h * scale)));
  int top = atY + (scale < 1 ? (lineHeight - h) / 2 : 0);
  float step = 1 / scale;
  for (int y = 0; y < h; ++y) {
    int dy = top + y;
    if (dy < 0 || dy >= out.height) continue;
    for (int x = 0; x < w; ++x) {
      int dx = atX + x;
      if (dx < 0 || dx >= out.width) continue;
      // Average of the source pixels under this one, colour weighted by coverage.
      float sum[4] = {0, 0, 0, 0};
      int count = 0;
      int y0 = static_cast<int>(y * step), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step));
      int x0 = static_cast<int>(x * step), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step));
      for (int sy = y0; sy < std::min(y1, rgba->h); ++sy)
        for (int sx = x0; sx < std::min(x1, rgba->w); ++sx, ++count) {
          const uint8_t* p = &src[sy * rgba->pitch + sx * 4];
          float pa = p[3] / 255.0f;
          for (int k = 0; k < 3; ++k) sum[k] += p[k] / 255.0f * pa;
          sum[3] += pa;
        }
      if (count == 0 || sum[3] <= 0) continue;
      float a = sum[3] / count * tint.a;
      float sc[3] = {sum[0] / sum[3] * tint.r, sum[1] / sum[3] * tint.g, sum[2] / sum[3] * tint.b};
      uint8_t* d = &out.rgba[(static_cast<size_t>(dy) * out.width + dx) * 4];
      float da = d[3] / 255.0f;
      float oa = a + da * (1 - a);
      for (int k = 0; k < 3; ++k) d[k] = ToByte((sc[k] * a + d[k] / 255.0f * da * (1 - a)) / oa);
      d[3] = ToByte(oa);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

void RenderLine(const FontSet& fonts, const std::string& line, const Color& color, int x, int y,
                int outline, int lineHeight, RasterizedText& out) {
  for (const Run& run : Runs(fonts, line, outline)) {
    float scale = ScaleOf(fonts, run.font);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
      x += MeasureRun(fonts, run);
      continue;
    }
    Composite(s, color, x, y, scale, lineHeight, out);
    x += static_cast<int>(std::lround(s->w * scale)) - 2 * outline;
    SDL_FreeSurface(s);
  }
}

}  // namespace

int TextRasterizer::MeasureWidth(const std::string& utf8, int pixelSize, bool bold) {
  FontSet fonts{FontLibrary::Instance().Get(pixelSize, bold, 0), pixelSize, bold, 0};
  return fonts.main ? Measure(fonts, utf8) : 0;
}

bool TextRasterizer::Rasterize(const std::string& utf8, const TextStyle& style,
                               RasterizedText& out) {
  out = {};
  FontSet fonts{FontLibrary::Instance().Get(style.pixelSize, style.bold, 0), style.pixelSize,
                style.bold, 0};
  if (!fonts.main) return false;
  int o = std::max(style.outlinePixels, 0);
  if (o > 0 && !FontLibrary::Instance().Get(style.pixelSize, style.bold, o)) o = 0;

  int wrapWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth - 2 * o, 1) : 0;
  std::vector<std::string> lines = LayOutLines(fonts, utf8, style, wrapWidth, o);
  std::vector<int> widths;
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, widths.emplace_back(Measure(fonts, l)));
  out.lineHeight = TTF_FontLineSkip(fonts.main);
  out.lineCount = static_cast<int>(lines.size());
  // Lines align inside the widest one; the Text places this box inside its rectangle.
  int boxWidth = widest;
  out.width = boxWidth + 2 * o;
  out.height = out.lineHeight * out.lineCount + 2 * o;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

  for (size_t i = 0; i < lines.size(); ++i) {
    int x = o + (boxWidth - widths[i]) * style.horizontal / 2;
    int y = o + static_cast<int>(i) * out.lineHeight;
    if (o > 0)
      RenderLine(fonts, lines[i], style.outlineColor, x - o, y - o, o, out.lineHeight, out);
    RenderLine(fonts, lines[i], style.color, x, y, 0, out.lineHeight, out);
    out.lastLineEnd = static_cast<float>(x + widths[i]);
  }
  return true;
}

}  // namespace sd
