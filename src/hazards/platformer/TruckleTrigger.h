// One side of a balance: each frame it looks for something standing on its side and tells the
// balance when a load arrives or goes.
// Depends on: platform core/physics, platformer GameManager and Player, TruckleController.
#pragma once

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"

namespace hazards {

class TruckleController;

class TruckleTrigger : public sd::Behaviour {
 public:
  enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

  sd::LayerMask detectLayer;  // layers whose colliders count as standing on this side
  TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
  sd::Ref<TruckleController> truckleController;
  sd::Vec2 checkSize{1, 0.5f};  // size of the detection box
  sd::Vec2 offset{0, 0};        // box centre relative to the trigger
  bool detected = false;

  void Update() override;

  static void Describe(sd::TypeInfo<TruckleTrigger>& t);
};

}  // namespace hazards

template <>
struct sd::EnumMembers<hazards::TruckleTrigger::TRUCKLEPOS> {
  static constexpr std::pair<const char*, hazards::TruckleTrigger::TRUCKLEPOS> list[] = {
      {"LEFT", hazards::TruckleTrigger::TRUCKLEPOS::LEFT},
      {"RIGHT", hazards::TruckleTrigger::TRUCKLEPOS::RIGHT}};
};
