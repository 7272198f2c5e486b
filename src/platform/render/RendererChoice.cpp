// Renderer detection: the GL_RENDERER string of a throw-away hidden GL context.
#include "platform/render/RendererChoice.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define SD_PROBE_IN_CHILD 1
#endif

#include <algorithm>
#include <cctype>

#include "platform/render/RendererProbeCache.h"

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

namespace {

// The whole automatic choice, in this process: video driver, then a GL probe.
RendererChoice DetectRenderer() {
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

#ifdef SD_PROBE_IN_CHILD
// Runs the detection in a child process: a GL driver, once loaded, stays mapped for the life of
// the process (tens of megabytes for a software rasteriser), so the game itself never loads one
// just to look at it. Falls back to detecting here when no child can be made.
RendererChoice DetectInChild() {
  int fds[2];
  if (SDL_WasInit(SDL_INIT_VIDEO) || pipe(fds) != 0) return DetectRenderer();
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return DetectRenderer();
  }
  if (pid == 0) {
    close(fds[0]);
    RendererChoice c = DetectRenderer();
    std::string line = (c.kind == RendererKind::Accelerated ? "A" : "S") + c.reason;
    ssize_t written = write(fds[1], line.data(), line.size());
    (void)written;
    _exit(0);
  }
  close(fds[1]);
  std::string reply;
  char buf[256];
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 5000) > 0) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    reply.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (reply.empty()) return {RendererKind::Software, "renderer probe gave no answer", false};
  return {reply[0] == 'A' ? RendererKind::Accelerated : RendererKind::Software, reply.substr(1)};
}
#endif

}  // namespace

RendererChoice ChooseRenderer(RendererPreference preference,
                              const std::filesystem::path& cacheFile) {
  if (preference == RendererPreference::Gpu)
    return {RendererKind::Accelerated, "GPU renderer asked for"};
  if (preference == RendererPreference::Software)
    return {RendererKind::Software, "software renderer asked for"};
#ifdef SD_PROBE_IN_CHILD
  const auto probe = DetectInChild;
#else
  const auto probe = DetectRenderer;
#endif
  return RendererProbeCache(cacheFile).Choose(RendererProbeCache::CurrentKey(), probe);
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
