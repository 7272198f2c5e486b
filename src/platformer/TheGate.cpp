// Gate.
#include "platformer/TheGate.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platformer/FloatingTexts.h"
#include "platformer/GameManager.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Runs a gate that opens when the player comes near and, if it is locked, has the key. OnEnable
// starts Watch, which polls CharacterThere and asks OpenGate for a decision. A refusal sends Watch
// back to polling; acceptance ends the polling, and after a delay the gate slides to its open
// position. Awake must have stored oriGatePos before that slide.
constexpr float kWatchInterval = 0.1f;
constexpr float kOpenDelay = 1;
constexpr float kArrived = 0.01f;
}  // namespace

void TheGate::Describe(sd::TypeInfo<TheGate>& t) {
  t.Field("gate", &TheGate::gate)
      .Field("speed", &TheGate::speed)
      .Field("moveY", &TheGate::moveY)
      .Field("checkingRadius", &TheGate::checkingRadius)
      .Field("isLocked", &TheGate::isLocked)
      .Field("buttonTrigger", &TheGate::buttonTrigger)
      .Field("statusDoorSr", &TheGate::statusDoorSr)
      .Field("lockedSprite", &TheGate::lockedSprite)
      .Field("openImage", &TheGate::openImage)
      .Field("soundOpen", &TheGate::soundOpen)
      .Field("soundLocked", &TheGate::soundLocked)
      .Field("soundUnlock", &TheGate::soundUnlock)
      .Field("lockMessage", &TheGate::lockMessage)
      .Field("unlockMessage", &TheGate::unlockMessage);
}

void TheGate::Awake() {
  if (gate) oriGatePos = gate->position();
}

void TheGate::Start() {
  if (statusDoorSr) statusDoorSr->sprite = isLocked ? lockedSprite : openImage;
  SetButtonShown(false);
}

void TheGate::OnEnable() {
  // Ends an earlier Watch, so enabling again never leaves two of them moving the gate.
  StopAllRoutines();
  StartRoutine(Watch());
}

void TheGate::SetButtonShown(bool shown) {
  if (buttonTrigger) buttonTrigger->SetActive(shown);
}

bool TheGate::CharacterThere() const {
  if (!GameManager::Instance) return false;
  // With zero direction and distance the cast tests just the circle around this object.
  return sd::Physics::CircleCast(transform().position().xy(), checkingRadius, {0, 0}, 0,
                                 GameManager::Instance->playerLayer)
             .collider != nullptr;
}

sd::Routine TheGate::Watch() {
  for (;;) {
    co_await sd::Seconds{kWatchInterval};
    if (!CharacterThere()) continue;
    SetButtonShown(true);
    // After a refusal the loop below waits until the player has left, so the locked sound and
    // message come once per visit.
    if (OpenGate()) break;
    while (CharacterThere()) co_await sd::Seconds{kWatchInterval};
    SetButtonShown(false);
  }
  SetButtonShown(false);
  co_await sd::Seconds{kOpenDelay};
  SoundManager::PlaySfx(soundOpen);
  if (!gate) co_return;
  // Measured from the position stored in Awake, so a repeated run does not raise an open gate by
  // another moveY.
  const sd::Vec3 open{oriGatePos.x, oriGatePos.y + moveY, 0};
  for (;;) {
    const sd::Vec3 p = gate->position();
    const float dx = open.x - p.x, dy = open.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < kArrived) break;
    const float step = speed * sd::Time::deltaTime();
    // Caps the step so the gate cannot overshoot: with a step of 0.04, a distance of 0.4 gives k =
    // 0.1, and a distance of 0.03 gives 1.
    const float k = distance <= step ? 1 : step / distance;
    gate->SetPosition({p.x + dx * k, p.y + dy * k, 0});
    co_await sd::NextFrame{};
  }
  SetButtonShown(false);
}

bool TheGate::OpenGate() {
  GameManager* game = GameManager::Instance;
  if (!isLocked) return true;
  if (game && game->hasKey) {
    // The key is used up, and clearing isLocked lets later visits through without one.
    game->isHasKey(false);
    isLocked = false;
    if (statusDoorSr) statusDoorSr->sprite = openImage;
    SoundManager::PlaySfx(soundUnlock);
    ShowMessage(unlockMessage);
    return true;
  }
  SoundManager::PlaySfx(soundLocked);
  ShowMessage(lockMessage);
  return false;
}

void TheGate::ShowMessage(const std::string& message) {
  FloatingTexts::Show(message, FloatingTexts::kYellow, transform().position().xy());
}

}  // namespace platformer
