// The runner's laser shot: flies straight to the right, vanishes past the right edge of the view,
// and ends on the first enemy, enemy object or ground it meets, leaving its hit spark behind.
// Enemies count the hit themselves (EnemyHealth) by the shot's tag "Player Laser".
// Depends on: platform core, physics, render.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"

namespace hazards {

class Laser : public sd::Behaviour {
 public:
  sd::Ref<sd::PhysicsBody> rb;              // the shot's body
  sd::Ref<sd::SceneObject> laserHitEffect;  // hidden child, shown where the shot ends
  float Speed = 0;                          // x velocity = Speed * physics step length
  sd::Ref<sd::Camera> mainCamera;           // the main camera, taken at start

  // Destroys the shot after the given scaled seconds (delayed call "DestroyLaser").
  void DestroyAfter(float seconds);
  void DestroyLaser();

  static void Describe(sd::TypeInfo<Laser>& t);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  static bool EndsTheShot(int layer);
  void LeaveHitEffect();
};

}  // namespace hazards
