// Scripted play for headless runs: a text script of key presses, each line waiting until a scene
// object (found by its tag) has reached a place, or until a time, then queueing its key events
// through the input system as a player's keyboard would. Recorded with --record it becomes a
// replay. A script, one step a line ('#' starts a comment line):
//   follow Player                       the object whose position the conditions read
//   press right                         no condition: at once
//   x >= 12.5: tap space                conditions: x, y (units), t (seconds since the start),
//   x >= 20 and y <= 3: press space     frame; compared with >= or <=, joined by "and"
//   wait 0.3; release space             wait counts frame time; actions are separated by ';'
//   landed: tap left shift              landed: no vertical motion for the last two frames
//   falling: tap space                  falling: moved down last frame
//   scene Playing: click 640 360        scene NAME: that scene is the active one
// Actions: press KEY, release KEY, tap KEY (down and up in one frame), click X Y (a finger
// down and up at that screen point, pixels, y down), wait SECONDS, quit (ends the run).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace sd {

class InputSystem;

class InputScript : public EngineSystem {
 public:
  // The script, or nullopt with a sentence naming the file and line in error.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);
  static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                          std::string& error);

  // After every frame's late update: runs what is due and queues its events for the next frame.
  void LateUpdate() override;
  bool finished() const { return line_ >= steps_.size(); }

 private:
  struct Condition {
    char what = 'x';  // x, y, t, f (frame), l (landed), d (falling), s (active scene)
    bool atLeast = true;
    double value = 0;
    std::string scene;
  };
  struct Action {
    enum Kind { Press, Release, Tap, Click, Wait, Quit } kind = Press;
    std::string key;
    Vec2 point;  // click: screen pixels, y down
    double seconds = 0;
  };
  struct Step {
    int lineNumber = 0;
    std::vector<Condition> conditions;
    std::vector<Action> actions;
  };
  bool ParseStep(const std::string& text, Step& step, std::string& why);
  bool Due(const Step& step, Vec2 position, bool found) const;
  void Run(InputSystem& input);

  std::string name_;
  std::string followTag_ = "Player";
  std::vector<Step> steps_;
  size_t line_ = 0;    // the step being run
  size_t action_ = 0;  // its next action
  bool started_ = false;
  double waitLeft_ = 0;
  double seconds_ = 0;
  long long frame_ = 0;
  std::optional<Vec2> last_;
  int stillFrames_ = 0;   // frames running without vertical motion
  bool falling_ = false;  // moved down last frame
};

}  // namespace sd
