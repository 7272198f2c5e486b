// Renderer detection: the GL_RENDERER string of a throw-away hidden GL context.
#include "platform/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace sd {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The GL renderer name, or empty when no GL context can be made.
std::string ProbeGlRenderer() {
  SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return {};
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString)
      if (const unsigned char* s = getString(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return name;
}
}  // namespace

bool ParseRendererPreference(std::string_view text, RendererPreference& out) {
  if (text == "auto")
    out = RendererPreference::Auto;
  else if (text == "gpu")
    out = RendererPreference::Gpu;
  else if (text == "software")
    out = RendererPreference::Software;
  else
    return false;
  return true;
}

bool IsSoftwareGlRenderer(std::string_view glRendererName) {
  const std::string n = Lower(glRendererName);
  for (const char* cpu : {"llvmpipe", "softpipe", "swr", "software rasterizer", "swiftshader",
                          "gdi generic", "microsoft basic render"})
    if (n.find(cpu) != std::string::npos) return true;
  return false;
}

RendererChoice ChooseRenderer(RendererPreference preference) {
  if (preference == RendererPreference::Gpu)
    return {RendererKind::Accelerated, "GPU renderer asked for"};
  if (preference == RendererPreference::Software)
    return {RendererKind::Software, "software renderer asked for"};
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return {RendererKind::Software, std::string("no video: ") + SDL_GetError()};
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy")
    return {RendererKind::Software, "video driver \"" + driver + "\" has no GPU"};
  const std::string gl = ProbeGlRenderer();
  if (gl.empty()) return {RendererKind::Software, "no OpenGL context could be made"};
  if (IsSoftwareGlRenderer(gl))
    return {RendererKind::Software, "OpenGL renderer \"" + gl + "\" is a CPU rasteriser"};
  return {RendererKind::Accelerated, "OpenGL renderer \"" + gl + "\""};
}

void ApplyRendererHints(RendererKind kind) {
  if (kind == RendererKind::Software) {
    // Present the software frame straight to the window surface, not through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
}

}  // namespace sd
