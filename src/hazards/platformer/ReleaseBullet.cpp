// Releasing one pooled boss bullet.
#include "hazards/platformer/ReleaseBullet.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/Projectile.h"

namespace hazards {

// Launches one pooled bullet from the owner's position. The object is placed and its Projectile
// given its heading, damage and speed before it is activated, so the flight data is ready by then.
// A template without a Projectile only logs a warning.
void ReleaseBullet(const sd::SceneObject& projectileTemplate, sd::SceneObject& owner, float angle,
                   int damage, float speed) {
  sd::SceneObject& bullet = sd::ObjectPool::GetNextObject(projectileTemplate, false);
  bullet.transform().SetPosition(owner.transform().position());
  auto* flight = bullet.GetComponent<platformer::Projectile>();
  if (!flight) {
    sd::Log::Warning("boss bullet template has no Projectile; nothing released");
    return;
  }
  flight->Initialize(&owner, sd::Vec2::FromAngle(angle), {}, false, false, damage, speed);
  bullet.SetActive(true);
}

}  // namespace hazards
