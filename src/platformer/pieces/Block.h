// A block the character bumps from below: each bump gives one random treasure and knocks out the
// enemies standing on it; used up, it breaks or (rocky) turns into a plain static block.
// Depends on: platformer ICanTakeDamage, SoundManager.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class Block : public sd::Behaviour, public ICanTakeDamage {
 public:
  enum class BlockTyle { Destroyable = 0, Rocky = 1 };

  BlockTyle blockTyle = BlockTyle::Destroyable;
  int maxHit = 1;
  float pushEnemyUp = 7;
  float sizeDetectEnemies = 0.25f;
  sd::Ref<sd::SceneObject> DestroyEffect;
  std::vector<sd::Ref<sd::SceneObject>> Treasure;  // templates, one given per bump
  sd::Ref<sd::Transform> spawnPoint;               // own position when unset
  std::shared_ptr<sd::Sprite> imageBlockStatic;
  std::shared_ptr<sd::AudioClip> soundDestroy;
  std::shared_ptr<sd::AudioClip> soundSpawn;
  float soundDestroyVolume = 0.5f;
  float soundSpawnVolume = 0.5f;

  int currentHitLeft = 1;
  bool isWaitNextHit = false;

  static void Describe(sd::TypeInfo<Block>& t);
  void Start() override;
  void BoxHit();
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

 private:
  sd::Routine Bump();
  bool GiveTreasure();
  void HitEnemiesOnTop();
  void UseUp(bool gaveTreasure);
  sd::Vec3 SpawnPosition() const;

  sd::Ref<sd::Animator> anim_;
  sd::Ref<sd::SpriteRenderer> spriteRenderer_;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::Block::BlockTyle> {
  static constexpr std::pair<const char*, platformer::Block::BlockTyle> list[] = {
      {"Destroyable", platformer::Block::BlockTyle::Destroyable},
      {"Rocky", platformer::Block::BlockTyle::Rocky}};
};
