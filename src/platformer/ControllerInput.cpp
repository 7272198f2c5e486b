// The play scene's input relay.
#include "platformer/ControllerInput.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platformer/GameManager.h"
#include "platformer/KeyboardKeys.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"

namespace platformer {

void ControllerInput::Describe(sd::TypeInfo<ControllerInput>& t) {
  t.Method("MoveLeft", &ControllerInput::MoveLeft)
      .Method("MoveRight", &ControllerInput::MoveRight)
      .Method("StopMove", &ControllerInput::StopMove)
      .Method("FallDown", &ControllerInput::FallDown)
      .Method("Jump", &ControllerInput::Jump)
      .Method("JumpOff", &ControllerInput::JumpOff)
      .Method("Dogge", &ControllerInput::Dogge);
}

void ControllerInput::Awake() {
  Instance = this;
}

void ControllerInput::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ControllerInput::OnEnable() {
  if (GameManager::Instance) StopMove();
}

void ControllerInput::Start() {
  Player = sd::FindObjectOfType<platformer::Player>();
  if (!Player) sd::Log::Error("There are no Player character on scene");
}

bool ControllerInput::Playing() {
  return GameManager::Instance && GameManager::Instance->State == GameState::Playing;
}

void ControllerInput::Update() {
  const KeyboardKeys* keys = KeyboardKeys::Active();
  if (keys && KeyboardKeys::Down(keys->keyPause) && MenuManager::Instance)
    MenuManager::Instance->Pause();
  if (keys && KeyboardKeys::Down(keys->keyDogge)) Dogge();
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

void ControllerInput::Dogge() {
  if (GameManager::Instance && GameManager::Instance->Player)
    GameManager::Instance->Player->Dogge(false);
}

}  // namespace platformer
