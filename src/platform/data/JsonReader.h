// Reads a JSON file with limits (size, nesting) so that no input can crash or stall the game.
#pragma once

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sd {

struct JsonReadLimits {
  size_t maxBytes = 64u << 20;
  int maxDepth = 200;
};

// The document, or nullopt with a sentence naming the file in error. progress goes 0..1.
std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error,
                                           std::atomic<float>* progress = nullptr,
                                           JsonReadLimits limits = {});
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& name,
                                            std::string& error, JsonReadLimits limits = {});

}  // namespace sd
