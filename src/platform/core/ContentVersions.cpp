// Content hashes: 64-bit FNV-1a over the file's bytes, noted under a lock.
#include "platform/core/ContentVersions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Resources.h"

namespace sd {

namespace {
// Hashes file contents and keeps one process-wide list of names with their hashes. Both NoteFile
// forms end in Note, which only appends, so positions in the list stay stable. A count taken
// earlier and passed to Since therefore gives just the notes added after it.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::vector<ContentVersion>& Notes() {
  static std::vector<ContentVersion> notes;
  return notes;
}
}  // namespace

std::string ContentVersions::Hash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  // Unsigned bytes keep values above 127 from being sign-extended into the high bits of h.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen padded hex digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

namespace {
void Note(std::string name, std::string_view bytes) {
  // Hashing comes before the lock, so other threads wait only for the append.
  ContentVersion v{std::move(name), ContentVersions::Hash(bytes)};
  std::lock_guard lock(Lock());
  Notes().push_back(std::move(v));
}
}  // namespace

void ContentVersions::NoteFile(const std::string& file, std::string_view bytes) {
  namespace fs = std::filesystem;
  fs::path path = fs::absolute(file).lexically_normal();
  for (const fs::path& root : Resources::searchRoots()) {
    fs::path rel = path.lexically_relative(fs::absolute(root).lexically_normal());
    // A relative path that starts with ".." lies outside this root, so the next one is tried.
    // Under root /data, /data/levels/a.tmj is noted as levels/a.tmj.
    if (!rel.empty() && *rel.begin() != "..") return Note(rel.generic_string(), bytes);
  }
  Note(path.filename().string(), bytes);
}

void ContentVersions::NoteFile(const std::string& file) {
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxBytes) return;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!in.bad()) NoteFile(file, bytes);
}

std::vector<ContentVersion> ContentVersions::Since(size_t first) {
  std::lock_guard lock(Lock());
  const auto& notes = Notes();
  if (first >= notes.size()) return {};
  return {notes.begin() + static_cast<std::ptrdiff_t>(first), notes.end()};
}

size_t ContentVersions::count() {
  std::lock_guard lock(Lock());
  return Notes().size();
}

}  // namespace sd
