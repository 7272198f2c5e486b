// Speed item.
#include "platformer/SpeedItem.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// A one-time pickup: an entering object without a Player component is ignored, otherwise the
// player gets the boost and the item is destroyed. The boost's duration is handed to the player,
// so it does not depend on the item staying alive.
void SpeedItem::Describe(sd::TypeInfo<SpeedItem>& t) {
  t.Field("mulSpeed", &SpeedItem::mulSpeed)
      .Field("time", &SpeedItem::time)
      .Field("Effect", &SpeedItem::Effect)
      .Field("sound", &SpeedItem::sound)
      .Field("allowShadowEffect", &SpeedItem::allowShadowEffect)
      .Field("soundVolume", &SpeedItem::soundVolume);
}

void SpeedItem::OnTriggerEnter(sd::Collider& other) {
  auto* player = other.gameObject().GetComponent<Player>();
  if (!player) return;
  SoundManager::PlaySfx(sound, soundVolume);
  player->SpeedBoost(mulSpeed, time, allowShadowEffect);
  // Spawned as an object of its own, so the effect remains when the item goes.
  if (Effect) sd::Instantiate(*Effect, transform().position(), transform().eulerAngles());
  sd::Destroy(&gameObject());
}

}  // namespace platformer
