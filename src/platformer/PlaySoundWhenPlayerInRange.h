// A looping sound that is audible only while the platformer character is near (checked every
// 0.1 s); with onlyWhileMoving (the moving-object helper) also only while the object moves.
// Depends on: platform audio, platformer GameManager, Player.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class PlaySoundWhenPlayerInRange : public sd::Behaviour {
 public:
  float volume = 0.6f;
  std::shared_ptr<sd::AudioClip> movingSound;
  float playDistancePlayer = 6;
  sd::Ref<sd::AudioSource> soundScr;

  static void Describe(sd::TypeInfo<PlaySoundWhenPlayerInRange>& t);

  void Start() override;

 protected:
  // The volume the sound should have now; the base: in range of the character (3D distance).
  virtual float AudibleVolume();
  // The name of the repeated check.
  virtual const char* CheckName() const { return "CheckingPlayer"; }
  sd::Vec3 CharacterPosition(bool& found) const;

 private:
  void Check();
};

}  // namespace platformer
