// Small helpers shared by the menu components: show or hide an optional object, set an optional
// text.
#pragma once

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace menus {

inline void Show(const sd::Ref<sd::SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

inline void SetText(const sd::Ref<sd::Text>& label, const std::string& value) {
  if (label) label->text = value;
}

}  // namespace menus
