// The runner's third boss: it follows the character from behind (a little further back than the
// troll) and on a timer starts its attack animation, whose event throws a fireball over the
// character to a random spot on the ground ahead. A pit sends the fight back to its start.
// Depends on: platform core, data, physics, render (Camera, Animator, SpriteRenderer);
// hazards::FireBall, hazards::Boss3Manager; runner::AudioPlayer; presentation::CameraShake.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "presentation/CameraShake.h"

namespace hazards {

class Boss3 : public sd::Behaviour {
 public:
  // View fractions of the landing range: its far end lies half a view beyond the right edge,
  // and fireballs aim at this height of the view (the ground line).
  static constexpr float LANDING_RANGE_END = 1.5f;
  static constexpr float LANDING_HEIGHT = 0.15f;

  // Speed factors; x velocity = factor * physics step (units per second).
  float normalSpeed = 0;          // level with its place
  float boostSpeed = 0;           // behind its place
  float slowSpeed = 0;            // ahead of its place
  float attackEverySeconds = 0;   // between attacks, scaled seconds
  float shootLocationOffset = 0;  // landing range starts this many view widths ahead of the boss
  std::shared_ptr<sd::ObjectTemplate> fireTemplate;  // the fireball; carries FireBall
  std::shared_ptr<sd::AudioClip> fireAudioClip;      // throw sound
  float fireClipVolume = 0;
  float fireClipPitch = 0;
  sd::Ref<sd::Transform> fireLaunchPosition;       // where fireballs start
  float fireBallSpeed = 0;                         // world units per scaled second
  sd::Ref<presentation::CameraShake> cameraShake;  // handed to each fireball
  float bossLocationOffset = 2;    // world units the boss's place lies behind the chase midpoint
  sd::Ref<sd::Animator> animator;  // trigger "attack" starts the throw animation
  sd::Ref<sd::PhysicsBody> rb;
  sd::Ref<sd::SceneObject> playerPosition;  // the character
  sd::Ref<sd::Camera> mainCamera;           // the main camera, taken at start
  sd::Vec3 normalPosition;                  // the boss's place
  float counter = 0;                        // counts towards the next attack
  bool showShootingDebugPoints = false;     // mark both ends of the landing range

  // Animation event of the attack clip: throws one fireball.
  void Shoot();

  static void Describe(sd::TypeInfo<Boss3>& t);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  void UpdatePlace();
  void CountTowardsAttack();
  float ChaseSpeed() const;
  void PlayThrowSound();
  sd::SceneObject* MakeFireBall();
  void ShowDebugPoints(sd::Vec2 left, sd::Vec2 right);

  bool warnedMissing_ = false;
};

}  // namespace hazards
