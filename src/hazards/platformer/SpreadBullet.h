// A burst of the platformer boss: when it becomes active it releases a ring of bullets at equal
// angles from its position, then returns to its pool.
// Depends on: platform fx (ObjectPool), platformer Projectile.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class SpreadBullet : public sd::Behaviour {
 public:
  int numberBullet = 10;
  int damagePerBullet = 50;
  sd::Ref<sd::SceneObject> projectile;  // template carrying a Projectile
  float bulletSpeed = 5;

  static void Describe(sd::TypeInfo<SpreadBullet>& t);

  void OnEnable() override;
};

}  // namespace hazards
