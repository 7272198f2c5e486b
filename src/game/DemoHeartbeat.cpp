// Sample behaviour: routine, delayed call, repeating call, event.
#include "game/DemoHeartbeat.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

using sd::Log;

// Start sets off three activities side by side: a routine that logs beats and then raises
// onFinished, a delayed call to Announce, and a tick that cancels itself. Describe registers
// fields and methods by name; "Announce" is the name CallLater uses.
void DemoHeartbeat::Describe(sd::TypeInfo<DemoHeartbeat>& t) {
  t.Field("beats", &DemoHeartbeat::beats)
      .Field("beatSeconds", &DemoHeartbeat::beatSeconds)
      .Field("announceAfter", &DemoHeartbeat::announceAfter)
      .Field("onFinished", &DemoHeartbeat::onFinished)
      .Method("Announce", &DemoHeartbeat::Announce)
      .Method("Finished", &DemoHeartbeat::Finished);
}

void DemoHeartbeat::Start() {
  Log::Info("demo: \"" + gameObject().name + "\" started");
  StartRoutine(Beat());
  CallLater("Announce", announceAfter);
  CallRepeating("Tick", 0.25f, 0.25f, [this] {
    // The fourth tick logs and cancels; the name must match the one given to CallRepeating.
    if (++ticks_ == 4) {
      Log::Info("demo: four ticks, cancelling the repeating call");
      CancelCall("Tick");
    }
  });
}

sd::Routine DemoHeartbeat::Beat() {
  for (int i = 1; i <= beats; ++i) {
    // Waiting comes first, so the default beats fall about 0.5, 1.0 and 1.5 s after the start.
    co_await sd::Seconds{beatSeconds};
    Log::Info("demo: beat " + std::to_string(i) + " at " + std::to_string(sd::Time::time()) + " s");
  }
  onFinished.Invoke();
}

void DemoHeartbeat::Announce() {
  Log::Info("demo: delayed call \"Announce\" ran");
}

void DemoHeartbeat::Finished() {
  Log::Info("demo: event onFinished reached \"" + gameObject().name + "\"");
}

}  // namespace game
