// The boss's tornado.
#include "hazards/platformer/TornadoBullet.h"

#include "platform/core/Reflection.h"

#include "hazards/platformer/ReleaseBullet.h"
#include "platformer/SoundManager.h"

namespace hazards {

// Fires once per activation from values that Init or the scene has set beforehand.
void TornadoBullet::Describe(sd::TypeInfo<TornadoBullet>& t) {
  t.Field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
      .Field("damagePerBullet", &TornadoBullet::damagePerBullet)
      .Field("projectile", &TornadoBullet::projectile)
      .Field("bulletSpeed", &TornadoBullet::bulletSpeed)
      .Field("sound", &TornadoBullet::sound);
}

// Call this before activating the object: OnEnable reads the fields at once, so values set later
// count only from the next activation.
void TornadoBullet::Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) {
  TA_twoDirection = _TA_twoDirection;
  damagePerBullet = _damagePerBullet;
  bulletSpeed = _bulletSpeed;
}

void TornadoBullet::OnEnable() {
  if (sound) platformer::SoundManager::PlaySfx(sound);
  if (projectile) {
    ReleaseBullet(*projectile, gameObject(), 0, damagePerBullet, bulletSpeed);
    // The second bullet differs only in its angle, 180 degrees against 0.
    if (TA_twoDirection)
      ReleaseBullet(*projectile, gameObject(), 180, damagePerBullet, bulletSpeed);
  }
  // Runs even without a projectile, so the object is always ready to be activated again.
  gameObject().SetActive(false);
}

}  // namespace hazards
