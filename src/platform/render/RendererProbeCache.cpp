// The cache file: one JSON object {"key", "kind", "reason"}, written beside and renamed.
#include "platform/render/RendererProbeCache.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace sd {

namespace {
using Json = nlohmann::json;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // A std::string must not be built from null, so an unset variable reads the same as an empty
  // one.
  return v ? v : "";
}

// The video driver SDL will pick: the one asked for, else what the session offers.
std::string VideoDriver() {
  if (std::string asked = Env("SDL_VIDEODRIVER"); !asked.empty()) return asked;
  if (!Env("WAYLAND_DISPLAY").empty()) return "wayland:" + Env("WAYLAND_DISPLAY");
  // With DISPLAY set to ":0" and the two earlier variables empty, this gives "x11::0".
  if (!Env("DISPLAY").empty()) return "x11:" + Env("DISPLAY");
  return "default";
}

// Installing or upgrading a GL driver replaces files in these folders, which changes their times.
std::string GlDriverStamp() {
  std::string stamp;
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu/dri",
                          "/usr/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu/dri",
                          "/usr/lib64", "/usr/lib64/dri", "/usr/lib", "/usr/lib/dri"}) {
    std::error_code ec;
    // The error_code overload does not throw; a folder that cannot be read is left out of the
    // stamp, so one appearing later changes it too.
    const auto t = std::filesystem::last_write_time(dir, ec);
    if (!ec) stamp += std::string(dir) + "@" + std::to_string(t.time_since_epoch().count()) + ";";
  }
  return stamp;
}
}  // namespace

// Joins what the probe's answer depends on into one string. It is compared whole, so a change in
// any part makes the kept answer stale.
std::string RendererProbeCache::CurrentKey() {
  SDL_version v{};
  SDL_GetVersion(&v);
  return "video=" + VideoDriver() + "; sdl=" + std::to_string(v.major) + "." +
         std::to_string(v.minor) + "." + std::to_string(v.patch) + "; gl=" + GlDriverStamp();
}

bool RendererProbeCache::Read(const std::string& key, RendererChoice& out) const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test
  // below.
  const Json j = Json::parse(text.str(), nullptr, false);
  // The types are checked first because get throws on a mismatch. Every failure returns before out
  // is touched.
  if (!j.is_object() || !j.contains("key") || !j["key"].is_string() || !j.contains("kind") ||
      !j["kind"].is_string() || !j.contains("reason") || !j["reason"].is_string())
    return false;
  if (j["key"].get<std::string>() != key) return false;
  const std::string kind = j["kind"].get<std::string>();
  if (kind != "accelerated" && kind != "software") return false;
  out.kind = kind == "accelerated" ? RendererKind::Accelerated : RendererKind::Software;
  // The suffix goes only into the returned choice, never back to the file, so it does not pile up
  // over runs.
  out.reason = j["reason"].get<std::string>() + " (as probed before)";
  return true;
}

void RendererProbeCache::Write(const std::string& key, const RendererChoice& choice) const {
  const Json j{{"key", key},
               {"kind", choice.kind == RendererKind::Accelerated ? "accelerated" : "software"},
               {"reason", choice.reason}};
  std::filesystem::path tmp = file_;
  // Staying in the same folder keeps the rename within one file system, and the old answer stays
  // in place until the new one is written.
  tmp += ".tmp";
  std::error_code ec;
  {
    // The inner scope closes the stream, flushing it, before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!(out << j.dump() << "\n")) {
      Log::Warning("RENDER: cannot keep the renderer probe's answer in " + file_.string());
      return;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) Log::Warning("RENDER: cannot keep the renderer probe's answer in " + file_.string());
}

RendererChoice RendererProbeCache::Choose(const std::string& key,
                                          const std::function<RendererChoice()>& probe) const {
  RendererChoice choice;
  // An empty path turns the cache off: nothing is read or written, and each call probes.
  if (!file_.empty() && Read(key, choice)) return choice;
  choice = probe();
  // A failed probe is returned but not kept, so the next call without a matching entry probes
  // again.
  if (!file_.empty() && choice.lasting) Write(key, choice);
  return choice;
}

}  // namespace sd
