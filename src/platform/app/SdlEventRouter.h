// Passes the window's SDL events to the input module, and the text, editing key and wheel events
// to the UI.
#pragma once

#include <memory>

namespace sd {

class InputSystem;
class SdlInputBackend;

class SdlEventRouter {
 public:
  explicit SdlEventRouter(InputSystem& input);
  ~SdlEventRouter();
  void Route(const void* sdlEvent);

 private:
  std::unique_ptr<SdlInputBackend> backend_;
};

}  // namespace sd
