// Plays an animation controller on its object: holds the parameter values, runs the current
// state's sprite clip into the object's SpriteRenderer, takes transitions, and calls animation
// events by name on the object. It advances late in each frame by the scaled frame time times
// speed; a disabled animator is frozen where it is. Only layer 0 exists.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/AnimatorController.h"

namespace sd {

class SpriteRenderer;

class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  // A trigger stays set until a transition that tests it is taken, or until it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;  // also reads whether a trigger is set
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Jumps to the state and restarts its clip; an unknown name is warned about and ignored.
  void Play(const std::string& stateName);

  std::string GetCurrentStateName() const;
  bool IsCurrentState(const std::string& name) const;
  bool IsCurrentStateTag(const std::string& tag) const;
  float normalizedTime() const;  // 1 = one clip length played

  // Moves the animation on by that many seconds (before speed); LateUpdate calls it.
  void Advance(float seconds);

  static void Describe(TypeInfo<Animator>& t);

 private:
  void LateUpdate() override;
  bool Bind() const;
  int Param(const std::string& name, AnimatorParameterType type) const;
  const AnimatorState* state() const;
  void Enter(int stateIndex);
  bool TryTransition();
  bool Holds(const AnimatorTransition& t) const;
  void FireEvents(float from, float to);
  bool FireEventsIn(float from, float to, float offset);
  void ShowFrame();

  // Bound lazily, so parameters can be set before the first frame and controllers swapped.
  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<float> values_;
  mutable int state_ = -1;
  mutable float time_ = 0;
  mutable int shownFrame_ = -1;
  mutable unsigned enterCount_ = 0;
  mutable std::set<std::string> warned_;
  Ref<SpriteRenderer> renderer_;
};

}  // namespace sd
