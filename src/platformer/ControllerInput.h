// The play scene's input relay: turns the on-screen controls' presses into character operations
// while the level is being played, shows the power-dart stock, chooses the level's control panel
// (PLATFORM or RUNNER), lets tutorial signs hide and show buttons, and reads the pause key and
// the restart shortcut. (The dodge key belongs to the dodge button where the scene has one.)
// Depends on: platformer GameManager, Player, MenuManager, KeyboardKeys.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Text.h"
#include "platformer/IListener.h"

namespace platformer {

class Player;

class ControllerInput : public sd::Behaviour, public IListener {
 public:
  static inline ControllerInput* Instance = nullptr;

  sd::Ref<sd::Text> powerAmount;
  sd::Ref<sd::SceneObject> PLATFORM, RUNNER;
  sd::Ref<platformer::Player> Player;  // found at start
  sd::Ref<sd::SceneObject> btnJump, btnMelee, btnRange, btnDash;
  bool isMovingLeft = false, isMovingRight = false;
  // Without a dodge button in the scene the relay reads the dodge key itself.
  bool readDodgeKey = true;

  void MoveLeft();
  void MoveRight();
  void StopMove();
  void FallDown();
  void Jump();
  void JumpOff();
  void Dogge();
  void MeleeAttack();
  void RangeAttack(bool power);
  void NoHoldingNormalBullet();
  void TurnJump(bool isOn);
  void TurnMelee(bool isOn);
  void TurnRange(bool isOn);
  void TurnDash(bool isOn);

  static void Describe(sd::TypeInfo<ControllerInput>& t);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool Playing();
};

}  // namespace platformer
