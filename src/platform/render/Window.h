// The game window (SDL inside): resizable, high-DPI aware, fullscreen on F11 or Alt+Enter,
// focus changes reported so the game can pause, and the close button as a quit request.
// Events are handed on to whoever reads input, as opaque pointers to SDL_Event, so no SDL
// header reaches game code. Destroy the render device (the RenderSystem) before the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/RendererChoice.h"

namespace sd {

struct WindowOptions {
  std::string title;  // the game's own, from its GameIdentity
  int width = 1280;   // in screen points; high-DPI screens give more pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  RendererKind renderer = RendererKind::Accelerated;
};

class Window {
 public:
  // Null with a sentence in error when no window can be made (no display, for instance).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The device drawing into this window; falls back to software if acceleration fails.
  std::unique_ptr<RenderDevice> CreateRenderDevice();
  RendererKind rendererKind() const { return kind_; }
  // Whether presenting waits for the display (the software path never does: cap the frame
  // rate in the main loop then).
  bool vsyncActive() const { return vsyncActive_; }

  // Handles window events (resize, focus, fullscreen keys, quit) and passes every event on
  // as a const SDL_Event*. Returns how many events there were.
  int PollEvents(const std::function<void(const void* sdlEvent)>& consumer = {});
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  void SetFocusCallback(std::function<void(bool focused)> callback) {
    onFocus_ = std::move(callback);
  }
  bool quitRequested() const { return quitRequested_; }

  int pixelWidth() const;
  int pixelHeight() const;
  // Drawing pixels per window point (2 on a typical high-DPI screen), for pointer positions.
  float pixelScale() const;
  uint32_t id() const;

  // Makes Application::OpenUrl open addresses in the system browser.
  static void InstallUrlOpener();

 private:
  Window() = default;
  void HandleWindowEvent(const void* event);
  void HandleKey(const void* event);
  void SetFocused(bool focused);

  void* window_ = nullptr;  // SDL_Window
  RendererKind kind_ = RendererKind::Accelerated;
  bool vsync_ = true;
  bool vsyncActive_ = false;
  bool fullscreen_ = false;
  bool quitRequested_ = false;
  std::function<void(bool)> onFocus_;
};

}  // namespace sd
