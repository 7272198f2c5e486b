// Activation and reset of a runner boss fight.
#include "hazards/RunnerBossManager.h"

#include "platform/core/Reflection.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "runner/PlayerHealth.h"

namespace hazards {

// Switches a boss and its camera view on and off together and ties the fight to the character's
// life. Awake records where the boss stands, Start subscribes to the character's death, and
// OnDestroy unsubscribes. InitializeBoss begins a fight and ResetBoss undoes it, with IsBossActive
// telling them apart. A death resets the fight and, if restartAfterRevival is set, a routine waits
// for the revival and begins it again.
void RunnerBossManager::Describe(sd::TypeInfo<RunnerBossManager>& t) {
  t.Field("boss", &RunnerBossManager::boss)
      .Field("bossVCam", &RunnerBossManager::bossVCam)
      .Field("restartAfterRevival", &RunnerBossManager::restartAfterRevival)
      .Method("InitializeBoss", &RunnerBossManager::InitializeBoss)
      .Method("ResetBoss", &RunnerBossManager::ResetBoss);
}

void RunnerBossManager::Awake() {
  if (!boss) {
    sd::Log::Error(std::string(LogName()) + ": no boss object set; the fight cannot start");
    return;
  }
  // Taken in Awake, before a fight can move the boss, because ResetBoss puts it back at this
  // point.
  bossStartingPosition = boss->transform().position().xy();
}

void RunnerBossManager::Start() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  playerHealth_ = player ? player->GetComponent<runner::PlayerHealth>() : nullptr;
  if (!playerHealth_) {
    sd::Log::Warning(std::string(LogName()) +
                     ": no PlayerHealth on an object tagged \"Player\"; the boss will not reset "
                     "when the character dies");
    return;
  }
  // The event may outlive this manager (scene teardown order), so the listener checks first.
  killedListener_ =
      playerHealth_->onPlayerKilled.AddListener([self = sd::Ref<RunnerBossManager>(this)] {
        // The captured Ref turns false once the manager is gone, where a captured plain this would
        // dangle.
        if (self) self->OnPlayerKilled();
      });
}

void RunnerBossManager::OnDestroy() {
  // An id of 0 means that no listener was added, as when Start found no PlayerHealth.
  if (playerHealth_ && killedListener_ != 0)
    playerHealth_->onPlayerKilled.RemoveListener(killedListener_);
  killedListener_ = 0;
}

void RunnerBossManager::InitializeBoss() {
  if (!boss) {
    sd::Log::Error(std::string(LogName()) + ": no boss object set; the fight cannot start");
    return;
  }
  IsBossActive = true;
  if (bossVCam) bossVCam->gameObject().SetActive(true);
  boss->SetActive(true);
}

void RunnerBossManager::ResetBoss() {
  // Both a death and a pit fall can ask for a reset, so the second request finds the flag cleared
  // and does nothing.
  if (!IsBossActive) return;
  if (boss) boss->SetActive(false);
  IsBossActive = false;
  if (boss) boss->transform().SetPosition(sd::Vec3(bossStartingPosition));
  if (bossVCam) bossVCam->gameObject().SetActive(false);
}

void RunnerBossManager::OnPlayerKilled() {
  // ResetBoss clears IsBossActive, so its value is saved first. Without that, a death outside a
  // fight could not be told from one that ended it.
  const bool wasActive = IsBossActive;
  ResetBoss();
  if (wasActive && restartAfterRevival && isActiveAndEnabled()) StartRoutine(RestartAfterRevival());
}

sd::Routine RunnerBossManager::RestartAfterRevival() {
  // The wait also ends when the PlayerHealth is gone, so the routine cannot hang on a removed
  // character. The test after it then keeps the fight from starting.
  co_await sd::Until{[this] { return !playerHealth_ || !playerHealth_->IsDead; }};
  if (playerHealth_) InitializeBoss();
}

}  // namespace hazards
