// Removes its object (or only switches it off, for pooled objects) a while after each time it is
// enabled: one-shot effects clean up after themselves.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace presentation {

class AutoDestroy : public sd::Behaviour {
 public:
  bool onlyDisactive = false;  // switch the object off instead of removing it
  float destroyAfterTime = 3;  // scaled seconds after each enabling

  static void Describe(sd::TypeInfo<AutoDestroy>& t);
  void OnEnable() override;

 private:
  sd::Routine WaitThenGo();
};

}  // namespace presentation
