// A treasure block: opened once (bumped from below, or hit), it drops its items and breaks or
// changes its look.
// Depends on: platformer ICanTakeDamage, EnemySpawnItem, Player, SoundManager.
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class BrokenTreasure : public sd::Behaviour, public ICanTakeDamage {
 public:
  enum class BlockTyle { Destroyable = 0, ChangeSprite = 1 };

  BlockTyle blockTyle = BlockTyle::Destroyable;
  std::shared_ptr<sd::Sprite> changeSprite;
  sd::Ref<sd::SceneObject> destroyFX;
  float volume = 0.6f;
  std::shared_ptr<sd::AudioClip> sound;
  bool isWorked = false;

  static void Describe(sd::TypeInfo<BrokenTreasure>& t);
  // The character's head bump: opens it and stops the character's rise.
  void BoxHit();
  // Opens it as the character, without the bump.
  void DestroyAndGivePlayerProp();
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::BrokenTreasure::BlockTyle> {
  static constexpr std::pair<const char*, platformer::BrokenTreasure::BlockTyle> list[] = {
      {"Destroyable", platformer::BrokenTreasure::BlockTyle::Destroyable},
      {"ChangeSprite", platformer::BrokenTreasure::BlockTyle::ChangeSprite}};
};
