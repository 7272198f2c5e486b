// Shows short texts (a coin, an item, a gate) over a point of the level, taken from the object
// pool of the floating-text template and placed under this manager's own object on the menu
// canvas, beneath the level's panels.
// Depends on: platform core/fx, menus FloatingText.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/data/ObjectTemplate.h"

namespace menus {

struct FloatingTextParameter {
  std::string message = "MESSAGE";
  sd::Vec2 localTextOffset{0, 1};
  sd::Color textColor{1, 0.92f, 0.016f, 1};
  static void Describe(sd::TypeInfo<FloatingTextParameter>& t);
};

class FloatingTextManager : public sd::Behaviour {
 public:
  static inline FloatingTextManager* Instance = nullptr;
  sd::Ref<sd::SceneObject> FloatingText;  // the template (an inactive object of the scene)

  void ShowText(const FloatingTextParameter& para, sd::Vec2 ownerPosition);

  static void Describe(sd::TypeInfo<FloatingTextManager>& t);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace menus
