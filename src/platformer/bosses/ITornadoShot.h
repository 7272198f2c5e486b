// The settings a boss hands to a copy of its tornado template before the copy becomes active, so
// that the boss's tornado settings govern the bullets.
#pragma once

namespace platformer {

class ITornadoShot {
 public:
  virtual void Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) = 0;

 protected:
  ~ITornadoShot() = default;
};

}  // namespace platformer
