// A pressure switch: pressed by what stands on it, it tells a target object "On" (and "Off" when
// the character steps off; a loose object keeps it down), and can slide a target between two
// points.
// Depends on: platformer IStandOnEvent, Player, SoundManager.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"
#include "platformer/IStandOnEvent.h"

namespace platformer {

class Player;

class PressureSwitchEvent : public sd::Behaviour, public IStandOnEvent {
 public:
  bool moveTarget = false;
  sd::Ref<sd::Transform> target;
  sd::Vec2 localActive{0, 0};
  sd::Vec2 localDisactive{1, 1};
  sd::Vec3 targetA, targetD;
  float moveSpeedA = 1;
  float moveSpeedD = 3;
  float movePercent = 0;
  sd::Ref<sd::SceneObject> targetObject;
  std::string eventOnMessage = "On";
  std::string eventOffMessage = "Off";
  std::shared_ptr<sd::AudioClip> soundOn;
  std::shared_ptr<sd::AudioClip> soundOff;
  bool state = false;  // pressed

  static void Describe(sd::TypeInfo<PressureSwitchEvent>& t);
  void Start() override;
  void Update() override;
  void StandOnEvent(sd::SceneObject* instigator) override;

 private:
  sd::Routine Press(sd::Ref<Player> player);
  void SetState(bool pressed);
  void Send(const std::string& message);

  sd::Ref<sd::Animator> anim_;
};

}  // namespace platformer
