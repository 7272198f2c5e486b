// Choosing how frames are drawn. A real GPU gets SDL's accelerated renderer. Where the only
// OpenGL is a software rasteriser (llvmpipe and friends: machines without a GPU, virtual
// displays) the GL path burns many cores for nothing, so SDL's software renderer is used and
// the frame goes to the window without GL. `--renderer auto|gpu|software` overrides.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sd {

enum class RendererPreference { Auto, Gpu, Software };
enum class RendererKind { Accelerated, Software };

struct RendererChoice {
  RendererKind kind = RendererKind::Software;
  std::string reason;   // one line for the log: what was found and why this was chosen
  bool lasting = true;  // false when the probe failed: worth probing again next time
};

// "auto", "gpu" or "software"; false for anything else.
bool ParseRendererPreference(std::string_view text, RendererPreference& out);
// Whether an OpenGL renderer name is a CPU rasteriser.
bool IsSoftwareGlRenderer(std::string_view glRendererName);
// Decides, probing the OpenGL renderer through a hidden window when asked for Auto. Starts
// SDL's video subsystem if needed. With a cache file (in the data folder) the probe's answer is
// kept there and reused while what it depends on stays the same (see RendererProbeCache).
RendererChoice ChooseRenderer(RendererPreference preference,
                              const std::filesystem::path& cacheFile = {});
// SDL settings a choice needs; call before the window is created.
void ApplyRendererHints(RendererKind kind);

}  // namespace sd
