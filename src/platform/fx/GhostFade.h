// One ghost of a ghost trail: fades its sprite from its starting colour to transparent over its
// lifetime, then switches its object off so that the trail can use it again.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class GhostFade : public Behaviour {
 public:
  float lifetime = 0.3f;  // seconds from the starting colour to transparent
  Color startColor{1, 1, 1, 0.6f};

  // Starts the fade again from startColor (a reused ghost).
  void Restart();

  void Update() override;

  static void Describe(TypeInfo<GhostFade>& t);

 private:
  void Apply(float opacity);

  float elapsed_ = 0;
};

}  // namespace sd
