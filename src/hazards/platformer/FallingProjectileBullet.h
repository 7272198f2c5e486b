// A row of bullets above the character: centred on where it was made, it hangs still for its
// delay, then lets every bullet fall.
// Depends on: hazards FallingProjectileBulletBullet.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/bosses/IFallingRow.h"

namespace hazards {

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public sd::Behaviour, public platformer::IFallingRow {
 public:
  sd::Ref<sd::SceneObject> bullet;  // template carrying FallingProjectileBulletBullet
  float speed = 30;
  float delay = 1;
  float space = 2;
  int numberBullet = 4;
  std::vector<sd::Ref<FallingProjectileBulletBullet>> bullets;

  void Init(int _numberBulet, float _delay, float _speed, float _space) override;
  void Release();

  static void Describe(sd::TypeInfo<FallingProjectileBullet>& t);

  void Start() override;
};

}  // namespace hazards
