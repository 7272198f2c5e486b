// Temporary asset folders and the headless editor for the Tiled tests.
#include "tiled/TiledTestFolder.h"
#include "support/TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace sdtest {

namespace fs = std::filesystem;

// Gives the Tiled tests files in a temporary folder and runs the real editor as a child process.
// Both export calls go through RunEditor, which finds the binary with EditorBinary, quotes the
// paths for the shell and collects what the editor prints. A conversion counts as done only when
// the command exits with 0 and the output is a file that isn't empty.
fs::path TiledTestFolder::Write(const std::string& relativePath, const std::string& text) const {
  return folder_.Write(relativePath, text);
}

void TiledTestFolder::CopyFixtures() const {
  fs::copy(fs::path(sdtest::TestDataDir()) / "tiled", root(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string TiledTestFolder::EditorBinary() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  size_t start = 0;
  // The <= lets an empty last entry be tried too: for "/a:" start becomes 3, equal to the size,
  // where substr still returns an empty string. Such an entry gives the relative path "tiled",
  // looked up in the current directory.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / "tiled";
    std::error_code ec;
    if (!candidate.empty() && fs::is_regular_file(candidate, ec)) return candidate.string();
    start = end + 1;
  }
  return {};
}

namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote can't stand inside a single-quoted shell word, so it closes the word, adds an
  // escaped quote and opens a new one: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

namespace {
bool RunEditor(const std::string& what, const std::string& format, const fs::path& in,
               const fs::path& out, std::string& output) {
  // The editor runs without a display; timeout keeps a stuck editor from stalling the suite.
  std::string cmd = "QT_QPA_PLATFORM=offscreen timeout 120 " +
                    Quote(TiledTestFolder::EditorBinary()) + " " + what + " " + format + " " +
                    Quote(in.string()) + " " + Quote(out.string()) + " 2>&1";
  output.clear();
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return false;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  // Waits for the command to end. The status is also non-zero when timeout had to stop the editor.
  int status = pclose(pipe);
  std::error_code ec;
  return status == 0 && fs::is_regular_file(out, ec) && fs::file_size(out, ec) > 0;
}
}  // namespace

bool TiledTestFolder::EditorExport(const std::string& format, const fs::path& in,
                                   const fs::path& out, std::string& output) {
  return RunEditor("--export-map", format, in, out, output);
}

bool TiledTestFolder::EditorExportTileset(const std::string& format, const fs::path& in,
                                          const fs::path& out, std::string& output) {
  return RunEditor("--export-tileset", format, in, out, output);
}

}  // namespace sdtest
