// An explosive charge: armed by its first collision, it speeds its animation up and blows after a
// delay (or at once when told), hurting every damageable collider within its radius.
// Depends on: platform core/physics/render/fx, platformer ICanTakeDamage, GameManager,
// SoundManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class Grenade : public sd::Behaviour {
 public:
  float delayBlowOnGrounded = 0.5f;
  std::shared_ptr<sd::AudioClip> soundDestroy;
  std::vector<sd::Ref<sd::SceneObject>> DestroyFX;
  sd::LayerMask collisionLayer;
  int makeDamage = 100;
  float radius = 3;
  bool isBlowingUp = false;

  void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
  void DoExplosion();

  static void Describe(sd::TypeInfo<Grenade>& t);

  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  sd::Routine Fuse();
  bool exploded_ = false;
};

}  // namespace platformer
