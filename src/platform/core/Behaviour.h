// A component with an on/off switch and the frame calls: Start, FixedUpdate, Update, LateUpdate,
// contact calls, timed routines and delayed calls by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace sd {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool enabledSelf() const override { return enabled_; }
  bool started() const { return started_; }

  // Timed routines owned by this behaviour. They end when its object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls by name. Without a callback the operation of that name is called through the
  // type's registered operations. Due calls run after Update; they end with the object.
  void CallLater(std::string name, float delaySeconds, std::function<void()> call = {});
  void CallRepeating(std::string name, float firstDelay, float rateSeconds,
                     std::function<void()> call = {});
  void CancelCall(std::string_view name);
  void CancelAllCalls();
  bool IsCallPending(std::string_view name) const;

  // Frame calls (the engine skips a behaviour's Update/FixedUpdate/LateUpdate if its class
  // does not override them).
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  // Contact calls from the physics layer.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class Engine;
  bool enabled_ = true;
  bool started_ = false;
  // Which frame calls this class turned out not to override (learned on the first call).
  bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;
  int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
  bool pendingStart_ = false;
};

}  // namespace sd
