// A trigger that releases obstacles once: its targets stay hidden (or still) until the platformer
// character first touches it, then they appear and their behaviours run.
#pragma once

#include <vector>

#include "platform/core/TypeInfoFwd.h"
#include "platformer/TriggerEvent.h"

namespace hazards {

class TriggerObstacles : public platformer::TriggerEvent {
 public:
  std::vector<sd::Ref<sd::SceneObject>> targets;  // set in the scene
  bool disableTargetOnStart = true;
  std::vector<sd::Ref<sd::Behaviour>> listMono;  // every behaviour found on the targets
  bool isWorked = false;                         // fired; it fires once

  // Collects and disables the targets' behaviours and hides the targets when asked to.
  void Init();
  void OnContactPlayer() override;

  static void Describe(sd::TypeInfo<TriggerObstacles>& t);
  void Awake() override;
};

}  // namespace hazards
