// Names of the level states.
#include "platformer/GameState.h"

namespace platformer {

const char* GameStateName(GameState state) {
  for (const auto& [name, value] : sd::EnumMembers<GameState>::list)
    if (value == state) return name;
  return "Menu";
}

}  // namespace platformer
