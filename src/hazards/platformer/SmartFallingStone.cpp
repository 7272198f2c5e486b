// Falling stone's landing.
#include "hazards/platformer/SmartFallingStone.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/EarthquakeShake.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/SoundManager.h"

namespace hazards {

// Handles a single landing and then removes itself: Start caches the body, the first collision
// sets off all the reactions in one call, and only this component is destroyed while its object
// stays in the scene.
void SmartFallingStone::Describe(sd::TypeInfo<SmartFallingStone>& t) {
  t.Field("torgeForce", &SmartFallingStone::torgeForce)
      .Field("addForcePosition", &SmartFallingStone::addForcePosition)
      .Field("isWorked", &SmartFallingStone::isWorked)
      .Field("hitGroundFX", &SmartFallingStone::hitGroundFX)
      .Field("soundHitGround", &SmartFallingStone::soundHitGround)
      .Field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit)
      .Field("_eqTime", &SmartFallingStone::_eqTime, sd::FieldRange::NonNegative)
      .Field("_eqSpeed", &SmartFallingStone::_eqSpeed, sd::FieldRange::NonNegative)
      .Field("_eqSize", &SmartFallingStone::_eqSize, sd::FieldRange::NonNegative);
}

void SmartFallingStone::Start() {
  rig = GetComponent<sd::PhysicsBody>();
}

void SmartFallingStone::OnCollisionEnter(const sd::Collision&) {
  if (isWorked) return;
  const sd::Vec3 here = transform().position();
  if (hitGroundFX) sd::ObjectPool::GetNextObject(*hitGroundFX, true).transform().SetPosition(here);
  if (playEarthQuakeOnHit) sd::EarthquakeShake::Play(_eqTime, _eqSpeed, _eqSize);
  platformer::SoundManager::PlaySfx(soundHitGround);
  // The push is horizontal but acts away from the object's position, so it also turns the stone.
  // With the defaults, 100 to the right acts 0.5 above that position and tips it clockwise; a
  // negative torgeForce tips it left.
  if (rig) rig->AddForceAtPosition({torgeForce, 0}, here.xy() + addForcePosition);
  // Turns away a further contact that arrives before the component is gone.
  isWorked = true;
  sd::Destroy(this);
}

}  // namespace hazards
