// The door to the play scene's floating texts (a short text over a point of the level: a coin, an
// item, a gate). The menus' FloatingTextManager fills it in while it lives; without one nothing
// shows.
// Depends on: platform core (Math).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace platformer {

struct FloatingTexts {
  static constexpr sd::Color kYellow{1, 0.92f, 0.016f, 1};  // the floating texts' own colour

  using ShowFn = std::function<void(const std::string& message, sd::Color color, sd::Vec2 at)>;
  static inline ShowFn show;

  static void Show(const std::string& message, sd::Color color, sd::Vec2 at) {
    if (show) show(message, color, at);
  }
};

}  // namespace platformer
