// The input state of the current frame. Backends queue raw events at any time; at the start of
// each frame (BeginFrame) the queued events become this frame's keys, touches and mouse state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace sd {

class InputRecorder;
class InputReplay;

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* Current() { return current_; }

  // The mouse acts as one touch (left button) where no touch screen is used.
  bool mouseAsTouch = true;

  void Queue(InputEvent event);
  void BeginFrame() override;

  // A recorder is handed every frame's events as the frame applies them. A replay supplies each
  // frame's events instead of the backends, whose queued events are then dropped. Either may be
  // null; neither is owned.
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  void SetReplay(InputReplay* replay) { replay_ = replay; }

  // ---- this frame's state ----
  const std::vector<Touch>& touches() const { return touches_; }
  // Whether a finger (not the mouse acting as one) has touched the screen since start.
  bool fingerSeen() const { return fingerSeen_; }
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  // Whether that source pressed the key this frame (a pad's B held as "j" is not the keyboard's j).
  bool GetKeyDownFrom(std::string_view name, KeySource source) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

 private:
  struct Finger {
    long long raw;  // the backend's finger identity
    int id;
    Vec2 position, previous;
    bool reportedBegan = false;
    bool up = false;  // lifted or cancelled
    bool canceled = false;
    bool reportedEnd = false;
  };
  void Apply(const InputEvent& e);
  void SetKey(const std::string& key, KeySource source, bool down);
  void FingerDown(long long raw, Vec2 position);
  void FingerMove(long long raw, Vec2 position);
  void FingerUp(long long raw, Vec2 position, bool canceled);
  void BuildTouches();
  int FreeFingerId() const;

  static inline InputSystem* current_ = nullptr;
  InputRecorder* recorder_ = nullptr;
  InputReplay* replay_ = nullptr;
  long long frame_ = 0;
  std::vector<InputEvent> queue_;
  // Key name -> bit per KeySource holding it.
  std::unordered_map<std::string, uint8_t> held_;
  std::vector<std::string> downThisFrame_, upThisFrame_;
  std::vector<std::pair<std::string, KeySource>> pressedThisFrame_;  // per source
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  bool fingerSeen_ = false;
  Vec2 mousePosition_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
};

}  // namespace sd
