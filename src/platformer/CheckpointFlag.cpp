// A checkpoint's flag that goes up, with a chime, when the character first reaches it.
#include "platformer/CheckpointFlag.h"

#include "platform/core/Reflection.h"

#include "platformer/SoundManager.h"

namespace platformer {

void CheckpointFlag::Describe(sd::TypeInfo<CheckpointFlag>& t) {
  t.Field("reachedSprite", &CheckpointFlag::reachedSprite)
      .Field("spriteRenderer", &CheckpointFlag::spriteRenderer)
      .Field("isReached", &CheckpointFlag::isReached);
}

void CheckpointFlag::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<sd::SpriteRenderer>();
}

void CheckpointFlag::OnContactPlayer() {
  if (isReached) return;
  isReached = true;
  if (spriteRenderer && reachedSprite) spriteRenderer->sprite = reachedSprite;
  if (SoundManager* sounds = SoundManager::Instance)
    SoundManager::PlaySfx(sounds->soundCheckpoint, sounds->soundCheckpointVolume);
}

}  // namespace platformer
