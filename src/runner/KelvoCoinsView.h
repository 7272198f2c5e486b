// The row of five letter icons K, E, L, V, O that light up (turn white) as the run's special
// coins are found. The scene gives the icons their unlit colour.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class KelvoCoinsView : public sd::Behaviour {
 public:
  // Five icon objects in the order K, E, L, V, O; each carries an image.
  std::vector<sd::Ref<sd::SceneObject>> kelvoCoinObjects;

  // Lights the icon of the special coin named letterName (a copy's name may carry a suffix).
  void LightUpCoinUI(const std::string& letterName);

  static void Describe(sd::TypeInfo<KelvoCoinsView>& t);
};

}  // namespace runner
