// Magnet pickup.
#include "platformer/MagnetItem.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/Magnet.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Turns a touch by the character into a magnet period, then removes itself.
void MagnetItem::Describe(sd::TypeInfo<MagnetItem>& t) {
  t.Field("timeUse", &MagnetItem::timeUse)
      .Field("Effect", &MagnetItem::Effect)
      .Field("sound", &MagnetItem::sound)
      .Field("soundVolume", &MagnetItem::soundVolume);
}

void MagnetItem::OnTriggerEnter(sd::Collider& other) {
  // Any object carrying a Player component qualifies, whatever its tag or layer.
  if (!other.gameObject().GetComponent<Player>()) return;
  SoundManager::PlaySfx(sound, soundVolume);
  if (Effect) sd::Instantiate(*Effect, transform().position(), transform().eulerAngles());
  // The magnet restarts its period, so a second pickup does not add its timeUse to the time left.
  if (Magnet::Instance) Magnet::Instance->ActiveMagnet(timeUse);
  sd::Destroy(&gameObject());
}

}  // namespace platformer
