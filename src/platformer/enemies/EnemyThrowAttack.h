// An enemy's thrown charge: a copy of its charge template launched from the hand at a set angle
// with a push and a spin, with the fuse, damage and blast radius of the thrower.
// Depends on: platform core/physics/fx, platformer Grenade.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/enemies/IEnemyAttack.h"

namespace platformer {

class EnemyThrowAttack : public sd::Behaviour, public IEnemyAttack {
 public:
  enum class ThrowAction { WaitPlayerInRange = 0, ThrowAuto = 1 };

  ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
  float angleThrow = 60;  // degrees, facing right
  float throwForce = 300;
  float addTorque = 100;
  float throwRate = 0.5f;
  sd::Ref<sd::Transform> throwPosition;  // own transform when unset
  sd::Ref<sd::SceneObject> _Grenade;     // the charge template
  float delayWhenContactGround = 0.5f;
  int makeDamage = 100;
  float radius = 3;
  std::shared_ptr<sd::AudioClip> soundAttack;
  sd::Ref<sd::SceneObject> fireFX;
  float lastShoot = 0;
  sd::LayerMask targetPlayer;
  sd::Ref<sd::Transform> checkPoint;  // own transform when unset
  float radiusDetectPlayer = 5;

  // True when more than throwRate seconds passed since the last throw.
  bool AllowAction() const;
  // Always with ThrowAuto; otherwise whether the character is within radiusDetectPlayer.
  bool CheckPlayer() const;
  // A throw begins: the rate counts from now (when there is a charge to throw).
  void Action();
  // Launches the charge (the throw animation's event).
  void Throw(bool isFacingRight);

  // The carrier's side: when allowed, throw if the character is near (or always with ThrowAuto),
  // else walk on; an automatic thrower also throws while it sees no one; the throw frame.
  ATTACKTYPE AttackKind() const override { return ATTACKTYPE::THROW; }
  void CheckAttack(Enemy& owner) override;
  void AnimEvent(Enemy& owner) override;
  void AutoAttack(Enemy& owner) override;

  static void Describe(sd::TypeInfo<EnemyThrowAttack>& t);
};

}  // namespace platformer
