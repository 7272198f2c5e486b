// File lookup for Tiled maps, confined to the asset folder.
#include "platform/tiled/TiledFileResolver.h"

namespace sd {

namespace fs = std::filesystem;

namespace {
// weakly_canonical follows links in the part of the path that exists and accepts a missing tail,
// so a file not there yet still gets compared; on an error the path is tidied as text alone.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}
}  // namespace

TiledFileResolver::TiledFileResolver(fs::path assetRoot)
    : root_(Canonical(fs::absolute(assetRoot))) {}

// Compares whole path parts: under a root "/a", the file "/ab/x" gives "../ab/x" and is refused,
// where a plain prefix test would accept it.
bool TiledFileResolver::Inside(const fs::path& file) const {
  fs::path rel = Canonical(file).lexically_relative(root_);
  if (rel.empty()) return false;
  for (const auto& part : rel)
    if (part == "..") return false;
  return true;
}

std::optional<fs::path> TiledFileResolver::Resolve(const fs::path& from, const std::string& written,
                                                   std::string& error) const {
  if (written.empty()) {
    error = "an empty file path";
    return std::nullopt;
  }
  fs::path w(written);
  if (w.is_absolute() || w.has_root_name() || written.find('\\') != std::string::npos) {
    error = "the path \"" + written + "\" must be relative, with forward slashes";
    return std::nullopt;
  }
  // Written paths count from the folder of the naming file, so from must be a file, not a folder.
  fs::path target = (from.parent_path() / w).lexically_normal();
  if (!Inside(target)) {
    error = "the path \"" + written + "\" leaves the asset folder";
    return std::nullopt;
  }
  return target;
}

std::string TiledFileResolver::AssetPath(const fs::path& file) const {
  return Canonical(file).lexically_relative(root_).generic_string();
}

}  // namespace sd
