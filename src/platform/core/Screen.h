// The size of the drawing surface in pixels, and application-level requests (quit, open a web
// address). The window (or the headless target) sets the size.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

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
  // The part of the screen free of notches, rounded corners and system bars (pixels, y down);
  // the whole screen unless the platform reports less.
  static Rect safeArea() {
    if (safeArea_.width <= 0 || safeArea_.height <= 0)
      return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    return safeArea_;
  }
  static void SetSafeArea(Rect area) { safeArea_ = area; }

 private:
  static inline Rect safeArea_;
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
