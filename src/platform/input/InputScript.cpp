// Scripted key presses for headless runs.
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"

namespace sd {

namespace {

// Turns a text script into steps of conditions and actions, then plays them back one frame at a
// time. Load hands the file's text to Parse, which builds each step through ParseStep and gives up
// at the first bad line, so a running script holds checked steps only. LateUpdate measures the
// followed object, asks Due whether the current step may start, and queues its actions on the
// current InputSystem. The step index, action index and remaining wait persist between frames, so
// a step can stop midway and resume later.
std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// Cuts s at each occurrence of by and trims the pieces. Empty pieces are kept and at least one
// piece comes back, so a trailing ';' in a script yields an empty action, which ParseStep rejects.
// "x >= 20 and y <= 3" cut at " and " gives "x >= 20" and "y <= 3".
std::vector<std::string> Split(const std::string& s, const std::string& by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = s.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(Trim(s.substr(start, at - start)));
  parts.push_back(Trim(s.substr(start)));
  return parts;
}

// Succeeds only when the whole string is one finite number: "12.5" passes, "12.5px" fails because
// parsing stops before the end. The isfinite test is needed because from_chars also reads "inf"
// and "nan". On failure out may already have been written, so callers must not use it.
bool ToDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  // The limit is 1,048,576 bytes, and a file of exactly that size still passes. ec is tested too,
  // since file_size reports failure through it and not by throwing.
  if (ec || !in || size > (1u << 20)) {
    error = file + ": cannot be read (or larger than 1 MB)";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), std::filesystem::path(file).filename().string(), error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
  InputScript script;
  script.name_ = name;
  std::istringstream in(text);
  std::string line, why;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find returns npos and substr keeps the whole line. Blank and comment lines
    // are skipped but still counted, so reported numbers match the text file.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (line.rfind("follow ", 0) == 0) {
      // The tag belongs to the script and not to a step: with several follow lines the last one
      // holds for the whole run, including steps written above it.
      script.followTag_ = Trim(line.substr(7));
      continue;
    }
    Step step;
    step.lineNumber = number;
    if (!script.ParseStep(line, step, why)) {
      error = name + ", line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    script.steps_.push_back(std::move(step));
  }
  return script;
}

// Splits at the first colon into conditions and actions; without a colon the step has no
// conditions and Due passes at once. Fills step as it goes, so after a false return it is partly
// built and Parse discards it.
bool InputScript::ParseStep(const std::string& text, Step& step, std::string& why) {
  std::string actions = text;
  if (size_t colon = text.find(':'); colon != std::string::npos) {
    actions = text.substr(colon + 1);
    for (const std::string& c : Split(text.substr(0, colon), " and ")) {
      Condition cond;
      if (c == "landed" || c == "falling") {
        // Falling is stored as 'd' because 'f' already stands for frame.
        cond.what = c == "landed" ? 'l' : 'd';
      } else if (c.rfind("scene ", 0) == 0) {
        cond.what = 's';
        cond.scene = Trim(c.substr(6));
      } else {
        std::istringstream words(c);
        std::string what, op, value;
        words >> what >> op >> value;
        // The eof test rejects extra words: reading "12.5" in "x >= 12.5" runs into the end of the
        // text, while "x >= 12.5 now" leaves input behind.
        if ((what != "x" && what != "y" && what != "t" && what != "frame") ||
            (op != ">=" && op != "<=") || !ToDouble(value, cond.value) || !words.eof()) {
          why =
              "a condition is \"x|y|t|frame >=|<= NUMBER\", \"landed\", \"falling\" or \"scene "
              "NAME\", not \"" +
              c + "\"";
          return false;
        }
        cond.what = what == "frame" ? 'f' : what[0];
        cond.atLeast = op == ">=";
      }
      step.conditions.push_back(cond);
    }
  }
  for (const std::string& a : Split(actions, ";")) {
    size_t space = a.find(' ');
    // Only the first space separates verb and argument, so "tap left shift" gives "tap" and the
    // two-word key "left shift".
    std::string verb = a.substr(0, space), rest = space == a.npos ? "" : Trim(a.substr(space));
    Action act;
    if (verb == "wait") {
      act.kind = Action::Wait;
      if (!ToDouble(rest, act.seconds) || act.seconds < 0) {
        why = "wait needs a number of seconds";
        return false;
      }
    } else if (verb == "press" || verb == "release" || verb == "tap") {
      act.kind = verb == "press"     ? Action::Press
                 : verb == "release" ? Action::Release
                                     : Action::Tap;
      // The key is checked while parsing, so a misspelt name stops the load with its line number
      // and not the run halfway through.
      act.key = KeyNames::Normalize(rest);
      if (!KeyNames::IsKnown(act.key)) {
        why = "\"" + rest + "\" is no key name";
        return false;
      }
    } else if (verb == "quit" && rest.empty()) {
      act.kind = Action::Quit;
    } else if (verb == "click") {
      act.kind = Action::Click;
      std::istringstream words(rest);
      std::string x, y;
      words >> x >> y;
      double px = 0, py = 0;
      if (!ToDouble(x, px) || !ToDouble(y, py) || !words.eof()) {
        why = "click needs a screen point \"X Y\" in pixels";
        return false;
      }
      act.point = {static_cast<float>(px), static_cast<float>(py)};
    } else {
      why = "an action is press, release, tap, click, wait or quit, not \"" + a + "\"";
      return false;
    }
    step.actions.push_back(std::move(act));
  }
  return true;
}

// All conditions must hold in the same frame. Position tests fail while the followed object is
// missing; time, frame and scene tests do not need it.
bool InputScript::Due(const Step& step, Vec2 position, bool found) const {
  for (const Condition& c : step.conditions) {
    double v = 0;
    switch (c.what) {
      case 'x':
      case 'y':
        if (!found) return false;
        v = c.what == 'x' ? position.x : position.y;
        break;
      case 't':
        v = seconds_;
        break;
      case 'f':
        v = static_cast<double>(frame_);
        break;
      case 'l':
        // A missing object resets stillFrames_ to 0, so it never counts as landed.
        if (stillFrames_ < 2) return false;
        continue;
      case 's': {
        const Scene* active = Engine::Get().scenes().GetActiveScene();
        if (!active || active->name() != c.scene) return false;
        continue;
      }
      default:
        if (!falling_) return false;
        continue;
    }
    // Both limits are inclusive: for "x >= 12.5", 12.4 fails and 12.5 passes.
    if (c.atLeast ? v < c.value : v > c.value) return false;
  }
  return true;
}

// Clocks and motion are updated before anything can return, so they stay right while a step waits
// or no InputSystem exists. Several steps may start in one frame if each is due and no wait is
// pending.
void InputScript::LateUpdate() {
  seconds_ += Time::unscaledDeltaTime();
  ++frame_;
  SceneObject* followed = FindWithTag(followTag_);
  Vec2 position = followed ? followed->transform().position().xy() : Vec2{};
  // Landed: no vertical motion for two frames running (one still frame may be the top of a
  // jump or a bump).
  const float dy = followed && last_ ? position.y - last_->y : 0;
  // The first frame in which the object is found has no earlier position to compare with, so it
  // counts as neither still nor falling.
  stillFrames_ = followed && last_ && std::fabs(dy) < 1e-4f ? stillFrames_ + 1 : 0;
  falling_ = dy < -1e-4f;
  last_ = followed ? std::optional<Vec2>(position) : std::nullopt;
  auto* input = InputSystem::Current();
  if (!input) return;
  waitLeft_ -= Time::unscaledDeltaTime();
  while (!finished()) {
    const Step& step = steps_[line_];
    // Conditions are tested only until the step starts. After that started_ keeps it running even
    // if the object leaves the place that triggered it.
    if (!started_) {
      if (!Due(step, position, followed != nullptr)) return;
      started_ = true;
      action_ = 0;
      Log::Info("SCRIPT: " + name_ + " line " + std::to_string(step.lineNumber) + " at frame " +
                std::to_string(frame_) + " (x " + Number(position.x) + ", y " + Number(position.y) +
                ")");
    }
    // The tolerance keeps a rounding remainder from repeated subtraction from costing an extra
    // frame. This test comes before the end-of-step test, so a wait at the end of a line also
    // delays the next line.
    if (waitLeft_ > 1e-6) return;
    if (action_ >= step.actions.size()) {
      ++line_;
      started_ = false;
      continue;
    }
    const Action& a = step.actions[action_++];
    if (a.kind == Action::Wait) {
      waitLeft_ = a.seconds;
      continue;
    }
    if (a.kind == Action::Quit) {
      Engine::Get().RequestQuit();
      continue;
    }
    if (a.kind == Action::Click) {
      // A finger down and up again: the touch begins in one frame and ends in the next.
      input->Queue({InputEventKind::TouchDown, "", KeySource::Keyboard, 0, a.point});
      input->Queue({InputEventKind::TouchUp, "", KeySource::Keyboard, 0, a.point});
      continue;
    }
    // A tap is neither Release nor Press, so it passes both tests and queues down, then up.
    if (a.kind != Action::Release) input->Queue({InputEventKind::KeyDown, a.key});
    if (a.kind != Action::Press) input->Queue({InputEventKind::KeyUp, a.key});
  }
}

}  // namespace sd
