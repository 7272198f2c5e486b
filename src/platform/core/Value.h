// An argument for an operation called by name (from scene data, buttons, messages, events).
#pragma once

#include <string>
#include <variant>

namespace sd {

class SceneObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, SceneObject*>;

}  // namespace sd
