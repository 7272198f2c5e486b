// Loads a scene in the background and shows its progress on an optional bar and percentage text
// each frame until the new scene replaces the current one (the home scene's and the story
// comic's loading screens).
// Depends on: platform core/ui, platformer MenuManager (the percentage text).
#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace menus {

sd::Routine LoadWithProgress(std::string name, sd::Ref<sd::Slider> slider,
                             sd::Ref<sd::Text> progressText);

}  // namespace menus
