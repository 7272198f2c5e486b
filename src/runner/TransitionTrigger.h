// The run's clock of level parts: watches the song's playing position and, at each of the
// configured song seconds, hands over to the next part through the next TransitionManager.
// Also answers where the current part begins and rewinds the song to its start (revival), and
// when a given part ends (the castle siege).
// Depends on: platform core, audio; runner/TransitionManager.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"
#include "runner/TransitionManager.h"

namespace runner {

class TransitionTrigger : public sd::Behaviour {
 public:
  // Where the character starts a run, before any hand-over.
  static constexpr sd::Vec3 FIRST_PART_START{-9.44f, 7.47f, 0};

  sd::Ref<sd::AudioSource> mainSongAudioSource;  // the song; its position is the run clock
  std::vector<sd::Ref<TransitionManager>> transitionManagers;  // one per hand-over, in order
  std::vector<int> transitionTimes{60, 120, 171, 250};         // song seconds of hand-overs 0..3
  std::vector<int> testTransitionTimes;  // test aid: replaces transitionTimes with useTestTimes
  bool useTestTimes = false;
  int startFromPart = 1;  // test aid: start the run in a later part
  sd::SceneEvent onTransitionStart;
  int transitionIndex = 0;  // index of the next hand-over time
  int managerIndex = 0;     // index of the next TransitionManager
  float defaultVolume = 1;  // the song's volume at start; restored by ResetPart

  // Start of the current part: FIRST_PART_START, or the last used manager's nextPosition.
  sd::Vec3 GetCurrentPartStartPosition() const;
  // Rewinds the song to the current part's start, restores its volume and plays it.
  void ResetPart();
  // The song second at which part partIndex (1-based) ends; 0 for a part without an end.
  int GetTransitionTimeOfPart(int partIndex) const;

  static void Describe(sd::TypeInfo<TransitionTrigger>& t);

  void Start() override;
  void Update() override;

 private:
  void ApplyStartFromPart();
  void NextTransition();
  float CurrentPartStartTime() const;
};

}  // namespace runner
