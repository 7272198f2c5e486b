// The run's clock of level parts.
#include "runner/TransitionTrigger.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "runner/PlayerLifeStatus.h"

namespace runner {

namespace {

// Song position and next indices for each startFromPart value (a test aid).
struct PartStart {
  int part;
  float songSeconds;
  int index;
};
// Each index is that of the hand-over leading into the part, so it equals part minus 2. With the
// default times, startFromPart 5 puts the song at 251 and both indices at 3; the next Update sees
// 251 past transitionTimes[3] = 250, runs that hand-over and has none left.
constexpr PartStart kPartStarts[] = {{2, 138, 0}, {3, 206, 1}, {4, 171, 2}, {5, 251, 3}};

}  // namespace

// The names given here are what scene data refers to. Values set for transitionIndex and
// managerIndex do not last: Start sets both again whenever the song source is present.
void TransitionTrigger::Describe(sd::TypeInfo<TransitionTrigger>& t) {
  t.Field("mainSongAudioSource", &TransitionTrigger::mainSongAudioSource)
      .Field("transitionManagers", &TransitionTrigger::transitionManagers)
      .Field("transitionTimes", &TransitionTrigger::transitionTimes)
      .Field("testTransitionTimes", &TransitionTrigger::testTransitionTimes)
      .Field("useTestTimes", &TransitionTrigger::useTestTimes)
      .Field("startFromPart", &TransitionTrigger::startFromPart)
      .Field("onTransitionStart", &TransitionTrigger::onTransitionStart)
      .Field("transitionIndex", &TransitionTrigger::transitionIndex)
      .Field("managerIndex", &TransitionTrigger::managerIndex)
      .Method("ResetPart", &TransitionTrigger::ResetPart);
}

void TransitionTrigger::Start() {
  if (!mainSongAudioSource) {
    sd::Log::Error(
        "TransitionTrigger: mainSongAudioSource is not set; the level parts never change");
    return;
  }
  // Taken before anything can fade the song, because ResetPart writes this value back after a
  // death.
  defaultVolume = mainSongAudioSource->volume;
  ApplyStartFromPart();
  // Replaces the whole list, so an empty test list means no hand-over ever comes due.
  if (useTestTimes) transitionTimes = testTransitionTimes;
}

// A startFromPart without a row in the table, such as the default 1, leaves both indices at 0 and
// the song's position untouched.
void TransitionTrigger::ApplyStartFromPart() {
  transitionIndex = 0;
  managerIndex = 0;
  for (const PartStart& start : kPartStarts) {
    if (start.part != startFromPart) continue;
    mainSongAudioSource->SetTime(start.songSeconds);
    transitionIndex = managerIndex = start.index;
  }
}

// Runs at most one hand-over per call. If the song jumps past several times at once, they follow
// on successive updates, in order.
void TransitionTrigger::Update() {
  // After a death the song fades on, but the run is over: no hand-over moves the character.
  if (!mainSongAudioSource || PlayerLifeStatus::CharacterDead()) return;
  const int count = static_cast<int>(transitionTimes.size());
  if (transitionIndex < 0 || transitionIndex >= count) return;
  if (mainSongAudioSource->time() < static_cast<float>(transitionTimes[transitionIndex])) return;
  // Advanced before the hand-over runs, so the same time cannot fire twice and onTransitionStart
  // listeners already see the new part's start time.
  ++transitionIndex;
  NextTransition();
  if (transitionIndex < count)
    sd::Log::Info("Next Transition On: " + std::to_string(transitionTimes[transitionIndex]));
}

void TransitionTrigger::NextTransition() {
  // Counts up even when the manager turns out to be missing, which keeps managers and times paired
  // for the hand-overs that follow.
  const int index = managerIndex++;
  TransitionManager* manager = index >= 0 && index < static_cast<int>(transitionManagers.size())
                                   ? transitionManagers[index].get()
                                   : nullptr;
  if (!manager) {
    sd::Log::Error("TransitionTrigger: no TransitionManager for hand-over " +
                   std::to_string(index) + "; the part does not change");
    // Leaving here skips the event too, so listeners waiting for one hand-over stay attached for
    // the next one that succeeds.
    return;
  }
  manager->TriggerTransition();
  onTransitionStart.Invoke();
  // Listeners added in code wait for one hand-over only; those wired in the scene stay.
  onTransitionStart.RemoveAllListeners();
}

// Follows managerIndex, which moves as a hand-over begins, so the new part's start is reported
// while the overlay is still fading. With managerIndex 2 the answer comes from
// transitionManagers[1].
sd::Vec3 TransitionTrigger::GetCurrentPartStartPosition() const {
  if (managerIndex <= 0) return FIRST_PART_START;
  const int last = managerIndex - 1;
  TransitionManager* manager =
      last < static_cast<int>(transitionManagers.size()) ? transitionManagers[last].get() : nullptr;
  if (!manager || !manager->nextPosition) {
    sd::Log::Error(
        "TransitionTrigger: the last hand-over has no nextPosition; using the run's start");
    return FIRST_PART_START;
  }
  return manager->nextPosition->position();
}

float TransitionTrigger::CurrentPartStartTime() const {
  if (transitionIndex <= 0) return 0;
  // The clamp keeps the lookup inside the list, and an empty list gives -1 and so 0 seconds. With
  // transitionIndex 2 and the default times the part began at transitionTimes[1] = 120.
  const int last = std::min(transitionIndex, static_cast<int>(transitionTimes.size())) - 1;
  return last >= 0 ? static_cast<float>(transitionTimes[last]) : 0.0f;
}

// Leaves both indices alone, so a finished hand-over is not repeated: rewound to 120 with
// transitionIndex 2, the song plays on until 171 before Update acts again.
void TransitionTrigger::ResetPart() {
  if (!mainSongAudioSource) {
    sd::Log::Error("TransitionTrigger: mainSongAudioSource is not set; ResetPart does nothing");
    return;
  }
  mainSongAudioSource->volume = defaultVolume;
  // Play restarts a playing source from 0, so the position is set after it.
  mainSongAudioSource->Play();
  mainSongAudioSource->SetTime(CurrentPartStartTime());
}

int TransitionTrigger::GetTransitionTimeOfPart(int partIndex) const {
  // Part 2 ends at transitionTimes[1], 120 by default; with four times, part 5 is already out of
  // range.
  const int index = partIndex - 1;
  if (index < 0 || index >= static_cast<int>(transitionTimes.size())) {
    sd::Log::Error("TransitionTrigger: part " + std::to_string(partIndex) + " has no end time");
    return 0;
  }
  return transitionTimes[index];
}

}  // namespace runner
