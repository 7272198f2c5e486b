// A checkpoint's flag: when the character first touches the checkpoint it raises the flag (the
// reached picture) and plays the sound manager's checkpoint sound, so that the player sees and
// hears where the next try starts. The checkpoint itself (the ground point stored) is the
// character's side of the contact.
// Depends on: platformer TriggerEvent, SoundManager.
#pragma once

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/TriggerEvent.h"

namespace platformer {

class CheckpointFlag : public TriggerEvent {
 public:
  std::shared_ptr<sd::Sprite> reachedSprite;   // the flag raised
  sd::Ref<sd::SpriteRenderer> spriteRenderer;  // own renderer when unset
  bool isReached = false;

  static void Describe(sd::TypeInfo<CheckpointFlag>& t);

  void Awake() override;
  void OnContactPlayer() override;
};

}  // namespace platformer
