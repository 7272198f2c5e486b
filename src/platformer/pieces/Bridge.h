// A bridge plank: shakes when stood on and drops under gravity delayFalling seconds later; with
// AfterTime it is back in place delayRespawn seconds after it dropped.
// Depends on: platform physics/render, platformer SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platformer/IStandOnEvent.h"
#include "platformer/pieces/RespawnType.h"

namespace platformer {

class Bridge : public sd::Behaviour, public IStandOnEvent {
 public:
  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;
  float delayFalling = 0.5f;
  std::shared_ptr<sd::AudioClip> soundBridge;
  bool isWorking = false;
  sd::Vec3 oriPos;

  static void Describe(sd::TypeInfo<Bridge>& t);

  void Awake() override;
  void Start() override;
  void StandOnEvent(sd::SceneObject* instigator) override;

 private:
  sd::Routine Fall();
  void Reset();

  sd::Ref<sd::Animator> anim_;
  sd::Ref<sd::BoxCollider> box_;
  sd::Ref<sd::PhysicsBody> body_;
};

}  // namespace platformer
