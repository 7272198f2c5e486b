// Shared by the harnesses: one fuzz input read as several files or as a stream of typed values,
// and a scratch folder in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace sdfuzz {

// The input split at every line "----" (the separator line itself is dropped): the first part is
// the main file, the others are the files it may refer to.
std::vector<std::string> SplitFiles(const uint8_t* data, size_t size);

// Typed values taken from the front of an input; once it runs out, zeros and empty texts.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte();
  int64_t Int64();
  int32_t Int32() { return static_cast<int32_t>(Int64()); }
  double Double();  // any bit pattern: infinities, NaNs and subnormals included
  float Float();
  // A text of up to `most` bytes, its length taken from the input.
  std::string Text(size_t most);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A folder of this process under /dev/shm (or the temporary folder), emptied on every call.
std::filesystem::path FreshFolder();

void WriteFile(const std::filesystem::path& file, const std::string& text);

// With SKYDASHER_FUZZ_VERBOSE set, writes why an input was refused to stderr (to check that a seed
// gets as far as it should).
void Report(const std::string& error);

}  // namespace sdfuzz
