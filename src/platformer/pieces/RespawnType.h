// Whether a one-shot level piece comes back: only with the level run restarting after the
// character's death (PlayerDead), or by itself some time after it went (AfterTime).
#pragma once

#include <utility>

#include "platform/core/Reflection.h"

namespace platformer {

enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::RespawnType> {
  static constexpr std::pair<const char*, platformer::RespawnType> list[] = {
      {"PlayerDead", platformer::RespawnType::PlayerDead},
      {"AfterTime", platformer::RespawnType::AfterTime}};
};
