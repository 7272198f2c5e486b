// God item.
#include "platformer/GodItemProp.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/GlobalValue.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Gives its god item to the first object with a Player component that enters the trigger, either
// starting god mode at once or adding to the saved stock, then plays its sound and removes itself.
void GodItemProp::Describe(sd::TypeInfo<GodItemProp>& t) {
  t.Field("useImmediately", &GodItemProp::useImmediately)
      .Field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately)
      .Field("sound", &GodItemProp::sound);
}

void GodItemProp::OnTriggerEnter(sd::Collider& other) {
  if (isWorked) return;
  auto* player = other.gameObject().GetComponent<Player>();
  if (!player) return;
  // Set before the effect, so another trigger event cannot grant it twice.
  isWorked = true;
  if (useImmediately)
    player->InitGodmode();
  else
    GlobalValue::storeGod(GlobalValue::Sum(GlobalValue::storeGod(), numberAddIfNoUseImmediately));
  SoundManager::PlaySfx(sound);
  sd::Destroy(&gameObject());
}

}  // namespace platformer
