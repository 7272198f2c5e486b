// Fuzz input helpers.
#include "FuzzInput.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace sdfuzz {

// Returns one part more than there are separators, so even an empty input gives one empty part and
// callers may take the first without checking. "a\n----\nb" gives "a" and "b". A separator needs a
// newline on both sides, so "----" at the very start of the input stays text.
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

// Past the end it returns 0 and leaves the position where it is.
uint8_t FuzzBytes::Byte() {
  return at_ < size_ ? data_[at_++] : 0;
}

int64_t FuzzBytes::Int64() {
  uint64_t v = 0;
  // The first byte read ends up highest: an input of just 01 02 gives 0x0102000000000000.
  for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
  return static_cast<int64_t>(v);
}

double FuzzBytes::Double() {
  int64_t bits = Int64();
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

float FuzzBytes::Float() {
  // Eight bytes are used up, but the value comes from the last four of them.
  auto bits = static_cast<uint32_t>(Int64());
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::string FuzzBytes::Text(size_t most) {
  size_t n = std::min<size_t>(Byte() % (most + 1), size_ - at_);
  std::string text(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return text;
}

std::filesystem::path FreshFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  // Never destroyed, so that the handler below can still read it when the process ends.
  static const auto* folder =
      new std::filesystem::path(base / ("skydasher-fuzz-" + std::to_string(getpid())));
  // A static initializer, so the handler is registered once however often the folder is emptied.
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code e;
             std::filesystem::remove_all(*folder, e);
           }) == 0;
  }();
  (void)removedAtExit;
  std::filesystem::remove_all(*folder, ec);
  std::filesystem::create_directories(*folder, ec);
  return *folder;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary stream closes at the end of this statement, so a caller can read the file back
  // at once.
  std::ofstream(file, std::ios::binary) << text;
}

void Report(const std::string& error) {
  static const bool verbose = std::getenv("SKYDASHER_FUZZ_VERBOSE") != nullptr;
  if (verbose && !error.empty()) std::fprintf(stderr, "refused: %s\n", error.c_str());
}

}  // namespace sdfuzz
