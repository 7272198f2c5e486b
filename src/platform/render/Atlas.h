// The cooked atlas index: which page and region holds each sprite. Written by the
// skydasher-atlas tool into <cooked>/atlases/atlas.json beside the PNG pages.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

namespace sd {

class Atlas {
 public:
  struct Entry {
    int page = 0;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    bool opaque = false;  // no transparent texel in the region
    SpriteBorder border;
  };

  // Reads an index; page files are resolved relative to pageDir. Null with a sentence on error.
  static std::shared_ptr<Atlas> Parse(const std::string& jsonText, const std::string& pageDir,
                                      std::string& error);
  // The index found under the resource roots (cached; reloaded when the file found changes).
  // Null when there is none or it is broken (logged once).
  static std::shared_ptr<Atlas> Current();

  const Entry* Find(const std::string& spriteName) const;
  // The sprite of that name with its variants at the other cooked densities, their pages read
  // on first use; null with a sentence on error.
  std::shared_ptr<Sprite> MakeSprite(const std::string& spriteName, std::string& error);
  size_t spriteCount() const { return base_.entries.size(); }

 private:
  // One cooking of the sprites: the plain one, or one at a density of the reference screen.
  struct Cooking {
    float density = 0;
    float pixelsPerUnit = 0;  // of every sprite in a density cooking
    std::vector<std::string> pageFiles;
    std::vector<std::shared_ptr<AtlasPage>> pages;  // read lazily
    std::unordered_map<std::string, Entry> entries;
  };
  static bool ReadCooking(const nlohmann::json& j, Cooking& out, std::string& error);
  std::shared_ptr<AtlasPage> PageOf(Cooking& cooking, const Entry& e, const std::string& name,
                                    std::string& error);

  std::string pageDir_;
  Cooking base_;
  std::vector<Cooking> densities_;
};

}  // namespace sd
