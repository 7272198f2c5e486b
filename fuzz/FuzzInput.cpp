// Fuzz input helpers.
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace sdfuzz {

std::vector<std::string> SplitFiles(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  const std::string separator = "\n----\n";
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos;) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::filesystem::path FreshFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  auto folder = base / ("skydasher-fuzz-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file, std::ios::binary) << text;
}

void Report(const std::string& error) {
  static const bool verbose = std::getenv("SKYDASHER_FUZZ_VERBOSE") != nullptr;
  if (verbose && !error.empty()) std::fprintf(stderr, "refused: %s\n", error.c_str());
}

}  // namespace sdfuzz
