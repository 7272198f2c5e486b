// Shared by the harnesses: one fuzz input read as several files, and a scratch folder in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdfuzz {

// The input split at every line "----" (the separator line itself is dropped): the first part is
// the main file, the others are the files it may refer to.
std::vector<std::string> SplitFiles(const uint8_t* data, size_t size);

// A folder of this process under /dev/shm (or the temporary folder), emptied on every call.
std::filesystem::path FreshFolder();

void WriteFile(const std::filesystem::path& file, const std::string& text);

// With SKYDASHER_FUZZ_VERBOSE set, writes why an input was refused to stderr (to check that a seed
// gets as far as it should).
void Report(const std::string& error);

}  // namespace sdfuzz
