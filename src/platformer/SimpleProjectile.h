// The dart: flies straight (or homes in on what its radar finds), deals its damage once to the
// first damageable thing on its way and breaks up on anything else, when it is struck, or when its
// time to live runs out. A power dart that breaks up leaves an exploding charge behind.
// Depends on: platformer Projectile, ICanTakeDamage, Grenade, GameManager, SoundManager; platform
// fx (object pool, screen shake).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/Projectile.h"

namespace platformer {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
 public:
  sd::Ref<sd::SceneObject> DestroyEffect;
  int pointToGivePlayer = 0;
  float timeToLive = 2;
  float timeLiveCounter = 0;
  sd::Ref<sd::SceneObject> newBulletEffect;
  std::shared_ptr<sd::AudioClip> soundHitEnemy, soundHitNothing;
  float soundHitEnemyVolume = 0.5f, soundHitNothingVolume = 0.5f;
  bool isDestroy = false;

  // Struck by something (a sword, another projectile).
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<SimpleProjectile>& t);

  void OnEnable() override;
  void Update() override;

 protected:
  void OnCollideTakeDamage(const sd::RaycastHit& hit, ICanTakeDamage& target) override;
  void OnCollideOther(const sd::RaycastHit& hit) override;

 private:
  void BreakUp();
  void FlyToTarget(float dt);
  void LookAround();
};

}  // namespace platformer
