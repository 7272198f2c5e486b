// A gate that slides open when the character reaches it; a locked one opens only by using up the
// level key, and refuses a character without it once per approach.
// Depends on: platform physics/render, platformer GameManager, SoundManager, FloatingTexts.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/SpriteRenderer.h"

namespace platformer {

class TheGate : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> gate;
  float speed = 2;
  float moveY = 3;
  float checkingRadius = 0.2f;
  bool isLocked = false;
  sd::Ref<sd::SceneObject> buttonTrigger;
  sd::Ref<sd::SpriteRenderer> statusDoorSr;
  std::shared_ptr<sd::Sprite> lockedSprite, openImage;
  std::shared_ptr<sd::AudioClip> soundOpen, soundLocked, soundUnlock;
  // The refusal and unlock messages, shown as yellow floating texts over the gate.
  std::string lockMessage = "Locked! Find the key", unlockMessage = "Unlocked!";
  sd::Vec3 oriGatePos;

  bool OpenGate();

  static void Describe(sd::TypeInfo<TheGate>& t);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  sd::Routine Watch();
  bool CharacterThere() const;
  void ShowMessage(const std::string& message);
  void SetButtonShown(bool shown);
};

}  // namespace platformer
