// Crumbling platform.
#include "platformer/pieces/DestroyPlatform.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Runs one crumble cycle per step-on: crack, wait, hide, wait, restore. The object itself stays
// active throughout and only its renderer and collider are switched, so the routine can go on to
// bring it back. isWorking covers the whole cycle and keeps steps during it from starting another.
void DestroyPlatform::Describe(sd::TypeInfo<DestroyPlatform>& t) {
  t.Field("crackedImage", &DestroyPlatform::crackedImage)
      .Field("timeLive", &DestroyPlatform::timeLive)
      .Field("destroyFX", &DestroyPlatform::destroyFX)
      .Field("smokeFX", &DestroyPlatform::smokeFX)
      .Field("contactSound", &DestroyPlatform::contactSound)
      .Field("goBackIn", &DestroyPlatform::goBackIn);
}

void DestroyPlatform::Awake() {
  spriteRen = GetComponent<sd::SpriteRenderer>();
  col = GetComponent<sd::Collider>();
  // Remembered before any cracking, so that Crumble can restore it.
  if (spriteRen) oriSprite = spriteRen->sprite;
}

void DestroyPlatform::StandOnEvent(sd::SceneObject*) {
  if (!isWorking) StartRoutine(Crumble());
}

void DestroyPlatform::SetShown(bool shown) {
  if (spriteRen) spriteRen->SetEnabled(shown);
  if (col) col->SetEnabled(shown);
}

sd::Routine DestroyPlatform::Crumble() {
  isWorking = true;
  SoundManager::PlaySfx(contactSound);
  if (spriteRen && crackedImage) spriteRen->sprite = crackedImage;
  const sd::Vec3 at = transform().position();
  if (smokeFX) sd::ObjectPool::GetNextObject(*smokeFX).transform().SetPosition(at);
  co_await sd::Seconds{timeLive};
  if (destroyFX) sd::Instantiate(*destroyFX, transform().position());
  SetShown(false);
  co_await sd::Seconds{goBackIn};
  // The whole picture is put back while still hidden, so the cracked one does not show on return.
  if (spriteRen) spriteRen->sprite = oriSprite;
  SetShown(true);
  isWorking = false;
}

}  // namespace platformer
