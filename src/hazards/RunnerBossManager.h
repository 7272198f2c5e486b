// Activation and reset of a runner boss fight (the troll, the third boss). A scene event starts
// the fight (InitializeBoss); the character's death, or the boss falling into a pit, ends it
// (ResetBoss): the boss is hidden and put back where it stood when the manager was created, and
// its boss view of the camera rig is switched off with it.
// Depends on: platform core, camerarig (VirtualCamera), runner::PlayerHealth (onPlayerKilled,
// IsDead).
#pragma once

#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {
class PlayerHealth;
}

namespace hazards {

class RunnerBossManager : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> boss;        // the boss's object; set in the scene
  sd::Ref<sd::VirtualCamera> bossVCam;  // the boss view; its object is on while the fight is
  sd::Vec2 bossStartingPosition;        // the boss's world position when the manager is created
  bool IsBossActive = false;            // the fight is on
  // When set, a fight that a death ended starts again once the character is revived. Off by
  // default: then only another InitializeBoss starts it.
  bool restartAfterRevival = false;

  // Starts the fight: the boss and its view are switched on.
  void InitializeBoss();
  // Ends a running fight; does nothing when none is on.
  void ResetBoss();

  static void Describe(sd::TypeInfo<RunnerBossManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Class name for log lines ("Boss1Manager").
  virtual const char* LogName() const = 0;

 private:
  void OnPlayerKilled();
  sd::Routine RestartAfterRevival();

  sd::Ref<runner::PlayerHealth> playerHealth_;
  sd::SceneEvent::ListenerId killedListener_ = 0;
};

}  // namespace hazards
