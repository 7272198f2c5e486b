// The play scene's input relay.
#include "platformer/ControllerInput.h"

#include <algorithm>
#include <string>

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/KeyboardKeys.h"
#include "platformer/LevelMapType.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"

namespace platformer {

// Passes presses on to the character while the game is in its Playing state and runs the dodge and
// dart timers for the buttons to read. Start must find the Player before moves, jumps and attacks
// have any effect. Update counts the dodge cooldown down before it reads the dodge key, so a dodge
// can start in the very frame the cooldown ends. After that it runs the dart timer and repeats the
// held direction.
void ControllerInput::Describe(sd::TypeInfo<ControllerInput>& t) {
  t.Method("MoveLeft", &ControllerInput::MoveLeft)
      .Method("MoveRight", &ControllerInput::MoveRight)
      .Method("StopMove", &ControllerInput::StopMove)
      .Method("FallDown", &ControllerInput::FallDown)
      .Method("Jump", &ControllerInput::Jump)
      .Method("JumpOff", &ControllerInput::JumpOff)
      .Method("Dogge", &ControllerInput::Dogge)
      .Method("MeleeAttack", &ControllerInput::MeleeAttack)
      .Method("RangeAttack", &ControllerInput::RangeAttack)
      .Method("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet)
      .Method("TurnJump", &ControllerInput::TurnJump)
      .Method("TurnMelee", &ControllerInput::TurnMelee)
      .Method("TurnRange", &ControllerInput::TurnRange)
      .Method("TurnDash", &ControllerInput::TurnDash)
      .Field("powerAmount", &ControllerInput::powerAmount)
      .Field("PLATFORM", &ControllerInput::PLATFORM)
      .Field("RUNNER", &ControllerInput::RUNNER)
      .Field("btnJump", &ControllerInput::btnJump)
      .Field("btnMelee", &ControllerInput::btnMelee)
      .Field("btnRange", &ControllerInput::btnRange)
      .Field("btnDash", &ControllerInput::btnDash)
      .Field("dodgeCoolDown", &ControllerInput::dodgeCoolDown)
      .Field("timeMakeNewDart", &ControllerInput::timeMakeNewDart);
}

void ControllerInput::Awake() {
  Instance = this;
}

void ControllerInput::OnDestroy() {
  // Another relay may have taken Instance in its Awake before this one is destroyed; the test
  // keeps that newer pointer.
  if (Instance == this) Instance = nullptr;
}

void ControllerInput::OnEnable() {
  // Drops a direction still held from before the relay was disabled, so the character does not
  // walk on unasked. Before Start has found the Player, StopMove returns at once.
  if (GameManager::Instance) StopMove();
}

void ControllerInput::Start() {
  Player = sd::FindObjectOfType<platformer::Player>();
  if (!Player) sd::Log::Error("There are no Player character on scene");
  // Without a LevelMapType the level gets the PLATFORM panel.
  const bool runner =
      LevelMapType::Instance && LevelMapType::Instance->controllerType == CONTROLLER::RUNNER;
  if (PLATFORM) PLATFORM->SetActive(!runner);
  if (RUNNER) RUNNER->SetActive(runner);
  // A level that starts with an empty stock waits the whole time for its first free dart.
  dartCoolDownCounter = timeMakeNewDart;
}

// Also false without a GameManager, so code that has passed this check may use
// GameManager::Instance directly, as Dogge does.
bool ControllerInput::Playing() {
  return GameManager::Instance && GameManager::Instance->State == GameState::Playing;
}

void ControllerInput::Update() {
  if (powerAmount) powerAmount->text = std::to_string(GlobalValue::powerBullet());
  const KeyboardKeys* keys = KeyboardKeys::Active();
  // A panel's back button that the UI pressed with the same key has already answered it.
  if (keys && KeyboardKeys::Down(keys->keyPause) && MenuManager::Instance &&
      !sd::UiSystem::BackTakenThisFrame())
    MenuManager::Instance->Pause();
  CountDodgeCoolDown();
  if (keys && KeyboardKeys::Down(keys->keyDogge)) Dogge();
  MakeNewDart();
  // The flags stay set after a press until StopMove clears them, so a single press keeps the
  // character moving. If both are set, right wins.
  if (isMovingRight)
    MoveRight();
  else if (isMovingLeft)
    MoveLeft();
  if (sd::Input::GetKey("left ctrl") && sd::Input::GetKeyDown("r") && MenuManager::Instance)
    MenuManager::Instance->RestartGame();
}

void ControllerInput::MoveLeft() {
  if (!Playing() || !Player) return;
  Player->MoveLeft();
  isMovingLeft = true;
}

void ControllerInput::MoveRight() {
  if (!Playing() || !Player) return;
  Player->MoveRight();
  isMovingRight = true;
}

void ControllerInput::StopMove() {
  if (!Playing() || !Player) return;
  Player->StopMove();
  isMovingLeft = isMovingRight = false;
}

void ControllerInput::FallDown() {
  if (Playing() && Player) Player->FallDown();
}

void ControllerInput::Jump() {
  if (Playing() && Player) Player->Jump();
}

void ControllerInput::JumpOff() {
  if (Playing() && Player) Player->JumpOff();
}

// A dodge from any device: only while the level is played and its cooldown is over; the
// cooldown starts with a dodge that did start (the character's own checks may refuse it).
void ControllerInput::Dogge() {
  if (!Playing() || dodgeCoolDownLeft > 0) return;
  platformer::Player* hero = GameManager::Instance->Player;
  // A dodge under way has to be refused here: isDogging would still be true after the call below,
  // and the cooldown would start again without a new dodge.
  if (!hero || hero->isDogging) return;
  hero->Dogge(false);
  if (hero->isDogging) dodgeCoolDownLeft = DodgeCoolDown();
}

// With dodgeCoolDown at 3, an upgrade power of 1 gives 2 s; a power of 2.8 would leave 0.2 and is
// raised to 0.5.
float ControllerInput::DodgeCoolDown() const {
  float cut = GlobalValue::UpgradeItemPower("doggeRecharge");
  // Any comparison with NaN is false, so this form turns NaN into 0 along with negative values;
  // cut <= 0 would let it through.
  if (!(cut > 0)) cut = 0;  // also a damaged stored value (not a number)
  return std::max(dodgeCoolDown - cut, kLeastDodgeCoolDown);
}

// A death or a conversation makes the dodge ready again for the respawn or the talk's end.
void ControllerInput::CountDodgeCoolDown() {
  const GameManager* game = GameManager::Instance;
  if (game && (game->State == GameState::Dead || game->State == GameState::Waiting)) {
    dodgeCoolDownLeft = 0;
    return;
  }
  if (dodgeCoolDownLeft > 0)
    dodgeCoolDownLeft = std::max(0.0f, dodgeCoolDownLeft - sd::Time::deltaTime());
}

// Holds the timer at its full length while there are darts, so the wait begins only when the stock
// runs out. At zero it adds one dart, and the next call that finds a dart in stock refills the
// timer.
void ControllerInput::MakeNewDart() {
  const int darts = GlobalValue::Bullets();
  if (darts > 0) {
    dartCoolDownCounter = timeMakeNewDart;
    return;
  }
  dartCoolDownCounter -= sd::Time::deltaTime();
  if (dartCoolDownCounter <= 0) GlobalValue::Bullets(darts + 1);
}

void ControllerInput::MeleeAttack() {
  if (Playing() && Player) Player->MeleeAttack();
}

void ControllerInput::RangeAttack(bool power) {
  if (!Playing() || !Player) return;
  // The hold is set only for normal darts and lasts beyond this call; NoHoldingNormalBullet ends
  // it.
  if (!power) Player->HoldingNormalBullet(true);
  Player->RangeAttack(power);
}

// Does not ask for Playing, unlike the other character operations, so a button let go while the
// game is paused can still end the hold.
void ControllerInput::NoHoldingNormalBullet() {
  if (Player) Player->HoldingNormalBullet(false);
}

namespace {
// The buttons are optional: a scene that leaves one unset can still call its Turn method.
void Show(const sd::Ref<sd::SceneObject>& button, bool isOn) {
  if (button) button->SetActive(isOn);
}
}  // namespace

void ControllerInput::TurnJump(bool isOn) {
  Show(btnJump, isOn);
}

void ControllerInput::TurnMelee(bool isOn) {
  Show(btnMelee, isOn);
}

void ControllerInput::TurnRange(bool isOn) {
  Show(btnRange, isOn);
}

void ControllerInput::TurnDash(bool isOn) {
  Show(btnDash, isOn);
}

}  // namespace platformer
