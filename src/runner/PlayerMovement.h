// Drives the runner character: a constant forward push, jumps from the ground and, while extra
// jumps are left, in the air; the run sound while grounded; the landing effect and sound; and
// the animation controller's jump and run triggers. The only input is a tap away from UI or the
// Space key. Other parts stop, restart, freeze and unfreeze it.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "runner/JumpTap.h"

namespace runner {

class PlayerMovement : public sd::Behaviour {
 public:
  float moveSpeed = 0;      // forward factor: x velocity = moveSpeed * physics step length
  float jumpSpeed = 0;      // upward velocity of every jump and bounce, world units/s
  int extraJumpsValue = 1;  // jumps granted each time the character is grounded
  sd::Ref<sd::Transform> groundCheck;  // centre of the ground test circle, at the feet
  float checkRadius = 0.5f;            // radius of the ground test circle, world units
  sd::LayerMask whatIsGround;          // layers that count as ground
  sd::Ref<sd::ParticleEffect> jumpLandingEffect;
  std::shared_ptr<sd::AudioClip> jumpSound;
  float jumpSoundVolume = 1;
  std::shared_ptr<sd::AudioClip> jumpLandingSound;
  float jumpLandingSoundVolume = 1;

  bool isGrounded = true;         // last ground test; cleared at once by a jump
  int extraJumps = 1;             // jumps still available
  bool canMove = true;            // off: no push, no ground test, no jump input, no run sound
  sd::Vec2 velocityBeforeFreeze;  // saved by Freeze, given back by Unfreeze
  sd::Ref<sd::PhysicsBody> rb;
  sd::Ref<sd::Animator> animator;
  sd::Ref<sd::AudioSource> runAudioSource;  // holds the run sound

  // Death and win: no more push or input; gravity still acts.
  void StopMovement();
  // End of a revival.
  void StartMovement();
  // Pause: keeps the velocity, takes the body out of the simulation, stops the animation.
  void Freeze();
  // Continue: the exact velocity saved by Freeze comes back. A character that the continue offer
  // holds stays held (its answer lets it go), and a dead one stays stopped.
  void Unfreeze();
  // Between Freeze and Unfreeze.
  bool IsFrozen() const { return frozen_; }
  // Stomp bounce: up at jumpSpeed, and two air jumps again.
  void JumpOnce();

  static void Describe(sd::TypeInfo<PlayerMovement>& t);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  void HandleJumpInput();
  bool JumpAsked() const;
  std::vector<JumpTap::Touch> CurrentTouches() const;
  bool SpaceKeyDown() const;
  bool frozen_ = false;
  void Jump();
  void UpdateRunSound();
  bool InJumpState() const;
};

}  // namespace runner
