// Animator: parameter values, state clips, transitions and animation events.
#include "platform/render/Animator.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace sd {

namespace {
// Plays sprite clips as a state machine. Each step moves the clip time, fires the events it
// passed, takes at most one transition and then shows the frame. Parameters of every type share
// one float array, indexed like the controller's parameter list, and binding to a controller
// happens lazily on first use. Event receivers can switch state or destroy the animator, so the
// entry counter and a self reference are checked after calling them.
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "?";
}
}  // namespace

// Compares controller pointers, so assigning another controller resets the parameters to their
// defaults and enters its default state on the next call that binds. Anything that reads values_
// or state_ must come after this.
bool Animator::Bind() const {
  if (!controller) return false;
  if (bound_ == controller.get()) return true;
  bound_ = controller.get();
  values_.clear();
  for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
  const_cast<Animator*>(this)->Enter(controller->defaultState);
  return true;
}

// Gives an index valid in both the controller's parameters and values_, or -1, which setters
// ignore and getters turn into false or zero. Having no controller gives -1 without a warning.
int Animator::Param(const std::string& name, AnimatorParameterType type) const {
  if (!Bind()) return -1;
  const int i = controller->FindParameter(name);
  if (i >= 0 && controller->parameters[i].type == type) return i;
  // A wrong name is a content mistake: say so once, then keep quiet.
  if (warned_.insert(name).second)
    Log::Warning("ANIMATOR: \"" + controller->name + "\" has no " + TypeName(type) +
                 " parameter \"" + name + "\" (on \"" + gameObject().name + "\")");
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  if (!Bind()) return false;
  const int i = controller->FindParameter(name);
  // Triggers can be read here too, without consuming them. Checking first keeps Param from warning
  // about the type.
  if (i >= 0 && controller->parameters[i].type == AnimatorParameterType::Trigger)
    return values_[i] != 0;
  const int b = Param(name, AnimatorParameterType::Bool);
  return b >= 0 && values_[b] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int); i >= 0)
    values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const int i = Param(name, AnimatorParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = Param(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i] : 0;
}

void Animator::Play(const std::string& stateName) {
  if (!Bind()) return;
  const int s = controller->FindState(stateName);
  if (s < 0) {
    Log::Warning("ANIMATOR: \"" + controller->name + "\" has no state \"" + stateName + "\"");
    return;
  }
  // Entering the state that is already playing restarts it from time zero. The frame is shown at
  // once instead of on the next step.
  Enter(s);
  ShowFrame();
}

// The range check also covers a default state of -1. The pointer leads into the controller, so it
// must not be kept across a controller change.
const AnimatorState* Animator::state() const {
  if (!Bind() || state_ < 0 || state_ >= static_cast<int>(controller->states.size()))
    return nullptr;
  return &controller->states[state_];
}

std::string Animator::GetCurrentStateName() const {
  const AnimatorState* s = state();
  return s ? s->name : std::string();
}
bool Animator::IsCurrentState(const std::string& name) const {
  const AnimatorState* s = state();
  return s && s->name == name;
}
bool Animator::IsCurrentStateTag(const std::string& tag) const {
  const AnimatorState* s = state();
  return s && s->tag == tag;
}

// Time does not wrap for looping clips, so 3 seconds into a 2 second loop gives 1.5, and an exit
// time above 1 can wait for later loops.
float Animator::normalizedTime() const {
  const AnimatorState* s = state();
  if (!s) return 0;
  const float len = s->length();
  return len > 0 ? time_ / len : 1;  // a clip without frames is over at once
}

void Animator::Enter(int stateIndex) {
  state_ = stateIndex;
  time_ = 0;
  // Forces the next ShowFrame to set the sprite, even if the new clip starts on the same frame
  // number as the old one.
  shownFrame_ = -1;
  // Counts entries, not state changes, so callers also notice a restart of the same state.
  ++enterCount_;
}

// The exit time and all conditions must hold together; a transition with neither holds at once.
// Conditions index values_ directly, so the controller must be bound.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values_[c.parameter];
    switch (c.op) {
      case ConditionOp::IsTrue:
        if (v == 0) return false;
        break;
      case ConditionOp::IsFalse:
        if (v != 0) return false;
        break;
      case ConditionOp::Greater:
        if (!(v > c.value)) return false;
        break;
      case ConditionOp::Less:
        if (!(v < c.value)) return false;
        break;
      case ConditionOp::Equals:
        if (v != c.value) return false;
        break;
      case ConditionOp::NotEqual:
        if (v == c.value) return false;
        break;
    }
  }
  return true;
}

bool Animator::TryTransition() {
  // Any-state transitions come first, then the current state's, each in file order.
  const AnimatorTransition* taken = nullptr;
  for (const auto& t : controller->transitions)
    if (t.from == -1 && (t.to != state_ || t.toSelf) && Holds(t)) {
      taken = &t;
      break;
    }
  if (!taken)
    for (const auto& t : controller->transitions)
      if (t.from == state_ && Holds(t)) {
        taken = &t;
        break;
      }
  if (!taken) return false;
  // Only triggers the taken transition tested are consumed; others stay set until a later
  // transition uses them or they are reset.
  for (const AnimatorCondition& c : taken->conditions)
    if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
      values_[c.parameter] = 0;
  Enter(taken->to);
  return true;
}

// The range includes its start and excludes its end, so an event on the border of two steps fires
// once, in the second. False tells the caller to stop, as this animator or its clip may be gone.
bool Animator::FireEventsIn(float from, float to, float offset) {
  const unsigned entered = enterCount_;
  const Ref<Animator> self(this);
  for (const AnimationEvent& e : state()->events) {
    const float at = offset + e.time;
    if (at < from || at >= to) continue;
    if (gameObject().SendMessage(e.call) == 0 && warned_.insert("event:" + e.call).second)
      Log::Warning("ANIMATOR: event \"" + e.call + "\" has no receiver on \"" + gameObject().name +
                   "\"");
    // The receiver may have switched state or removed us: the old clip's events end here.
    if (!self || enterCount_ != entered || !state()) return false;
  }
  return true;
}

void Animator::FireEvents(float from, float to) {
  const AnimatorState* s = state();
  if (!s || s->events.empty()) return;
  const float len = s->length();
  // Time keeps growing past the end of a clip that does not loop, so its events are passed once
  // without any offset.
  if (!s->loop || len <= 0) {
    FireEventsIn(from, to, 0);
    return;
  }
  // A long step may cross several loops; a handful is plenty for any real frame.
  const int first = static_cast<int>(std::floor(from / len));
  // With a 1 second loop and a step from 0.9 to 2.1, loops 0 to 2 are tried, so an event at 0.05
  // fires for 1.05 and 2.05. At most nine loops are visited.
  const int last = std::min(static_cast<int>(std::floor(to / len)), first + 8);
  for (int k = first; k <= last; ++k)
    if (!FireEventsIn(from, to, k * len)) return;
}

void Animator::ShowFrame() {
  const AnimatorState* s = state();
  if (!s || s->frames.empty()) return;
  const int n = static_cast<int>(s->frames.size());
  int frame = static_cast<int>(std::floor(time_ * s->fps));
  // At 10 frames per second, 1.25 seconds gives frame 12; with 5 frames a loop shows frame 2,
  // otherwise the last one, 4, stays.
  frame = s->loop ? frame % n : std::min(frame, n - 1);
  if (frame == shownFrame_ && renderer_) return;
  if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
  // shownFrame_ is left alone here, so the search is repeated and a renderer added later still
  // gets its sprite.
  if (!renderer_) return;
  renderer_->sprite = s->frames[std::max(frame, 0)];
  shownFrame_ = frame;
}

void Animator::Advance(float seconds) {
  if (!Bind() || !state()) return;
  const float before = time_;
  // Clamped at zero, so negative speed rewinds to the start and stops there. Rewinding fires no
  // events, because the range is then empty.
  time_ = std::max(0.0f, time_ + seconds * speed * state()->speed);
  const unsigned entered = enterCount_;
  const Ref<Animator> self(this);
  // Events go before the transition, so a clip still fires those reached in its last step.
  FireEvents(before, time_);
  if (!self) return;
  // If a receiver already entered a state, that choice stands for this step and transitions wait
  // for the next one.
  if (enterCount_ == entered) TryTransition();
  ShowFrame();
}

void Animator::LateUpdate() {
  Advance(Time::deltaTime());
}

void Animator::Describe(TypeInfo<Animator>& t) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
  t.Method("Play", &Animator::Play);
}

}  // namespace sd
