// Keeps a backdrop at the character's horizontal position, so that the backdrop of a long level
// part always stands behind the runner while its height stays the part's.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class BGConfinerFollow : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> playerTransform;  // the character

  static void Describe(sd::TypeInfo<BGConfinerFollow>& t);
  void Update() override;
};

}  // namespace presentation
