// A folder of its own for the files one test writes: a fresh name under the system's temporary
// folder (process id, a counter and random bits, so concurrent runs never share it), removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace sdtest {

class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes text to a file inside (folders made as needed); returns its path.
  std::filesystem::path Write(const std::string& relativePath, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace sdtest
