// A short text over a point of the level: it follows that point on the screen while the camera
// moves.
// Depends on: platform core/ui/render.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class FloatingText : public sd::Behaviour {
 public:
  sd::Ref<sd::Text> floatingText;
  sd::Vec2 currentPos;

  void SetText(const std::string& value, sd::Color color);
  void SetText(const std::string& value, sd::Color color, sd::Vec2 worldPos);

  // Places the object at the main camera's screen point of currentPos.
  void Follow();

  static void Describe(sd::TypeInfo<FloatingText>& t);

  void Update() override;
};

}  // namespace menus
