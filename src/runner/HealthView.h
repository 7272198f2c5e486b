// The row of heart icons of the runner's extra lives. Index 0 is the first heart; hearts up to
// currentMaxActiveIndex are shown.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class HealthView : public sd::Behaviour {
 public:
  std::vector<sd::Ref<sd::SceneObject>> hearts;  // set in the scene
  int currentMaxActiveIndex = 2;                 // index of the last heart shown

  // Shows the next heart.
  void IncreaseHealth();
  // Hides the last shown heart.
  void ReduceHealth();

  static void Describe(sd::TypeInfo<HealthView>& t);

 private:
  bool IsHeart(int index) const;
};

}  // namespace runner
