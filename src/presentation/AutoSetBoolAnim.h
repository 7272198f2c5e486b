// Opens and closes something on its own (a door, a trap): flips an animator bool on a fixed
// rhythm, with a sound when the character is near.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"

namespace presentation {

class AutoSetBoolAnim : public sd::Behaviour {
 public:
  sd::Ref<sd::Animator> anim;
  std::string boolName = "open";
  bool stateOnStart = true;
  float delayOnStart = 1;
  float rate = 2;
  std::shared_ptr<sd::AudioClip> soundOpen;
  std::shared_ptr<sd::AudioClip> soundClose;
  float playSoundPlayerInRange = 10;
  bool state = false;

  static void Describe(sd::TypeInfo<AutoSetBoolAnim>& t);
  void Start() override;

 private:
  sd::Routine Cycle();
  void Apply();
  bool CharacterInRange() const;
  void Play(const std::shared_ptr<sd::AudioClip>& clip);
};

}  // namespace presentation
