// Bounded JSON reading.
#include "platform/data/JsonReader.h"

#include <filesystem>
#include <fstream>

#include "platform/core/ErrorText.h"

namespace sd {

namespace {
// Turns a file or a string into a JSON document, or into nullopt and an error message.
// ReadJsonFile checks the size before allocating its buffer, then hands the text to ParseJsonText.
// There the parser calls a guard with the current depth, and TooDeep is thrown to leave the parse
// as soon as the limit is passed.
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& name,
                                            std::string& error, JsonReadLimits limits) {
  int maxDepth = limits.maxDepth;
  auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text, guard, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const TooDeep&) {
    error = name + ": nested deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    error = name + ": malformed JSON: " + ClipText(e.what(), 2 * kMaxQuotedChars);
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error,
                                           std::atomic<float>* progress, JsonReadLimits limits) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream, so it is ruled out first to give a clear message.
  if (std::filesystem::is_directory(file, ec)) {
    error = file + ": is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    error = file + ": cannot be opened";
    return std::nullopt;
  }
  // The stream was opened at its end, so this position is the file size.
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<size_t>(size) > limits.maxBytes) {
    error = file + ": larger than " + std::to_string(limits.maxBytes) + " bytes";
    return std::nullopt;
  }
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  // Read in slices so that background loads can show progress.
  const size_t slice = 1 << 16;
  // An empty file skips the loop and is then reported as malformed JSON.
  for (size_t done = 0; done < text.size();) {
    size_t n = std::min(slice, text.size() - done);
    in.read(text.data() + done, static_cast<std::streamsize>(n));
    if (!in) {
      error = file + ": read error";
      return std::nullopt;
    }
    done += n;
    // Reading fills the first 0.6 of the progress: 65536 of 131072 bytes gives 0.3.
    if (progress) *progress = 0.6f * static_cast<float>(done) / static_cast<float>(text.size());
  }
  auto doc = ParseJsonText(text, file, error, limits);
  if (progress) *progress = 1.0f;
  return doc;
}

}  // namespace sd
