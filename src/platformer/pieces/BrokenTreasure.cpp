// Treasure block.
#include "platformer/pieces/BrokenTreasure.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Opens the block once, whichever way it is reached: the head bump and the direct call both end in
// TakeDamage, which ignores the damage amount. isWorked blocks a second opening. The items come
// out first, then the block is destroyed or stays with another sprite.
void BrokenTreasure::Describe(sd::TypeInfo<BrokenTreasure>& t) {
  t.Field("blockTyle", &BrokenTreasure::blockTyle)
      .Field("changeSprite", &BrokenTreasure::changeSprite)
      .Field("destroyFX", &BrokenTreasure::destroyFX)
      .Field("volume", &BrokenTreasure::volume)
      .Field("sound", &BrokenTreasure::sound)
      .Method("BoxHit", &BrokenTreasure::BoxHit)
      .Method("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
}

void BrokenTreasure::BoxHit() {
  DestroyAndGivePlayerProp();
  sd::SceneObject* character = sd::FindWithTag("Player");
  // Done even if the block was already open, so the bump ends the character's rise each time. A
  // missing character is skipped.
  if (Player* player = character ? character->GetComponent<Player>() : nullptr)
    player->velocity.y = 0;
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
  TakeDamage(0, {}, sd::FindWithTag("Player"), {});
}

void BrokenTreasure::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  if (isWorked) return;
  isWorked = true;
  if (auto* items = gameObject().GetComponent<EnemySpawnItem>()) items->SpawnItem();
  // Matters for the variant that stays in the level: it keeps its picture but no longer collides
  // through this collider.
  if (auto* collider = gameObject().GetComponent<sd::Collider>()) collider->SetEnabled(false);
  SoundManager::PlaySfx(sound, volume);
  if (blockTyle == BlockTyle::Destroyable) {
    if (destroyFX) sd::Instantiate(*destroyFX, transform().position()).SetActive(true);
    sd::Destroy(&gameObject());
    return;
  }
  if (auto* renderer = gameObject().GetComponent<sd::SpriteRenderer>())
    renderer->sprite = changeSprite;
}

}  // namespace platformer
