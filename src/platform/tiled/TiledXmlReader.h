// Reads the editor's XML side files (.tsx tilesets, .tx templates) into the same JSON shape the
// editor writes for .tsj tilesets and .tj templates, so that one reader serves both. Only the
// plain XML Tiled writes is understood: elements, attributes, text, comments, the declaration.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sd {

class TiledXmlReader {
 public:
  // The tileset or template as JSON, or nullopt with a sentence (without the file name).
  static std::optional<nlohmann::json> Read(const std::string& text, std::string& error);

  struct Node {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node> children;
    std::string text;
    const std::string* Attribute(const std::string& key) const;
  };
  // The document's root element, or nullopt with a sentence.
  static std::optional<Node> Parse(const std::string& text, std::string& error);
};

}  // namespace sd
