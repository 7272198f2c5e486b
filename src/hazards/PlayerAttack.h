// The runner character's laser shot: S on a keyboard (and gamepad X, which the input layer maps
// to "s") or an on-screen button calling Shoot fires one shot from the muzzle flash's position,
// unless the character is dead.
// Depends on: platform core, data, input, render; runner/PlayerHealth, runner/AudioPlayer;
// hazards/Laser.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

namespace hazards {

class PlayerAttack : public sd::Behaviour {
 public:
  static constexpr const char* SHOOT_KEY = "s";

  std::shared_ptr<sd::ObjectTemplate> laser;     // the shot; carries Laser
  sd::Ref<sd::ParticleEffect> laserShootEffect;  // muzzle flash; shots start at its position
  std::shared_ptr<sd::AudioClip> laserShootSound;
  sd::Ref<sd::Animator> animator;  // the character's; trigger "attack"
  float laserShootVolume = 0;
  float laserShootPitch = 0;
  float moveSpeed = 0;  // Speed given to each shot

  // Fires one shot; public for on-screen buttons.
  void Shoot();

  static void Describe(sd::TypeInfo<PlayerAttack>& t);

  void Update() override;

 private:
  bool CharacterIsDead() const;
  void PlayShotFeedback();
  void SpawnShot();
};

}  // namespace hazards
