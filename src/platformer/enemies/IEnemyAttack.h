// An enemy's attack component (melee, range, throw, minion call, bomb) as its carrier sees it.
// The carrier picks the component whose AttackKind matches its attackType, asks it to attack
// while the player is detected, forwards the animation's moment of the blow, and tells it when
// the carrier starts and dies.
#pragma once

#include "platformer/enemies/EnemyTypes.h"

namespace platformer {

class Enemy;

class IEnemyAttack {
 public:
  virtual ~IEnemyAttack() = default;
  virtual ATTACKTYPE AttackKind() const = 0;
  // The carrier has started (e.g. a melee weapon is shown only on a melee enemy).
  virtual void OnOwnerStart(Enemy&) {}
  // The carrier sees the player and may attack: decide, set its state and animation.
  virtual void CheckAttack(Enemy& owner) = 0;
  // The animation's moment of the blow (shoot, strike, throw, call).
  virtual void AnimEvent(Enemy&) {}
  // Every frame after the carrier moved while it does not see the player (automatic throwers).
  virtual void AutoAttack(Enemy&) {}
  // The carrier died; blownUp when it is removed by its own explosion.
  virtual void OnOwnerDeath(Enemy&, bool /*blownUp*/) {}
};

}  // namespace platformer
