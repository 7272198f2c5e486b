// The user data folder.
#include "platform/app/DataFolder.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace sd {

// Turns the given option, or failing that SDL's per-user folder, into a directory that exists on
// disk, and reports failure by an empty path.
std::filesystem::path ResolveDataFolder(const std::string& dataDirOption,
                                        const std::string& folderName) {
  std::filesystem::path dir = dataDirOption;
  if (dir.empty() && !folderName.empty()) {
    if (char* pref = SDL_GetPrefPath(folderName.c_str(), folderName.c_str())) {
      dir = pref;
      // SDL allocated this string, so it goes back through SDL_free, after the path has taken its
      // own copy.
      SDL_free(pref);
    }
  }
  if (dir.empty()) {
    Log::Error("APP: no user data folder; settings last for this run only");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("APP: cannot create data folder " + dir.string() + ": " + ec.message());
    return {};
  }
  return dir;
}

}  // namespace sd
