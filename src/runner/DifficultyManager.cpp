// The runner's difficulty ramp.
#include "runner/DifficultyManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "runner/PlayerLifeStatus.h"

namespace runner {

namespace {

// Update adds unscaled time to gameTimeCounter, then ApplyDueStep sets the next step's time scale
// once its time has passed and counter has run out. SaveTimeScale must come before ResetTimeScale,
// which restores the stored scale; between them isActive is false and both clocks stand still.
constexpr float kSecondsBetweenSteps = 2;

}  // namespace

void DifficultyManager::Describe(sd::TypeInfo<DifficultyManager>& t) {
  t.Field("difficultySteps", &DifficultyManager::difficultySteps)
      .Field("playerHealth", &DifficultyManager::playerHealth)
      .Field("counter", &DifficultyManager::counter)
      .Method("SaveTimeScale", &DifficultyManager::SaveTimeScale)
      .Method("ResetTimeScale", &DifficultyManager::ResetTimeScale)
      .Method("ResetOriginalTimeScale", &DifficultyManager::ResetOriginalTimeScale);
}

void DifficultyManager::Awake() {
  if (Instance != nullptr) {
    sd::Destroy(this);
    return;
  }
  Instance = this;
}

void DifficultyManager::Start() {
  if (!difficultySteps.empty()) currentTime = difficultySteps.front().time;
}

void DifficultyManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DifficultyManager::SaveTimeScale() {
  currentTimeScale = sd::Time::timeScale();
  isActive = false;
}

void DifficultyManager::ResetTimeScale() {
  sd::Time::SetTimeScale(currentTimeScale);
  isActive = true;
}

void DifficultyManager::ResetOriginalTimeScale() {
  sd::Time::SetTimeScale(1);
}

bool DifficultyManager::PlayerIsDead() const {
  // An unset reference, or a component that does not implement PlayerLifeStatus, gives null and
  // counts as alive, so the ramp keeps running.
  const auto* life = dynamic_cast<const PlayerLifeStatus*>(playerHealth.get());
  return life && life->ReportsDead();
}

void DifficultyManager::Update() {
  if (!isActive || PlayerIsDead()) return;
  gameTimeCounter += sd::Time::unscaledDeltaTime();
  ApplyDueStep();
  counter = std::max(0.0f, counter - sd::Time::unscaledDeltaTime());
}

void DifficultyManager::ApplyDueStep() {
  const auto stepCount = static_cast<int>(difficultySteps.size());
  // With steps at 10 and 11 s, the first applies just after 10 and sets counter to 2, so the
  // second waits until about 12.
  if (currentDifficultyStep >= stepCount || counter > 0 || gameTimeCounter <= currentTime) return;
  counter = kSecondsBetweenSteps;
  sd::Time::SetTimeScale(difficultySteps[currentDifficultyStep].timeScale);
  ++currentDifficultyStep;
  // After the last step the index equals stepCount, which ends the ramp and keeps the last scale.
  if (currentDifficultyStep < stepCount) currentTime = difficultySteps[currentDifficultyStep].time;
}

}  // namespace runner
