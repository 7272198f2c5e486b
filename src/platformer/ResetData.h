// The settings panel's reset buttons: forget every saved value, or unlock every world and level;
// either way the active scene is loaded again.
// Depends on: platform core/storage, platformer GlobalValue, SoundManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class ResetData : public sd::Behaviour {
 public:
  void Reset();
  void UnlockAll();

  static void Describe(sd::TypeInfo<ResetData>& t);

 private:
  void ReloadActiveScene();
};

}  // namespace platformer
