// Private to the UI module (tests use its settings). Finds the UI font through fontconfig (a Debian
// font package, never a file of the repo) and keeps one opened TTF font per file, pixel size,
// weight and outline width. A missing family falls back to whatever sans font fontconfig offers,
// with a warning; with no font at all, Get returns null and one error line is written. A character
// the UI font lacks (an emoji, another script) is drawn with the font fontconfig names for it
// (Debian's Noto fonts), so that names show as typed instead of as empty boxes.
#pragma once

#include <cstdint>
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
  // Returns a font file that has a character ("" when none).
  using CharacterFinder = std::function<std::string(uint32_t codePoint)>;

  static FontLibrary& Instance();
  ~FontLibrary();

  // The font for drawing, or null when no font could be found or opened.
  TTF_Font* Get(int pixelSize, bool bold, int outlinePixels);
  // A font that has the character when the UI font does not, or null.
  TTF_Font* FallbackFor(uint32_t codePoint, int pixelSize, bool bold, int outlinePixels);

  void SetFamily(std::string family);
  // Replaces the fontconfig lookup (tests) and forgets every opened font; null restores it.
  void SetFinder(Finder finder);
  void SetCharacterFinder(CharacterFinder finder);

 private:
  FontLibrary();
  bool Resolve();
  void CloseAll();
  TTF_Font* Open(const std::string& file, int pixelSize, bool bold, int outlinePixels);

  std::string family_ = "DejaVu Sans";
  Finder finder_;
  CharacterFinder characterFinder_;
  std::map<uint32_t, std::string> fallbackFiles_;  // "" : no font has it
  std::string file_;
  bool resolved_ = false;
  bool failed_ = false;
  bool ttfReady_ = false;
  std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> fonts_;
};

// fontconfig's best match for a family, or "" when fontconfig knows no font at all.
std::string FindFontWithFontconfig(const std::string& family, std::string& foundFamily);
// fontconfig's best font file that covers a character, or "".
std::string FindFontForCharacter(uint32_t codePoint);

}  // namespace sd
