// A falling stone that, on its first landing, shows its effect, shakes the camera, plays its sound
// and is pushed sideways at a point above its centre so that it tips over; then it is a plain body.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class AudioClip;
class PhysicsBody;
}  // namespace sd

namespace hazards {

class SmartFallingStone : public sd::Behaviour {
 public:
  sd::Ref<sd::PhysicsBody> rig;  // the body on the same object
  float torgeForce = 100;        // sideways push on landing
  sd::Vec2 addForcePosition{0, 0.5f};
  bool isWorked = false;
  sd::Ref<sd::SceneObject> hitGroundFX;  // from the object pool
  std::shared_ptr<sd::AudioClip> soundHitGround;
  bool playEarthQuakeOnHit = true;
  float _eqTime = 0.1f;
  float _eqSpeed = 60;
  float _eqSize = 1;

  static void Describe(sd::TypeInfo<SmartFallingStone>& t);
  void Start() override;
  void OnCollisionEnter(const sd::Collision& collision) override;
};

}  // namespace hazards
