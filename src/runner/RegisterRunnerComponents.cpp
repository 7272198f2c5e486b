// Registration of the runner folder's component types.
#include "runner/RegisterRunnerComponents.h"

#include "platform/core/Reflection.h"
#include "runner/AdManager.h"
#include "runner/AudioPlayer.h"
#include "runner/Collect.h"
#include "runner/ControlHint.h"
#include "runner/DifficultyManager.h"
#include "runner/HealthView.h"
#include "runner/KelvoCoinsView.h"
#include "runner/LoseScreen.h"
#include "runner/PauseButton.h"
#include "runner/ModalPanels.h"
#include "runner/PauseKey.h"
#include "runner/PauseOnFocusLoss.h"
#include "runner/PauseScreen.h"
#include "runner/PlayerHealth.h"
#include "runner/PlayerMovement.h"
#include "runner/ProgressBar.h"
#include "runner/RunnerCameraTarget.h"
#include "runner/SegmentSpawner.h"
#include "runner/Sound3DObject.h"
#include "runner/SpecialCoinSpawner.h"
#include "runner/TimeCalc.h"
#include "runner/TransitionManager.h"
#include "runner/TransitionTrigger.h"
#include "runner/WinCollider.h"
#include "runner/WinScreen.h"

namespace runner {

// Fills the one shared type registry with the folder's components, pairing each class with the
// name that stands for it. The names are separate string literals, spelled here like their
// classes, so renaming a class in code leaves its registered name unchanged until the string is
// edited too. The calls run in a straight line without conditions, and none uses another's result.
// The function has to run before anything looks one of these types up in the registry by name.
void RegisterRunnerComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  // A new component type needs its header included above as well as a line here, because the
  // template argument names the class itself.
  registry.Register<AudioPlayer>("AudioPlayer");
  registry.Register<Sound3DObject>("Sound3DObject");
  registry.Register<TimeCalc>("TimeCalc");
  registry.Register<PlayerMovement>("PlayerMovement");
  registry.Register<Collect>("Collect");
  registry.Register<ControlHint>("ControlHint");
  registry.Register<KelvoCoinsView>("KelvoCoinsView");
  registry.Register<SpecialCoinSpawner>("SpecialCoinSpawner");
  registry.Register<ProgressBar>("ProgressBar");
  registry.Register<HealthView>("HealthView");
  registry.Register<SegmentSpawner>("SegmentSpawner");
  registry.Register<DifficultyManager>("DifficultyManager");
  registry.Register<TransitionManager>("TransitionManager");
  registry.Register<TransitionTrigger>("TransitionTrigger");
  registry.Register<PlayerHealth>("PlayerHealth");
  registry.Register<WinCollider>("WinCollider");
  registry.Register<WinScreen>("WinScreen");
  registry.Register<LoseScreen>("LoseScreen");
  registry.Register<PauseScreen>("PauseScreen");
  registry.Register<PauseButton>("PauseButton");
  registry.Register<ModalPanels>("ModalPanels");
  registry.Register<PauseKey>("PauseKey");
  registry.Register<PauseOnFocusLoss>("PauseOnFocusLoss");
  registry.Register<RunnerCameraTarget>("RunnerCameraTarget");
  registry.Register<AdManager>("AdManager");
}

}  // namespace runner
