// One shell of the castle siege: flies by position to its target and bursts on the character
// (no shake) or on the ground (with a camera shake). It deals no damage itself: the character's
// own health rule counts the contact, because the fireball sits on an enemy layer.
// Depends on: platform core, data, physics; runner/AudioPlayer; presentation/CameraShake.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collision.h"
#include "presentation/CameraShake.h"

namespace hazards {

class FireBall : public sd::Behaviour {
 public:
  // The Target value that stands for "no target yet": the fireball does not move.
  static constexpr sd::Vec2 NO_TARGET{-1000, -1000};

  std::shared_ptr<sd::ObjectTemplate> blastEffect;  // burst, placed where the fireball ends
  float shakeIntensity = 0;                         // noise gain of the ground-hit shake
  float shakeTime = 0;                              // its length, scaled seconds
  std::shared_ptr<sd::AudioClip> blastSoundEffect;
  float blastVolume = 0;
  float blastClipPitch = 1;
  sd::Vec2 Target = NO_TARGET;                     // world point the fireball flies to
  float Speed = 1;                                 // world units per scaled second
  sd::Ref<presentation::CameraShake> CameraShake;  // set by the castle that fired it

  void PlayBlast();
  void PlayCameraShake();

  static void Describe(sd::TypeInfo<FireBall>& t);

  void Update() override;
  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  void Burst(bool withShake);
};

}  // namespace hazards
