// Scrolls.
#include "platformer/ScrollItem.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/Menu_GUI.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Pays out a scroll once and remembers it for later plays. Collect records the ID, plays the
// feedback, adds coins and lives and destroys the object. CheckCollected, run through IPlay,
// removes a scroll that is already on record without paying again. Both set isCollected, which
// makes a later Collect return at once.
void ScrollItem::Describe(sd::TypeInfo<ScrollItem>& t) {
  t.Field("ID", &ScrollItem::ID)
      .Field("sound", &ScrollItem::sound)
      .Field("effect", &ScrollItem::effect)
      .Field("giveLive", &ScrollItem::giveLive)
      .Field("giveCoin", &ScrollItem::giveCoin)
      .Method("Collect", &ScrollItem::Collect)
      .Method("CheckCollected", &ScrollItem::CheckCollected);
}

void ScrollItem::Collect() {
  if (isCollected) return;
  isCollected = true;
  // Without a DefaultValue instance the scroll is neither counted nor recorded, yet the coins and
  // lives below are still given.
  if (DefaultValue::Instance) {
    GlobalValue::Scroll(GlobalValue::Sum(GlobalValue::Scroll(), 1));
    GlobalValue::SetScrollLevelAte(ID);
  }
  SoundManager::PlaySfx(sound);
  if (effect)
    sd::ObjectPool::GetNextObject(*effect).transform().SetPosition(transform().position());
  if (Menu_GUI::Instance) Menu_GUI::Instance->ScrollCollectAnim(ID, false);
  GlobalValue::SavedCoins(GlobalValue::Sum(GlobalValue::SavedCoins(), giveCoin));
  GlobalValue::SaveLives(GlobalValue::Sum(GlobalValue::SaveLives(), giveLive));
  sd::Destroy(&gameObject());
}

void ScrollItem::CheckCollected() {
  if (!DefaultValue::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
  if (Menu_GUI::Instance) Menu_GUI::Instance->ScrollCollectAnim(ID, true);
  isCollected = true;
  sd::Destroy(&gameObject());
}

}  // namespace platformer
