// Behaviour switch, routines and delayed calls.
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sd {

// The base versions mark the class as not needing the call, so the engine drops it from the list.
void Behaviour::FixedUpdate() {
  noFixedUpdate_ = true;
}
void Behaviour::Update() {
  noUpdate_ = true;
}
void Behaviour::LateUpdate() {
  noLateUpdate_ = true;
}

void Behaviour::SetEnabled(bool on) {
  // Setting the same value again stops here, so the live state is refreshed only on a real change.
  if (enabled_ == on) return;
  enabled_ = on;
  RefreshLive();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  // The test is on the object, not on this behaviour's own switch, so a switched-off behaviour on
  // an active object can still start a routine. The id 0 means none was started.
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("ROUTINE: cannot start a routine on inactive object \"" + gameObject().name +
                 "\"");
    return 0;
  }
  return Engine::Get().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
  Engine::Get().routines().Stop(id);
}
void Behaviour::StopAllRoutines() {
  Engine::Get().routines().StopAllOf(*this);
}

void Behaviour::CallLater(std::string name, float delaySeconds, std::function<void()> call) {
  // The delay becomes an absolute due time: at game time 12.5 a delay of 2 is due at 14.5. The 0
  // is the repeat rate and means once.
  Engine::Get().calls().Add(*this, std::move(name), Time::timeAsDouble() + delaySeconds, 0,
                            std::move(call));
}

void Behaviour::CallRepeating(std::string name, float firstDelay, float rateSeconds,
                              std::function<void()> call) {
  // A rate of 0 would be taken as once, so zero and negative rates become 0.0001 and the call
  // still repeats.
  Engine::Get().calls().Add(*this, std::move(name), Time::timeAsDouble() + firstDelay,
                            rateSeconds > 0 ? rateSeconds : 0.0001f, std::move(call));
}

void Behaviour::CancelCall(std::string_view name) {
  Engine::Get().calls().Cancel(*this, name);
}
void Behaviour::CancelAllCalls() {
  Engine::Get().calls().CancelAll(*this);
}
bool Behaviour::IsCallPending(std::string_view name) const {
  return Engine::Get().calls().IsPending(*this, name);
}

}  // namespace sd
