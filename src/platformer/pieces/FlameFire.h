// A flame jet: fires every fireRate seconds (its animation's "fire"), and a jet hurts the
// character in its trigger once.
// Depends on: platform render, platformer Player.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"

namespace platformer {

class FlameFire : public sd::Behaviour {
 public:
  float fireRate = 3;
  int damageToPlayer = 50;
  sd::Ref<sd::Animator> anim;
  bool isFiring = false;

  static void Describe(sd::TypeInfo<FlameFire>& t);

  // Animation events: the jet starts and ends.
  void Fire();
  void Stopped() { isFiring = false; }

  void Awake() override;
  void Start() override;
  void OnTriggerStay(sd::Collider& other) override;

 private:
  sd::Routine Cycle();
};

}  // namespace platformer
