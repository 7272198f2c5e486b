// Per-test temporary folders.
#include "support/TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>

namespace sdtest {

namespace fs = std::filesystem;

// Makes a uniquely named folder when constructed and deletes it when destroyed, so the files made
// by Write last as long as the object.
TempFolder::TempFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("skydasher-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter++) + "-" + std::to_string(rd()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // A destructor that throws ends the program, so a removal error goes into ec.
  fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(const std::string& relativePath, const std::string& text) const {
  fs::path p = path_ / relativePath;
  fs::create_directories(p.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is in the file before the
  // path is returned.
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

}  // namespace sdtest
