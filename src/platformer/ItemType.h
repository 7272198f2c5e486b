// An item pickup: a coin, a handful of darts or power darts, a heart or the triple-dart power,
// collected by the character's trigger. It lies in the level, or is dropped (Init with gravity):
// then it falls and bounces, may be collected once it stops rising, and goes after
// timeLiveAfterSpawned seconds. Depends on: platformer GlobalValue, GameManager, Player,
// SoundManager; platform physics, fx (object pool).
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace platformer {

class ItemType : public sd::Behaviour {
 public:
  enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3, powerDart = 4 };

  Type itemType = Type::coin;
  int amount = 1;
  float soundVol = 0.8f;
  std::shared_ptr<sd::AudioClip> sound;
  bool gravity = false;
  float timeLiveAfterSpawned = 6;
  sd::Vec2 forceSpawn{-5, 5};
  sd::Ref<sd::SceneObject> effect;
  bool isCollected = false, allowCollect = false;

  void Init(bool useGravity, sd::Vec2 pushForce);
  void Collect();

  static void Describe(sd::TypeInfo<ItemType>& t);

  void Start() override;

 private:
  sd::Routine Fall();
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::ItemType::Type> {
  static constexpr std::pair<const char*, platformer::ItemType::Type> list[] = {
      {"coin", platformer::ItemType::Type::coin},
      {"dart", platformer::ItemType::Type::dart},
      {"hearth", platformer::ItemType::Type::hearth},
      {"tripleDart", platformer::ItemType::Type::tripleDart},
      {"powerDart", platformer::ItemType::Type::powerDart}};
};
