// Assets by resource path ("sprites/coin", "LevelMap/Final Level/Level Map 1"). Each asset type
// has a loader registered by the module that owns it; loaded assets are cached by type and path.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sd {

class Resources {
 public:
  using AnyLoader =
      std::function<std::shared_ptr<void>(const std::string& path, std::string& error)>;

  template <class T>
  static void RegisterLoader(
      std::function<std::shared_ptr<T>(const std::string& path, std::string& error)> loader) {
    Loaders()[std::type_index(typeid(T))] = [loader](const std::string& p, std::string& e) {
      return std::static_pointer_cast<void>(loader(p, e));
    };
  }

  // The asset, or null with a sentence in error.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path, std::string& error) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path, error));
  }
  // The asset, or null (the reason dropped: for callers that only ask whether it exists).
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    std::string ignored;
    return Load<T>(path, ignored);
  }

  // Asset folders searched in order (the source assets, then cooked build output).
  static void SetSearchRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& searchRoots() { return Roots(); }
  // The first existing file for a resource path with one of the extensions ("" = as given).
  static std::filesystem::path Find(const std::string& path,
                                    std::initializer_list<const char*> extensions);
  static void ClearCache();

 private:
  static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path,
                                       std::string& error);
  static std::unordered_map<std::type_index, AnyLoader>& Loaders();
  static std::vector<std::filesystem::path>& Roots();
};

}  // namespace sd
