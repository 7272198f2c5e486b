// The renderer probe's answer kept in the data folder, so only the first launch pays for the probe
// (a forked process that loads the GL driver: tens of milliseconds before the window opens). The
// answer is stored with a key of what it depends on: the video driver SDL will use, SDL's version
// and the installed GL driver files; a launch with another key probes again and replaces it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/RendererChoice.h"

namespace sd {

class RendererProbeCache {
 public:
  explicit RendererProbeCache(std::filesystem::path file) : file_(std::move(file)) {}

  // The key for this machine as it is now, read without starting video or loading GL.
  static std::string CurrentKey();

  // The stored answer when it was stored under `key`, else `probe()`'s answer (stored for next
  // time; a folder that cannot be written only costs the next launch a probe).
  RendererChoice Choose(const std::string& key, const std::function<RendererChoice()>& probe) const;

 private:
  bool Read(const std::string& key, RendererChoice& out) const;
  void Write(const std::string& key, const RendererChoice& choice) const;
  std::filesystem::path file_;
};

}  // namespace sd
