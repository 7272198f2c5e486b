// The platformer character's health bar: its foreground is scaled in x to the health left.
// Depends on: platformer Player.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class Player;

class HealthBar : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> forceGroundSprite;
  sd::Ref<platformer::Player> player;  // found at start

  static void Describe(sd::TypeInfo<HealthBar>& t);

  void Start() override;
  void Update() override;
};

}  // namespace platformer
