// A contact hazard's trigger (on a trap or an enemy): hurts the character staying in it at most
// every rateDamage seconds and pushes it away; with canBeKillOnHead a character above the head
// point stomps it instead and bounces off.
// Depends on: platformer GameManager, Player, ICanTakeDamage.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GiveDamageToPlayer : public sd::Behaviour {
 public:
  bool isDestroyWhenHitPlayer = false;
  sd::Ref<sd::SceneObject> DestroyFx;
  int DamageToPlayer = 35;
  float rateDamage = 0.2f;
  sd::Vec2 pushPlayerBack{8, 5};
  float nextDamage = 0;  // game time of the last hit
  bool canBeKillOnHead = false;
  sd::Vec2 pushPlayerBeJumpOn{0, 6};
  int damageOnHead = 0;
  sd::Ref<sd::Transform> headPoint;

  static void Describe(sd::TypeInfo<GiveDamageToPlayer>& t);

  void OnTriggerStay(sd::Collider& other) override;

 private:
  void Stomped(class Player& character);
  void HitCharacter(class Player& character);
};

}  // namespace platformer
