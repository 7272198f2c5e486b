// Finds the files a Tiled map names (tilesets, templates, images, file properties). Tiled writes
// them relative to the file that names them; every one must stay inside the asset folder, so a
// map can never make the game read elsewhere on the device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sd {

class TiledFileResolver {
 public:
  explicit TiledFileResolver(std::filesystem::path assetRoot);

  const std::filesystem::path& assetRoot() const { return root_; }

  // The file `written` names as seen from the file `from` (an absolute path under the root), or
  // nullopt with a sentence when it is absolute or leaves the asset folder.
  std::optional<std::filesystem::path> Resolve(const std::filesystem::path& from,
                                               const std::string& written,
                                               std::string& error) const;
  // The path of a file under the root relative to it, with forward slashes ("levels/a.tmj").
  std::string AssetPath(const std::filesystem::path& file) const;
  // True when file lies inside the asset folder (symbolic links followed).
  bool Inside(const std::filesystem::path& file) const;

 private:
  std::filesystem::path root_;
};

}  // namespace sd
