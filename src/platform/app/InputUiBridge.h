// Hands the frame's touches and UI keys from the input module to the UI, so that clicks, focus
// and the over-UI answer are settled before any behaviour's Update reads them. Added between the
// input system and the UI system.
#pragma once

#include "platform/core/EngineSystem.h"

namespace sd {

class InputUiBridge : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace sd
