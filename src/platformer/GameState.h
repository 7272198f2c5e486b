// The state of a platformer level, read by nearly every platformer component.
#pragma once

#include <utility>

#include "platform/core/Reflection.h"

namespace platformer {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

const char* GameStateName(GameState state);

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::GameState> {
  static constexpr std::pair<const char*, platformer::GameState> list[] = {
      {"Menu", platformer::GameState::Menu},
      {"Playing", platformer::GameState::Playing},
      {"Dead", platformer::GameState::Dead},
      {"Finish", platformer::GameState::Finish},
      {"Waiting", platformer::GameState::Waiting}};
};
