// The boss's tornado: when it becomes active it plays its sound and sends one bullet to the
// right, or one each way, from its position; then it switches itself off.
// Depends on: platform fx (ObjectPool), platformer Projectile, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/bosses/ITornadoShot.h"

namespace hazards {

class TornadoBullet : public sd::Behaviour, public platformer::ITornadoShot {
 public:
  bool TA_twoDirection = true;
  int damagePerBullet = 50;
  sd::Ref<sd::SceneObject> projectile;  // template carrying a Projectile
  float bulletSpeed = 5;
  std::shared_ptr<sd::AudioClip> sound;

  void Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) override;

  static void Describe(sd::TypeInfo<TornadoBullet>& t);

  void OnEnable() override;
};

}  // namespace hazards
