// Speeds the run up in steps by raising the global time scale after given amounts of run time
// (counted in unscaled seconds, so the ramp does not feed itself and pauses are not counted).
// Steps are at least 2 s apart. It also keeps the time scale in force when the pause screen
// opened. The first live instance is kept; a later one removes itself.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "runner/DifficultyStep.h"

namespace runner {

class DifficultyManager : public sd::Behaviour {
 public:
  static inline DifficultyManager* Instance = nullptr;

  std::vector<DifficultyStep> difficultySteps;  // the ramp, in order of rising time
  // The character's health; the ramp halts while it reports the character dead. Any component
  // that implements PlayerLifeStatus serves.
  sd::Ref<sd::Component> playerHealth;
  int currentDifficultyStep = 0;  // index of the next step to apply
  float currentTime = 0;          // run time at which the next step is due; step 0's at start
  float counter = 2;              // unscaled seconds before another step may apply
  float currentTimeScale = 1;     // saved by SaveTimeScale
  bool isActive = true;           // false while the pause screen is up
  float gameTimeCounter = 0;      // run time counted so far, unscaled seconds

  // Pause screen fully shown: keeps the current time scale and halts the ramp.
  void SaveTimeScale();
  // Pause screen's Continue done: gives the saved time scale back and runs the ramp again.
  void ResetTimeScale();
  // Death: time scale 1; the step index and the active switch stay.
  void ResetOriginalTimeScale();

  static void Describe(sd::TypeInfo<DifficultyManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool PlayerIsDead() const;
  void ApplyDueStep();
};

}  // namespace runner
