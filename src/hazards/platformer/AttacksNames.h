// The move names of Attacks as scene data writes them.
#pragma once

#include <utility>

#include "hazards/platformer/Attacks.h"
#include "platform/core/Reflection.h"

// Pairs each move of Attacks with the text that scene data uses for it, so a step's list of moves
// can be written by name. Each row carries its own enum value, so a move added to Attacks needs a
// row here to have a name.
template <>
struct sd::EnumMembers<hazards::Attacks> {
  static constexpr std::pair<const char*, hazards::Attacks> list[] = {
      {"None", hazards::Attacks::None},
      {"Disappear", hazards::Attacks::Disappear},
      {"ThrowStone", hazards::Attacks::ThrowStone},
      {"SpeedAttack", hazards::Attacks::SpeedAttack},
      {"SuperAttack", hazards::Attacks::SuperAttack},
      {"FallingObjAttack", hazards::Attacks::FallingObjAttack},
      {"FlyingAttack", hazards::Attacks::FlyingAttack},
      {"FlyingThrow", hazards::Attacks::FlyingThrow},
      {"FlyingSpreadBullet", hazards::Attacks::FlyingSpreadBullet},
      {"TornadoAttack", hazards::Attacks::TornadoAttack},
      {"Boomerang", hazards::Attacks::Boomerang}};
};
