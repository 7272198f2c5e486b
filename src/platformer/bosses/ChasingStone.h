// A stone the boss throws: it flies straight at where the character was (plus an offset), or
// homes in on the character with its radar. A hit from the character's weapons breaks it; the
// damage it deals comes from a damage component on its template.
// Depends on: platform core, platformer GameManager, Player, SoundManager, ICanTakeDamage.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class Player;

class ChasingStone : public sd::Behaviour, public ICanTakeDamage {
 public:
  float speedMin = 2, speedMax = 3;
  float speed = 0;  // runtime: drawn between the two when it starts
  sd::Vec2 direction;
  sd::Ref<sd::SceneObject> ExplosionFx;
  std::shared_ptr<sd::AudioClip> destroySound;
  float radarRadius = 3;
  bool isUseRadar = false;
  bool isChasingPlayer = true;
  sd::Ref<Player> player;

  void Init(float YOffset, float XOffset, bool _isUseRadar);
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<ChasingStone>& t);

  void Start() override;
  void Update() override;

 private:
  sd::Vec2 AimFrom(float YOffset, float XOffset) const;
};

}  // namespace platformer
