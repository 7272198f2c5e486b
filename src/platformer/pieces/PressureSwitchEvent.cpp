// Pressure switch.
#include "platformer/pieces/PressureSwitchEvent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Turns being stood on into a pressed state, messages to another object and, optionally, a sliding
// target. StandOnEvent starts the Press routine, which holds the state for as long as the press
// lasts and sends the messages and sounds at its two ends. Update runs independently and only
// reads the state, moving the target towards the end that matches it.
void PressureSwitchEvent::Describe(sd::TypeInfo<PressureSwitchEvent>& t) {
  t.Field("moveTarget", &PressureSwitchEvent::moveTarget)
      .Field("target", &PressureSwitchEvent::target)
      .Field("localActive", &PressureSwitchEvent::localActive)
      .Field("localDisactive", &PressureSwitchEvent::localDisactive)
      .Field("moveSpeedA", &PressureSwitchEvent::moveSpeedA)
      .Field("moveSpeedD", &PressureSwitchEvent::moveSpeedD)
      .Field("targetObject", &PressureSwitchEvent::targetObject)
      .Field("eventOnMessage", &PressureSwitchEvent::eventOnMessage)
      .Field("eventOffMessage", &PressureSwitchEvent::eventOffMessage)
      .Field("soundOn", &PressureSwitchEvent::soundOn)
      .Field("soundOff", &PressureSwitchEvent::soundOff);
}

void PressureSwitchEvent::Start() {
  anim_ = gameObject().GetComponent<sd::Animator>();
  if (!target) return;
  const sd::Vec3 at = target->position();
  // Both ends are fixed in the world from the target's placed position, and the target is then put
  // at the released end, which matches movePercent 0.
  targetA = at + sd::Vec3{localActive.x, localActive.y, 0};
  targetD = at + sd::Vec3{localDisactive.x, localDisactive.y, 0};
  target->SetPosition(targetD);
}

void PressureSwitchEvent::Update() {
  if (!moveTarget || !target) return;
  const float dt = sd::Time::deltaTime();
  // The speeds are fractions of the way per second, whatever its length: moveSpeedA 1 takes 1 s to
  // the pressed end, moveSpeedD 3 takes a third of a second back. A change of state midway
  // continues from the current fraction.
  movePercent = std::clamp(movePercent + (state ? moveSpeedA * dt : -moveSpeedD * dt), 0.0f, 1.0f);
  target->SetPosition(targetD + (targetA - targetD) * movePercent);
}

void PressureSwitchEvent::StandOnEvent(sd::SceneObject* instigator) {
  // Whatever stands here may report again every frame, so repeats are dropped while pressed and a
  // second routine is not started.
  if (state) return;
  StartRoutine(Press(instigator ? instigator->GetComponent<Player>() : nullptr));
}

// Pressed by the character, it springs back on the character's first airborne frame; anything
// else keeps it down.
sd::Routine PressureSwitchEvent::Press(sd::Ref<Player> player) {
  SetState(true);
  Send(eventOnMessage);
  SoundManager::PlaySfx(soundOn);
  // Leaving here skips the release below, so the state stays set and later calls to StandOnEvent
  // are ignored, even from the character.
  if (!player) co_return;
  while (player && player->isGrounded()) co_await sd::NextFrame{};
  // Also reached when the character ceases to exist while standing, since the loop tests the
  // reference before using it.
  SetState(false);
  Send(eventOffMessage);
  SoundManager::PlaySfx(soundOff);
}

void PressureSwitchEvent::SetState(bool pressed) {
  state = pressed;
  if (anim_) anim_->SetBool("state", pressed);
}

void PressureSwitchEvent::Send(const std::string& message) {
  if (targetObject)
    targetObject->SendMessage(message);
  else
    sd::Log::Warning("NEED SET TARGET TO THIS: " + gameObject().name);
}

}  // namespace platformer
