// The laser shot's flight and end.
#include "hazards/Laser.h"

#include "platform/core/Reflection.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace hazards {

// Drives one shot from spawn to removal. FixedUpdate sets its velocity again at each physics step,
// while Update and OnTriggerEnter decide when it ends, by leaving the view or by touching one of
// the layers in EndsTheShot. Both ways go through DestroyLaser, but only a hit leaves the spark
// behind.
void Laser::Describe(sd::TypeInfo<Laser>& t) {
  t.Field("rb", &Laser::rb)
      .Field("laserHitEffect", &Laser::laserHitEffect)
      .Field("Speed", &Laser::Speed)
      .Method("DestroyAfter", &Laser::DestroyAfter)
      .Method("DestroyLaser", &Laser::DestroyLaser);
}

void Laser::Start() {
  mainCamera = sd::Camera::main();
  if (!rb) rb = GetComponent<sd::PhysicsBody>();
  if (!rb) sd::Log::Warning("Laser: no PhysicsBody on the shot; it does not fly");
}

void Laser::FixedUpdate() {
  // Speed is scaled by the step length, so the real velocity is much smaller than the field: 500
  // with a step of 0.02 s gives 10 units per second. Changing the physics step therefore changes
  // how fast shots fly.
  if (rb) rb->SetVelocity({Speed * sd::Time::fixedDeltaTime(), 0});
}

void Laser::Update() {
  if (!mainCamera) mainCamera = sd::Camera::main();  // a camera may come after the shot
  if (!mainCamera) return;
  // Viewport x runs from 0 at the left edge to 1 at the right, so the limit follows the camera as
  // it moves.
  const float rightEdge = mainCamera->ViewportToWorldPoint({1, 0.5f}).x;
  if (transform().position().x > rightEdge) DestroyLaser();
}

void Laser::OnTriggerEnter(sd::Collider& other) {
  if (gameObject().destroyPending()) return;  // already ended on something else this step
  if (!EndsTheShot(other.gameObject().layer)) return;
  // The spark is a child of the shot, so it has to be detached before the shot is destroyed or it
  // would go with it.
  LeaveHitEffect();
  DestroyLaser();
}

bool Laser::EndsTheShot(int layer) {
  for (const char* name : {"Enemy", "Enemy Objects", "Foreground"})
    if (layer == sd::Layers::NameToLayer(name)) return true;
  return false;
}

void Laser::LeaveHitEffect() {
  if (!laserHitEffect) return;
  laserHitEffect->transform().SetParent(nullptr, true);  // stays where the shot ended
  laserHitEffect->SetActive(true);
}

void Laser::DestroyAfter(float seconds) {
  // The method is given by name as text, so renaming DestroyLaser means changing this string too.
  CallLater("DestroyLaser", seconds);
}

void Laser::DestroyLaser() {
  sd::Destroy(&gameObject());
}

}  // namespace hazards
