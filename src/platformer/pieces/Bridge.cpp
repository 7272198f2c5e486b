// Bridge plank.
#include "platformer/pieces/Bridge.h"

#include "platform/core/Reflection.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Holds the plank still as a kinematic body until something stands on it, then lets the Fall
// routine release it and, for AfterTime, put it back. isWorking stays raised from the first step
// until Reset, so further steps do not start a second fall.
void Bridge::Describe(sd::TypeInfo<Bridge>& t) {
  t.Field("respawnType", &Bridge::respawnType)
      .Field("delayRespawn", &Bridge::delayRespawn)
      .Field("delayFalling", &Bridge::delayFalling)
      .Field("soundBridge", &Bridge::soundBridge);
}

void Bridge::Awake() {
  anim_ = GetComponent<sd::Animator>();
  box_ = GetComponent<sd::BoxCollider>();
  body_ = GetComponent<sd::PhysicsBody>();
  if (body_) body_->SetKinematic(true);
}

void Bridge::Start() {
  oriPos = transform().position();
}

void Bridge::StandOnEvent(sd::SceneObject*) {
  if (isWorking) return;
  isWorking = true;
  SoundManager::PlaySfx(soundBridge);
  if (anim_) anim_->SetTrigger("Shake");
  StartRoutine(Fall());
}

sd::Routine Bridge::Fall() {
  co_await sd::Seconds{delayFalling};
  if (body_) body_->SetKinematic(false);
  // With its box off, the falling plank no longer carries or blocks anything through it.
  if (box_) box_->SetEnabled(false);
  // For other respawn types isWorking stays raised, so the plank reacts only once.
  if (respawnType != RespawnType::AfterTime) co_return;
  co_await sd::Seconds{delayRespawn};
  Reset();
}

void Bridge::Reset() {
  transform().SetPosition(oriPos);
  transform().SetEulerAngles({0, 0, 0});
  if (box_) box_->SetEnabled(true);
  if (body_) {
    body_->SetKinematic(true);
    // Clears the speed and spin gathered in the fall.
    body_->SetVelocity({0, 0});
    body_->SetAngularVelocity(0);
  }
  isWorking = false;
  if (anim_) anim_->SetTrigger("reset");
}

}  // namespace platformer
