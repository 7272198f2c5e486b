// The boss's ring burst.
#include "hazards/platformer/SpreadBullet.h"

#include "platform/core/Reflection.h"

#include "hazards/platformer/ReleaseBullet.h"

namespace hazards {

// Fires a full ring within one call each time its object is activated.
void SpreadBullet::Describe(sd::TypeInfo<SpreadBullet>& t) {
  t.Field("numberBullet", &SpreadBullet::numberBullet)
      .Field("damagePerBullet", &SpreadBullet::damagePerBullet)
      .Field("projectile", &SpreadBullet::projectile)
      .Field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

// The step is 360 / numberBullet degrees: 10 bullets leave at 0, 36, 72 and so on up to 324.
void SpreadBullet::OnEnable() {
  if (projectile && numberBullet > 0)
    for (int i = 0; i < numberBullet; ++i)
      ReleaseBullet(*projectile, gameObject(), 360.0f / static_cast<float>(numberBullet) * i,
                    damagePerBullet, bulletSpeed);
  // Switching off here lets the next activation fire again.
  gameObject().SetActive(false);
}

}  // namespace hazards
