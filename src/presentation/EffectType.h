// Which of three effect variants an effect chooser shows.
#pragma once

#include <utility>

#include "platform/core/Reflection.h"

namespace presentation {

enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

}  // namespace presentation

template <>
struct sd::EnumMembers<presentation::EffectType> {
  static constexpr std::pair<const char*, presentation::EffectType> list[] = {
      {"Effect1", presentation::EffectType::Effect1},
      {"Effect2", presentation::EffectType::Effect2},
      {"Effect3", presentation::EffectType::Effect3}};
};
