// One bullet of a falling row: it hangs still until the row releases it, then flies along its
// direction and bursts on the first thing of its target layers it meets (never on a bullet of
// its own row), hurting it. A hit from the character's weapons bursts a released bullet.
// Depends on: platformer ICanTakeDamage, GameManager, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace hazards {

class FallingProjectileBulletBullet : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  sd::LayerMask targetLayer;
  float speed = 1;
  sd::Ref<sd::SceneObject> ExplosionFX;
  std::shared_ptr<sd::AudioClip> soundExplosion;
  int damageToGive = 100;
  sd::Vec2 direction;
  sd::Ref<sd::SceneObject> Owner;
  bool allowMoving = false;

  void Action(sd::Vec2 _direction, float _speed, sd::SceneObject* owner);
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<FallingProjectileBulletBullet>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  void Burst();
};

}  // namespace hazards
