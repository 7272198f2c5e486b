// Test helpers for Tiled maps: a temporary asset folder, fixture copies, and running the real
// Tiled editor (headless) to convert between .tmx and .tmj.
#pragma once

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace sdtest {

class TiledTestFolder {
 public:
  TiledTestFolder() = default;
  TiledTestFolder(const TiledTestFolder&) = delete;
  TiledTestFolder& operator=(const TiledTestFolder&) = delete;

  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path Write(const std::string& relativePath, const std::string& text) const;
  // Copies tests/data/tiled into the folder.
  void CopyFixtures() const;

  // The editor's binary, or empty when it is not installed.
  static std::string EditorBinary();
  // Runs "tiled --export-map <format> in out" without a display; true when it succeeded.
  static bool EditorExport(const std::string& format, const std::filesystem::path& in,
                           const std::filesystem::path& out, std::string& output);
  // The same for "tiled --export-tileset <format> in out".
  static bool EditorExportTileset(const std::string& format, const std::filesystem::path& in,
                                  const std::filesystem::path& out, std::string& output);

 private:
  TempFolder folder_{"tiled"};
};

}  // namespace sdtest
