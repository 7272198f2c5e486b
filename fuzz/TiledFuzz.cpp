// Tiled map reading: the input is a map (levels/m.tmj), then (after "----" lines) the files it may
// use: levels/t.tsj, levels/t.tsx, levels/c.tx, levels/c.tj, in that order. A map that reads is
// also converted into its object tree, with the object templates "templates/a" and "templates/b".
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/tiled/TiledFileResolver.h"
#include "platform/tiled/TiledMapConverter.h"
#include "platform/tiled/TiledMapParser.h"

namespace {

const char* const kFiles[] = {"levels/m.tmj", "levels/t.tsj", "levels/t.tsx", "levels/c.tx",
                              "levels/c.tj"};

bool TemplateTypes(const std::string& path, std::vector<std::string>& types, std::string& error) {
  if (path == "templates/a") {
    types = {"SpriteRenderer", "BoxCollider"};
    return true;
  }
  if (path == "templates/b") {
    types = {"PhysicsBody", "CircleCollider", "TileMap"};
    return true;
  }
  error = "template \"" + path + "\" not found";
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto files = sdfuzz::SplitFiles(data, size);
  auto root = sdfuzz::FreshFolder();
  for (size_t i = 0; i < files.size() && i < std::size(kFiles); ++i)
    sdfuzz::WriteFile(root / kFiles[i], files[i]);
  sdfuzz::WriteFile(root / "levels/terrain.png", "");
  sd::TiledFileResolver resolver(root);
  sd::TiledMapParser parser(resolver);
  std::string error;
  auto map = parser.ParseFile(root / kFiles[0], error);
  if (map) sd::TiledMapConverter(*map, &TemplateTypes).Convert(error);
  sdfuzz::Report(error);
  return 0;
}
