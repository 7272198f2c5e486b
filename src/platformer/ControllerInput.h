// The play scene's input relay: turns the controls' presses into character operations while the
// level is being played, reads the pause key (and, until the dodge button exists, the dodge key)
// and the restart shortcut.
// Depends on: platformer GameManager, Player, MenuManager, KeyboardKeys.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/IListener.h"

namespace platformer {

class Player;

class ControllerInput : public sd::Behaviour, public IListener {
 public:
  static inline ControllerInput* Instance = nullptr;

  sd::Ref<platformer::Player> Player;  // found at start
  bool isMovingLeft = false, isMovingRight = false;

  void MoveLeft();
  void MoveRight();
  void StopMove();
  void FallDown();
  void Jump();
  void JumpOff();
  void Dogge();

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
