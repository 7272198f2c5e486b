// Font lookup through fontconfig and the cache of opened fonts.
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace sd {

namespace {
// Takes copies so that they can be lowered in place: "dejavu sans" equals "DejaVu Sans", and
// Resolve then gives no warning.
bool SameFamily(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  };
  lower(a);
  lower(b);
  return a == b;
}

// fontconfig's best font for a pattern (which it completes with its defaults and a sans face as
// the last family), or null; the caller destroys both.
FcPattern* BestMatch(FcConfig* config, FcPattern* pattern) {
  // Added after any family the caller set, so it ranks behind it. Both substitutions must run
  // before FcFontMatch, which expects a completed pattern.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return FcFontMatch(config, pattern, &result);
}

// The path and name strings belong to match, so they are copied out before it is destroyed.
// foundFamily stays as it was when nothing matches.
std::string MatchFile(FcConfig* config, const std::string& family, std::string& foundFamily) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // When the family is missing, fontconfig's substitutes then prefer a sans face.
  FcPattern* match = BestMatch(config, pattern);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
      foundFamily = reinterpret_cast<const char*>(name);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}
}  // namespace

// Loads a configuration of its own on each call, which is slow; Resolve and FallbackFor therefore
// remember the answers.
std::string FindFontWithFontconfig(const std::string& family, std::string& foundFamily) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string file = MatchFile(config, family, foundFamily);
  FcConfigDestroy(config);
  return file;
}

std::string FindFontForCharacter(uint32_t codePoint) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, codePoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPattern* match = BestMatch(config, pattern);
  std::string file;
  // Points into match once filled, so match may be destroyed only after the test below. wanted is
  // different: the pattern holds its own reference, and the one created here is released
  // separately.
  FcCharSet* has = nullptr;
  FcChar8* path = nullptr;
  // fontconfig always names some font: keep it only when it really has the character.
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, codePoint) &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

// Looks nothing up yet: the search waits for the first Get or FallbackFor, so a family or finder
// set before that costs no wasted lookup.
FontLibrary::FontLibrary()
    : finder_(FindFontWithFontconfig), characterFinder_(FindFontForCharacter) {}

// Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
FontLibrary::~FontLibrary() {
  CloseAll();
  if (ttfReady_) TTF_Quit();
}

// Pointers handed out by Get and FallbackFor dangle after this, so callers must ask again. Null
// entries stand for fonts that failed to open.
void FontLibrary::CloseAll() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
}

void FontLibrary::SetFamily(std::string family) {
  family_ = std::move(family);
  // Passes a copy of the current finder, just to use the reset in SetFinder: the new family has to
  // be resolved afresh.
  SetFinder(finder_);
}

void FontLibrary::SetFinder(Finder finder) {
  CloseAll();
  finder_ = finder ? std::move(finder) : Finder(FindFontWithFontconfig);
  // Also clears a remembered failure, so the next Get tries again. ttfReady_ stays set, because
  // SDL_ttf keeps running.
  resolved_ = failed_ = false;
  file_.clear();
  // These entries were decided by comparison with the old file_, so they go with it.
  fallbackFiles_.clear();
}

void FontLibrary::SetCharacterFinder(CharacterFinder finder) {
  CloseAll();
  characterFinder_ = finder ? std::move(finder) : CharacterFinder(FindFontForCharacter);
  fallbackFiles_.clear();
}

// Does its work once and remembers the outcome, so a failure is logged once rather than at every
// text drawn.
bool FontLibrary::Resolve() {
  if (resolved_) return !failed_;
  resolved_ = true;
  // TTF_Init is skipped once it has succeeded, which keeps it paired with the single TTF_Quit in
  // the destructor.
  if (!ttfReady_ && TTF_Init() != 0) {
    failed_ = true;
    Log::Error(std::string("UI: the font library did not start (") + TTF_GetError() +
               "); text is not drawn");
    return false;
  }
  ttfReady_ = true;
  std::string found;
  file_ = finder_(family_, found);
  if (file_.empty()) {
    failed_ = true;
    Log::Error("UI: no font found; text is not drawn");
    return false;
  }
  if (!SameFamily(found, family_))
    Log::Warning("UI: font \"" + family_ + "\" not found, using \"" + found + "\"");
  return true;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outlinePixels) {
  if (!Resolve()) return nullptr;
  return Open(file_, pixelSize, bold, outlinePixels);
}

TTF_Font* FontLibrary::FallbackFor(uint32_t codePoint, int pixelSize, bool bold,
                                   int outlinePixels) {
  if (!Resolve()) return nullptr;
  auto it = fallbackFiles_.find(codePoint);
  if (it == fallbackFiles_.end()) {
    std::string file = characterFinder_(codePoint);
    // Misses are cached as "" too. If the finder names the UI font's own file, that counts as a
    // miss, since that font was already found lacking.
    it = fallbackFiles_.emplace(codePoint, file == file_ ? std::string() : file).first;
  }
  return it->second.empty() ? nullptr : Open(it->second, pixelSize, bold, outlinePixels);
}

TTF_Font* FontLibrary::Open(const std::string& file, int pixelSize, bool bold, int outlinePixels) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_tuple(file, pixelSize, bold, outlinePixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    // One line per size that fails; the font file itself was found, so others may still open.
    Log::Error("UI: cannot open font " + file + ": " + TTF_GetError());
    // Later requests with this key find the null and return without another attempt or log line.
    fonts_[key] = nullptr;
    return nullptr;
  }
  // Style and outline are settings of the opened handle itself, so each combination needs its own
  // handle and is part of the key.
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
  fonts_[key] = font;
  return font;
}

}  // namespace sd
