// An animation controller asset: parameters, sprite-frame states and the transitions between
// them. Loaded from JSON by resource path ("animators/runner"); the format is in
// docs/rendering.md. Parsing reports the first problem as a sentence and yields no asset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace sd {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools and ints are held as floats too
};

struct AnimationEvent {
  float time = 0;    // seconds into the clip
  std::string call;  // operation called by name on the animator's object
};

struct AnimatorState {
  std::string name;
  std::string tag;
  std::vector<std::shared_ptr<Sprite>> frames;
  float fps = 12;
  bool loop = true;
  float speed = 1;
  std::vector<AnimationEvent> events;  // sorted by time
  float length() const { return fps > 0 ? static_cast<float>(frames.size()) / fps : 0; }
};

enum class ConditionOp { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;
  ConditionOp op = ConditionOp::IsTrue;
  float value = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized time of the source state (1 = one clip length)
  float duration = 0;             // sprite clips switch at once; kept for the data's sake
  bool toSelf = false;            // an any-state transition may restart its own target
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindParameter(const std::string& n) const;
  int FindState(const std::string& n) const;

  static std::shared_ptr<AnimatorController> Parse(const std::string& jsonText, std::string name,
                                                   std::string& error);
  // Resource loader for "animators/<name>".
  static std::shared_ptr<AnimatorController> Load(const std::string& path, std::string& error);
};

}  // namespace sd
