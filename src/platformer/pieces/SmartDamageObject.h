// A breakable object (a crate, a vase): takes hits until its health runs out, then breaks.
// Depends on: platformer ICanTakeDamage, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class SmartDamageObject : public sd::Behaviour, public ICanTakeDamage {
 public:
  bool canBeHit = true;
  sd::Ref<sd::SceneObject> HurtEffect;
  sd::Ref<sd::SceneObject> DestroyEffect;
  float health = 50;
  float currentHealth = 50;
  std::shared_ptr<sd::AudioClip> hurtSound;
  std::shared_ptr<sd::AudioClip> deadSound;
  bool isDead = false;

  static void Describe(sd::TypeInfo<SmartDamageObject>& t);
  void Start() override;
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

 private:
  void Spawn(const sd::Ref<sd::SceneObject>& effect) const;
};

}  // namespace platformer
