// Frame input state from queued backend events: keys held per source, touches with stable
// finger numbers and their phases, the mouse (also as a touch).
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/KeyNames.h"

namespace sd {

namespace {

// The mouse's finger, distinct from any finger identity a touch screen reports.
constexpr long long kMouseFinger = LLONG_MIN;

uint8_t Bit(KeySource s) {
  // Keyboard is 1, GamepadButton 2 and GamepadStick 4, so one byte has room for eight sources.
  return static_cast<uint8_t>(1u << static_cast<unsigned>(s));
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Guards the three-element mouse arrays against other button numbers from backends and callers.
bool ValidButton(int button) {
  return button >= 0 && button < 3;
}

}  // namespace

InputSystem::InputSystem() {
  current_ = this;
}

InputSystem::~InputSystem() {
  // Destroying an older system must not clear a newer one that has since become current.
  if (current_ == this) current_ = nullptr;
}

void InputSystem::Queue(InputEvent event) {
  // Names are normalized on entry, so recording and key state both work with one spelling.
  event.key = KeyNames::Normalize(event.key);
  queue_.push_back(std::move(event));
}

// The order matters: last frame's changes are cleared first, then events are applied, and touches
// are built last from the result.
void InputSystem::BeginFrame() {
  downThisFrame_.clear();
  upThisFrame_.clear();
  pressedThisFrame_.clear();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  // Touches reported as ended last frame are gone; the rest start from where they were.
  std::erase_if(fingers_, [](const Finger& f) { return f.reportedEnd; });
  for (Finger& f : fingers_) f.previous = f.position;
  std::vector<InputEvent> events;
  // Empties the queue in one step. With a replay, the events taken here are overwritten below.
  events.swap(queue_);
  if (replay_) {
    replay_->CheckContent();
    events = replay_->Events(frame_);
  }
  // Runs after the replay branch, so recording during a replay writes the replayed events. frame_
  // is raised only afterwards, which makes the first frame 0 for both.
  if (recorder_) recorder_->Frame(frame_, Time::unscaledDeltaTime(), events);
  ++frame_;
  for (const InputEvent& e : events) Apply(e);
  BuildTouches();
}

void InputSystem::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      if (!e.key.empty()) SetKey(e.key, e.source, e.kind == InputEventKind::KeyDown);
      break;
    case InputEventKind::TouchDown:
      FingerDown(e.finger, e.position);
      break;
    case InputEventKind::TouchMove:
      FingerMove(e.finger, e.position);
      break;
    case InputEventKind::TouchUp:
      FingerUp(e.finger, e.position, false);
      break;
    case InputEventKind::TouchCancel:
      FingerUp(e.finger, e.position, true);
      break;
    case InputEventKind::MouseMove:
      mousePosition_ = e.position;
      // Moving the mouse with the left button up touches nothing.
      if (mouseAsTouch && mouseHeld_[0]) FingerMove(kMouseFinger, e.position);
      break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp: {
      if (!ValidButton(e.button)) break;
      bool down = e.kind == InputEventKind::MouseDown;
      mousePosition_ = e.position;
      // A repeated down or up changes only the position. Without this test it would count as a new
      // press or release.
      if (mouseHeld_[e.button] == down) break;
      mouseHeld_[e.button] = down;
      (down ? mouseDown_ : mouseUp_)[e.button] = true;
      if (mouseAsTouch && e.button == 0) {
        if (down)
          FingerDown(kMouseFinger, e.position);
        else
          FingerUp(kMouseFinger, e.position, false);
      }
      break;
    }
  }
}

// A key goes down with its first source and up with its last. If the keyboard holds "left" (bits
// 1) and the stick joins in (bits 5), there is no second down. Letting go of the keyboard leaves
// 4, so the key is still held.
void InputSystem::SetKey(const std::string& key, KeySource source, bool down) {
  // Adds an entry for a new key. Released keys stay in the map with 0, so readers must test the
  // value and not mere presence.
  uint8_t& bits = held_[key];
  bool before = bits != 0;
  // Must run before bits changes. A repeated down from the same source finds its bit set and is
  // not a new press.
  if (down && !(bits & Bit(source))) pressedThisFrame_.emplace_back(key, source);
  bits = down ? bits | Bit(source) : bits & ~Bit(source);
  bool after = bits != 0;
  if (!before && after) downThisFrame_.push_back(key);
  if (before && !after) upThisFrame_.push_back(key);
}

// Returns the lowest number not in use: with 0 and 2 taken, 1. A lifted finger keeps its number
// until its end has been reported and it is erased.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(),
                     [id](const Finger& f) { return f.id == id; }))
      return id;
}

void InputSystem::FingerDown(long long raw, Vec2 position) {
  // A finger that lands again without having been seen to lift: the old touch ends first.
  FingerUp(raw, position, true);
  fingers_.push_back({raw, FreeFingerId(), position, position});
  if (raw != kMouseFinger) fingerSeen_ = true;
}

void InputSystem::FingerMove(long long raw, Vec2 position) {
  // Lifted fingers are skipped because an ended touch and its successor can share the same raw
  // identity for a while.
  for (Finger& f : fingers_)
    if (f.raw == raw && !f.up) f.position = position;
}

// Only marks the finger, which stays listed until BuildTouches has reported its end. An unknown
// finger changes nothing, so FingerDown can call this every time.
void InputSystem::FingerUp(long long raw, Vec2 position, bool canceled) {
  for (Finger& f : fingers_)
    if (f.raw == raw && !f.up) {
      f.up = true;
      f.canceled = canceled;
      // A cancelled touch stays where it last was, since a cancel read from a recording carries no
      // position.
      if (!canceled) f.position = position;
    }
}

// Gives each finger one phase per frame, with Began before an end and an end before Moved. A tap
// landing and lifting in frame 10 shows Began in 10, Ended in 11, and is erased at the start of
// 12.
void InputSystem::BuildTouches() {
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t{f.id, TouchPhase::Stationary, f.position, f.position - f.previous};
    if (!f.reportedBegan) {
      // A tap that began and ended within one frame shows Began now and Ended next frame.
      t.phase = TouchPhase::Began;
      f.reportedBegan = true;
    } else if (f.up) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.reportedEnd = true;
    } else if (!(f.position == f.previous)) {
      t.phase = TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
}

bool InputSystem::GetKey(std::string_view name) const {
  // Uses find because indexing would add an entry for every name asked about.
  auto it = held_.find(KeyNames::Checked(name));
  return it != held_.end() && it->second != 0;
}

bool InputSystem::GetKeyDown(std::string_view name) const {
  return Contains(downThisFrame_, KeyNames::Checked(name));
}

bool InputSystem::GetKeyUp(std::string_view name) const {
  return Contains(upThisFrame_, KeyNames::Checked(name));
}

bool InputSystem::GetKeyDownFrom(std::string_view name, KeySource source) const {
  const std::string key = KeyNames::Checked(name);
  // Looks at presses per source, so it can be true when GetKeyDown is false because another source
  // already held the key.
  return std::any_of(pressedThisFrame_.begin(), pressedThisFrame_.end(),
                     [&](const auto& p) { return p.second == source && p.first == key; });
}

bool InputSystem::anyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](const auto& kv) { return kv.second != 0; }) ||
         std::find(mouseHeld_.begin(), mouseHeld_.end(), true) != mouseHeld_.end();
}

bool InputSystem::anyKeyDown() const {
  return !downThisFrame_.empty() ||
         std::find(mouseDown_.begin(), mouseDown_.end(), true) != mouseDown_.end();
}

bool InputSystem::GetMouseButton(int button) const {
  // The range test comes first and keeps a bad index from reaching the array.
  return ValidButton(button) && mouseHeld_[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return ValidButton(button) && mouseDown_[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return ValidButton(button) && mouseUp_[button];
}

}  // namespace sd
