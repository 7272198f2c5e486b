// The character's dart thrower: normal darts from the dart stock (unlimited with the defaults'
// defaultBulletMax), power darts from the power-dart stock, a fire rate, an optional delay, and
// a fan of darts per throw taken from the object pool.
// Depends on: platformer GlobalValue, DefaultValue, GameManager, Player, Projectile,
// SoundManager; platform fx (object pool).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class RangeAttack : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> FirePoint;
  bool standToFire = true;
  float standTime = 0.1f;
  float fireDelay = 0;
  float fireRate = 0;
  bool inverseDirection = false;
  float bulletSpeed = 10;
  int extraDamage = 0;  // the "dart" upgrade, read at start
  int normalSpeadBullet = 1;
  sd::Ref<sd::SceneObject> Projectile;
  int normalDamage = 30;
  bool useTrack = false;
  int speadBullet = 5;
  sd::Ref<sd::SceneObject> ProjectilePower;
  int powerDamage = 30;
  float nextFire = 0;
  std::shared_ptr<sd::AudioClip> soundAttack;

  // True when the throw was accepted (the darts follow after fireDelay).
  bool Fire(bool power);
  // Whether normal throws take nothing from the stock.
  static bool UnlimitedDarts();

  static void Describe(sd::TypeInfo<RangeAttack>& t);

  void Start() override;

 private:
  sd::Routine DelayedThrow(bool power);
  void Throw(bool power);
};

}  // namespace platformer
