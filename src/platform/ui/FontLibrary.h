// Private to the UI module (tests use its settings). Finds the UI font through fontconfig (a Debian
// font package, never a file of the repo) and keeps one opened TTF font per pixel size, weight and
// outline width. A missing family falls back to whatever sans font fontconfig offers, with a
// warning; with no font at all, Get returns null and one error line is written.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

// SDL2_ttf's font handle, declared as SDL_ttf.h does, so that tests can reach the library's
// settings without the SDL_ttf headers.
typedef struct _TTF_Font TTF_Font;  // NOLINT: must match SDL_ttf's own declaration

namespace sd {

class FontLibrary {
 public:
  // Returns the font file for a family ("" when none), and the family actually found.
  using Finder = std::function<std::string(const std::string& family, std::string& foundFamily)>;

  static FontLibrary& Instance();
  ~FontLibrary();

  // The font for drawing, or null when no font could be found or opened.
  TTF_Font* Get(int pixelSize, bool bold, int outlinePixels);

  void SetFamily(std::string family);
  // Replaces the fontconfig lookup (tests) and forgets every opened font; null restores it.
  void SetFinder(Finder finder);

 private:
  FontLibrary();
  bool Resolve();
  void CloseAll();

  std::string family_ = "DejaVu Sans";
  Finder finder_;
  std::string file_;
  bool resolved_ = false;
  bool failed_ = false;
  bool ttfReady_ = false;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};

// fontconfig's best match for a family, or "" when fontconfig knows no font at all.
std::string FindFontWithFontconfig(const std::string& family, std::string& foundFamily);

}  // namespace sd
