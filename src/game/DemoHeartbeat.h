// A small behaviour of the sample scene: shows a timed routine, a delayed call by name, a
// repeating call and a scene event in the log.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"

namespace game {

class DemoHeartbeat : public sd::Behaviour {
 public:
  int beats = 3;               // how many routine steps to log
  float beatSeconds = 0.5f;    // scaled seconds between steps
  float announceAfter = 1.0f;  // delay of the named call
  sd::SceneEvent onFinished;   // raised when the routine ends

  void Announce();
  void Finished();
  static void Describe(sd::TypeInfo<DemoHeartbeat>& t);

  void Start() override;

 private:
  sd::Routine Beat();
  int ticks_ = 0;
};

}  // namespace game
