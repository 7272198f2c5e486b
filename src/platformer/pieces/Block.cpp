// Bumped block.
#include "platformer/pieces/Block.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Turns a bump or any damage into one pass of the Bump routine, which gives a treasure, strikes
// the enemies on top and then counts the hit. isWaitNextHit and currentHitLeft guard the entry, so
// calls during a bump or after the last hit do nothing. The last hit goes to UseUp, which destroys
// the block or leaves it with its static picture.
void Block::Describe(sd::TypeInfo<Block>& t) {
  t.Field("blockTyle", &Block::blockTyle)
      .Field("maxHit", &Block::maxHit)
      .Field("pushEnemyUp", &Block::pushEnemyUp)
      .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
      .Field("DestroyEffect", &Block::DestroyEffect)
      .Field("Treasure", &Block::Treasure)
      .Field("spawnPoint", &Block::spawnPoint)
      .Field("imageBlockStatic", &Block::imageBlockStatic)
      .Field("soundDestroy", &Block::soundDestroy)
      .Field("soundSpawn", &Block::soundSpawn)
      .Field("soundDestroyVolume", &Block::soundDestroyVolume)
      .Field("soundSpawnVolume", &Block::soundSpawnVolume)
      .Method("BoxHit", &Block::BoxHit);
}

void Block::Start() {
  // A maxHit of zero or less still allows one bump.
  currentHitLeft = std::max(maxHit, 1);
  anim_ = gameObject().GetComponent<sd::Animator>();
  spriteRenderer_ = gameObject().GetComponent<sd::SpriteRenderer>();
}

void Block::BoxHit() {
  if (isWaitNextHit || currentHitLeft <= 0) return;
  StartRoutine(Bump());
}

void Block::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  BoxHit();
}

sd::Routine Block::Bump() {
  isWaitNextHit = true;
  const bool gaveTreasure = GiveTreasure();
  HitEnemiesOnTop();
  if (anim_) anim_->SetTrigger("hit");
  currentHitLeft -= 1;
  if (currentHitLeft <= 0) {
    UseUp(gaveTreasure);
    // Leaves isWaitNextHit raised, so a block about to be destroyed takes no further bump.
    if (blockTyle == BlockTyle::Destroyable) co_return;
  }
  // Holding the flag until the next frame makes several contacts within one frame count as one
  // bump.
  co_await sd::NextFrame{};
  isWaitNextHit = false;
}

bool Block::GiveTreasure() {
  if (Treasure.empty()) return false;
  const auto& chosen =
      Treasure[static_cast<size_t>(sd::Random::Range(0, static_cast<int>(Treasure.size())))];
  // An empty entry in the list can be drawn; that bump then gives nothing and counts as without
  // treasure.
  if (!chosen) return false;
  sd::Instantiate(*chosen, SpawnPosition()).SetActive(true);
  SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
  return true;
}

// Whatever stands on the block when it is bumped is knocked out at once.
void Block::HitEnemiesOnTop() {
  const sd::Vec3 at = SpawnPosition();
  const sd::LayerMask enemies = sd::LayerMask::Of(sd::Layers::NameToLayer("Enemies"));
  for (sd::Collider* hit :
       sd::Physics::OverlapCircleAll({at.x, at.y}, sizeDetectEnemies, enemies)) {
    sd::SceneObject& object = hit->gameObject();
    // Skips this block and other blocks, which take damage too and would be bumped in turn.
    if (&object == &gameObject() || object.GetComponent<Block>()) continue;
    if (auto* victim = object.GetComponent<ICanTakeDamage>())
      victim->TakeDamage(10000, {0, pushEnemyUp}, &gameObject(), {});
  }
}

void Block::UseUp(bool gaveTreasure) {
  if (blockTyle == BlockTyle::Rocky) {
    if (spriteRenderer_) spriteRenderer_->sprite = imageBlockStatic;
    // A rocky block stays in the level; with no hits left, BoxHit ignores it from now on.
    return;
  }
  // The spawn sound has already played if the last bump gave a treasure, so the break sound is
  // left out.
  if (!gaveTreasure) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
  if (DestroyEffect) sd::Instantiate(*DestroyEffect, transform().position()).SetActive(true);
  sd::Destroy(&gameObject());
}

sd::Vec3 Block::SpawnPosition() const {
  return spawnPoint ? spawnPoint->position() : transform().position();
}

}  // namespace platformer
