// The platformer's grounded enemy: patrols between two limits on the collision solver, turns at
// walls and ledges after a short wait, notices the player with its detector, chases, rushes or
// stands, and attacks through the attack component its attackType selects. Stunned for a moment
// after each hit. Far from the player, standing on the ground and unaware of it, it rests: no
// moves and no casts until the view comes near. One that falls out of the level is removed.
// Depends on: enemies Enemy, CheckTargetHelper, IEnemyAttack; platformer Controller2D,
// GameManager; presentation CameraFollow.
#pragma once

#include "platformer/enemies/Enemy.h"

namespace platformer {

class SmartEnemyGrounded : public Enemy {
 public:
  bool isSocking = false;  // stunned
  sd::Vec2 _direction{1, 0};
  sd::Vec2 _startPosition, _startScale;
  sd::Vec2 pushForce;
  bool isParachute = false;
  bool allowCheckAttack = true;
  // A grounded enemy that has not noticed the player rests when it is farther than restMargin
  // outside the camera's view (without a camera: farther than restDistance from the player).
  float restMargin = 4;
  sd::Vec2 restDistance{20, 14};

  void DetectPlayer(float delayChase) override;
  void DismissDetectPlayer() override;
  void Parachute(bool openParachute) override;
  void Hit() override;
  void KnockBack(sd::Vec2 force) override;
  void Die() override;
  void Flip() override;

  void CheckAttack();
  void CallMinion();
  void AllowCheckAttack();
  void SetForce(float x, float y);
  void AnimMeleeAttackStart();
  void AnimThrow();
  void AnimShoot();
  void AnimCallMinion();
  // Whether it rested this frame (far from the player and unaware of it).
  bool resting() const { return resting_; }

  static void Describe(sd::TypeInfo<SmartEnemyGrounded>& t);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool Rests() const;
  void LookForPlayer();
  void Turning();
  bool BlockedAhead() const;
  bool PastPatrolLimit() const;
  void MoveStep();
  void ChaseInWaterOrAir();
  void CountStanding();
  void MoveFreely();
  void RemoveWhenOutOfLevel();
  sd::Routine Stun(float seconds);

  bool resting_ = false;
  bool dying_ = false;
};

}  // namespace platformer
