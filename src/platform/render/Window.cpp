// The SDL window and its event pump.
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/SdlRenderDevice.h"

namespace sd {

namespace {
// Opens an SDL window, makes the renderer that draws into it, and turns SDL events into changes of
// Screen size, focus, fullscreen and quit state. Open comes first, since the constructor is
// private; CreateRenderDevice then settles which renderer kind and vsync state really apply. After
// that PollEvents drains the queue and routes window and key events to the private handlers. Size
// changes end in Screen::SetSize, in pixels rather than window points, so code reading Screen
// follows the drawable area.
SDL_Window* Sdl(void* w) {
  return static_cast<SDL_Window*>(w);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // An already running video subsystem is used as it is; only a failed start ends here.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  ApplyRendererHints(options.renderer);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, 320, 240);
  std::unique_ptr<Window> window(new Window());
  // From here the Window owns the SDL handle, and its destructor destroys it.
  window->window_ = w;
  window->kind_ = options.renderer;
  window->vsync_ = options.vsync;
  window->fullscreen_ = options.fullscreen;
  Screen::SetSize(window->pixelWidth(), window->pixelHeight());
  float dpi = 0;
  // The DPI is passed on only when the query succeeds with a positive value; otherwise Screen
  // keeps what it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    Screen::SetDpi(dpi);
  return window;
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(Sdl(window_));
}

std::unique_ptr<RenderDevice> Window::CreateRenderDevice() {
  SDL_Renderer* r = nullptr;
  if (kind_ == RendererKind::Accelerated) {
    r = SDL_CreateRenderer(Sdl(window_), -1,
                           SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!r) {
      Log::Warning(std::string("RENDER: no accelerated renderer (") + SDL_GetError() +
                   "), drawing in software");
      // Recording the fallback makes rendererKind() report what is really in use and keeps
      // vsyncActive_ false below.
      kind_ = RendererKind::Software;
      ApplyRendererHints(kind_);
    }
  }
  if (!r) r = SDL_CreateRenderer(Sdl(window_), -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("RENDER: cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  // Zeroed first, so a failed query leaves a null name, logged as "?", and no vsync flag.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  // Presenting a software frame copies it to the window surface without waiting for the display.
  vsyncActive_ =
      kind_ == RendererKind::Accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  Log::Info(std::string("RENDER: drawing with \"") + (info.name ? info.name : "?") + "\"" +
            (vsyncActive_ ? " with vsync" : ""));
  auto device = std::make_unique<SdlRenderDevice>(r, nullptr);
  // The renderer's own output size replaces the window's figure set in Open.
  Screen::SetSize(device->outputWidth(), device->outputHeight());
  return device;
}

int Window::PollEvents(const std::function<void(const void* sdlEvent)>& consumer) {
  int count = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++count;
    switch (e.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(&e);
        break;
      case SDL_KEYDOWN:
        HandleKey(&e);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetFocused(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetFocused(true);
        break;
      default:
        break;
    }
    // Runs after the window's own handling, so a consumer sees the updated Screen size and focus.
    // The pointer refers to the loop's local event, which the next poll overwrites: copy what must
    // be kept.
    if (consumer) consumer(&e);
  }
  return count;
}

void Window::HandleWindowEvent(const void* event) {
  const SDL_WindowEvent& w = static_cast<const SDL_Event*>(event)->window;
  // The queue is shared by all SDL windows; events for another one must not resize or unfocus this
  // one.
  if (w.windowID != id()) return;
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Screen::SetSize(pixelWidth(), pixelHeight());
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      break;
    default:
      break;
  }
}

void Window::HandleKey(const void* event) {
  const SDL_KeyboardEvent& k = static_cast<const SDL_Event*>(event)->key;
  // Without this, holding the key down would keep flipping fullscreen.
  if (k.repeat) return;
  const bool altEnter = k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT);
  if (k.keysym.sym == SDLK_F11 || altEnter) ToggleFullscreen();
}

void Window::SetFocused(bool focused) {
  // Window and app lifecycle events can both report the same change; the callback fires only when
  // the state really differs.
  if (Application::isFocused() == focused) return;
  Application::SetFocused(focused);
  if (onFocus_) onFocus_(focused);
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(Sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("RENDER: fullscreen switch failed: ") + SDL_GetError());
    // fullscreen_ keeps its old value, so the next toggle tries the same switch again.
    return;
  }
  fullscreen_ = on;
  Screen::SetSize(pixelWidth(), pixelHeight());
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(Sdl(window_), &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(Sdl(window_), &w, &h);
  return h;
}

float Window::pixelScale() const {
  int pw = 0, ph = 0;
  SDL_GetWindowSize(Sdl(window_), &pw, &ph);
  // 2560 pixels across 1280 points gives 2; a zero width gives 1 instead of dividing by zero.
  return pw > 0 ? static_cast<float>(pixelWidth()) / pw : 1.0f;
}

uint32_t Window::id() const {
  return SDL_GetWindowID(Sdl(window_));
}

void Window::InstallUrlOpener() {
  // The lambda captures nothing, so it does not depend on any Window staying alive.
  Application::SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("APP: cannot open " + url + ": " + SDL_GetError());
    return false;
  });
}

}  // namespace sd
