// Asset lookup by resource path, loaders per type, and the cache.
#include "platform/core/Resources.h"

#include <map>

namespace sd {

namespace {
// Holds a strong reference to each loaded asset, so it stays alive until ClearCache even when
// nothing else uses it.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  return cache;
}

// Resource paths are relative and stay inside the asset folders.
bool IsSafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::filesystem::path p(path);
  // Compares whole path components: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

// Built on first use, so a loader registered from another file's static initialiser finds a
// constructed map.
std::unordered_map<std::type_index, Resources::AnyLoader>& Resources::Loaders() {
  static std::unordered_map<std::type_index, AnyLoader> loaders;
  return loaders;
}

std::vector<std::filesystem::path>& Resources::Roots() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}

void Resources::SetSearchRoots(std::vector<std::filesystem::path> roots) {
  Roots() = std::move(roots);
  // LoadAny checks the cache first, so assets found under the old roots would otherwise keep being
  // returned.
  ClearCache();
}

std::filesystem::path Resources::Find(const std::string& path,
                                      std::initializer_list<const char*> extensions) {
  if (!IsSafeRelative(path)) return {};
  // Root order outranks extension order: with roots A, B and extensions ".png", ".jpg", A/x.jpg
  // wins over B/x.png.
  for (const auto& root : Roots())
    for (const char* ext : extensions) {
      std::filesystem::path candidate = root / (path + ext);
      // With an error code, a path that can't be examined counts as no match instead of throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  return {};
}

void Resources::ClearCache() {
  Cache().clear();
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path,
                                         std::string& error) {
  auto key = std::make_pair(type, path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto loader = Loaders().find(type);
  std::string err;
  if (loader == Loaders().end()) {
    err = "no loader for the asset type of \"" + path + "\"";
  } else if (!IsSafeRelative(path)) {
    err = "asset path \"" + path + "\" must be relative to the asset folder";
  } else if (auto asset = loader->second(path, err)) {
    // Only successes are cached, so a failed path is tried again on the next load.
    cache[key] = asset;
    return asset;
  } else if (err.empty()) {
    // Covers a loader that returns null without giving a reason.
    err = "asset \"" + path + "\" not found";
  }
  error = err;
  return nullptr;
}

}  // namespace sd
