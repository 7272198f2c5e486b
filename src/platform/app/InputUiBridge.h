// Hands the frame's touches and focus keys (arrows, confirm, back) from the input module to the
// UI, so that clicks, focus and the over-UI answer are settled before any behaviour's Update
// reads them. Added between the input system and
// the UI system. (Editing keys reach the UI from the window's events, with their repeats.)
#pragma once

#include "platform/core/EngineSystem.h"

namespace sd {

class InputUiBridge : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace sd
