// Which version of each content file (scene, level map) this process has loaded: a hash of the
// file's bytes by its asset path. Loaders note what they read; input recordings keep the hashes
// so that a replay can tell it is playing on other content. Safe to note from loading threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

struct ContentVersion {
  std::string name;  // asset path ("levels/Level Map 1.tmj")
  std::string hash;  // 16 hex digits
};

class ContentVersions {
 public:
  // Notes a file by its asset path (its path under the first resource root that holds it).
  static void NoteFile(const std::string& file, std::string_view bytes);
  // The same, reading the file (a file that cannot be read is not noted).
  static void NoteFile(const std::string& file);
  // Every note so far, in the order made; a file read again appears again.
  static std::vector<ContentVersion> Since(size_t first);
  static size_t count();
  static std::string Hash(std::string_view bytes);
};

}  // namespace sd
