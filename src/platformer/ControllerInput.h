// The play scene's input relay: turns the on-screen controls' presses and the dodge key into
// character operations while the level is being played, shows the power-dart stock, chooses the
// level's control panel (PLATFORM or RUNNER), lets tutorial signs hide and show buttons, and
// reads the pause key and the restart shortcut. It also keeps the two timers that must hold
// whatever device plays, since the on-screen controls are hidden on a desktop: the dodge's
// cooldown (shortened by the dodge-recharge upgrade) and the free dart that an empty stock
// gets after timeMakeNewDart seconds. The dodge and dart buttons only show them.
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
  float dodgeCoolDown = 3;        // s between dodges, before the dodge-recharge upgrade
  float dodgeCoolDownLeft = 0;    // runtime: time until the next dodge may start
  float timeMakeNewDart = 3;      // s until the free dart once the stock is empty
  float dartCoolDownCounter = 0;  // runtime: time left until the free dart

  // The cooldown a dodge starts now: dodgeCoolDown less the dodge-recharge upgrade's power, and
  // never under kLeastDodgeCoolDown.
  float DodgeCoolDown() const;
  static constexpr float kLeastDodgeCoolDown = 0.5f;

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
  void CountDodgeCoolDown();
  void MakeNewDart();
};

}  // namespace platformer
