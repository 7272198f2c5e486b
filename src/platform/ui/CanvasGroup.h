// Fades and switches off a whole UI subtree: alpha multiplies into every element below it (and
// into nested groups), interactable false makes the controls below unusable, and blocksRaycasts
// false lets touches pass through the subtree to whatever lies underneath.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Describe(TypeInfo<CanvasGroup>& t);
};

}  // namespace sd
