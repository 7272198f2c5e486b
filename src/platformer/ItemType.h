// An item pickup lying in a level: a coin or a handful of darts, collected by the character's
// trigger. (Hearts, triple darts and pickups dropped by enemies come with the character's health
// and the enemies.)
// Depends on: platformer GlobalValue, GameManager, SoundManager; platform fx (object pool).
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace platformer {

class ItemType : public sd::Behaviour {
 public:
  enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };

  Type itemType = Type::coin;
  int amount = 1;
  float soundVol = 0.8f;
  std::shared_ptr<sd::AudioClip> sound;
  sd::Ref<sd::SceneObject> effect;
  bool isCollected = false, allowCollect = false;

  void Collect();

  static void Describe(sd::TypeInfo<ItemType>& t);

  void Start() override;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::ItemType::Type> {
  static constexpr std::pair<const char*, platformer::ItemType::Type> list[] = {
      {"coin", platformer::ItemType::Type::coin},
      {"dart", platformer::ItemType::Type::dart},
      {"hearth", platformer::ItemType::Type::hearth},
      {"tripleDart", platformer::ItemType::Type::tripleDart}};
};
