// Item pickups.
#include "platformer/ItemType.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace platformer {

void ItemType::Describe(sd::TypeInfo<ItemType>& t) {
  t.Field("itemType", &ItemType::itemType)
      .Field("amount", &ItemType::amount)
      .Field("soundVol", &ItemType::soundVol)
      .Field("sound", &ItemType::sound)
      .Field("effect", &ItemType::effect)
      .Method("Collect", &ItemType::Collect);
}

void ItemType::Start() {
  if (auto* collider = GetComponent<sd::Collider>()) collider->SetTrigger(true);
  allowCollect = true;
}

void ItemType::Collect() {
  if (!allowCollect || isCollected) return;
  isCollected = true;
  switch (itemType) {
    case Type::coin:
      GlobalValue::SavedCoins(GlobalValue::SavedCoins() + amount);
      GlobalValue::CurrentLevelCoins += 1;
      if (GameManager::Instance) GameManager::Instance->coinPickups += 1;
      break;
    case Type::dart:
      if (GameManager::Instance) GameManager::Instance->AddBullet(amount);
      break;
    case Type::hearth:
    case Type::tripleDart:
      sd::Log::Warning("ItemType: this pickup needs the character's health and weapons");
      break;
  }
  SoundManager::PlaySfx(sound, soundVol);
  if (effect)
    sd::ObjectPool::GetNextObject(*effect).transform().SetPosition(transform().position());
  sd::Destroy(&gameObject());
}

}  // namespace platformer
