// The size of the drawing surface in pixels, and application-level requests (quit, open a web
// address). The window (or the headless target) sets the size.
#pragma once

#include <functional>
#include <string>

namespace sd {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96;
};

class Application {
 public:
  // Ends the main loop after the current frame.
  static void Quit();
  // Opens the address in the system browser; only http and https addresses are opened.
  static bool OpenUrl(const std::string& url);
  // How OpenUrl reaches the system (the app sets it; tests replace it).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static bool isFocused() { return focused_; }
  static void SetFocused(bool focused) { focused_ = focused; }

 private:
  static inline bool focused_ = true;
};

}  // namespace sd
