// The runner troll's chase: it keeps to its place midway between the view's left edge and the
// character (faster when behind it, slower when ahead), and every attackEverySeconds it charges
// at a point just behind the character and swings. Its attack animation switches the attack
// circle collider through animation events. A pit sends the fight back to its start.
// Depends on: platform core, physics, render (Camera, Animator); hazards::Boss1Manager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace hazards {

class Boss1Movement : public sd::Behaviour {
 public:
  // The swing played at the end of a charge, and the share of it skipped.
  static constexpr const char* ATTACK_STATE = "BigTroll2_Attack";
  static constexpr float ATTACK_START_FRACTION = 0.1f;
  // Seconds before the timer reaches 0 at start: the first charge comes that much later.
  static constexpr float START_DELAY = 5;

  // Speed factors; x velocity = factor * physics step (units per second).
  float normalSpeed = 0;             // level with its place
  float boostSpeed = 0;              // behind its place
  float slowSpeed = 0;               // ahead of its place
  float attackingSpeed = 0;          // while charging
  float attackDistance = 0;          // how far behind the character a charge aims, world units
  float attackEverySeconds = 0;      // between charges, scaled seconds
  float attackOffset = 0;            // a charge ends this far short of its aim, world units
  float attackTimer = -START_DELAY;  // counts towards the next charge
  sd::Ref<sd::PhysicsBody> rb;
  sd::Ref<sd::SceneObject> playerPosition;     // the character
  bool isAttacking = false;                    // a charge is on
  sd::Ref<sd::Camera> mainCamera;              // the main camera, taken at start
  sd::Vec3 normalPosition;                     // the troll's place
  sd::Vec2 attackTargetPosition;               // where the running charge aims
  bool isAttackCircleColliderEnabled = false;  // mirror of the attack circle collider

  // Animation event of the attack clip: the attack circle collider on if off, off if on.
  void ColliderManage_AttackAnimation();

  static void Describe(sd::TypeInfo<Boss1Movement>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  void UpdateTargets();
  void CountTowardsCharge();
  float ChaseSpeed() const;
  sd::Routine Charge();
  void PlaySwing();

  sd::Ref<sd::Animator> animator_;
  sd::Ref<sd::CircleCollider> attackCollider_;
  bool warnedMissing_ = false;
};

}  // namespace hazards
