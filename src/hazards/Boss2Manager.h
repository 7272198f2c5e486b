// Keeps the castle and its backdrop level with the running character and owns the castle's boss
// view of the camera rig. Enabled by the castle; ends (view off, component off) once the song
// passes the end of level part 2.
// Depends on: platform core, audio, camerarig; runner/TransitionTrigger.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "runner/TransitionTrigger.h"

namespace hazards {

class Boss2Manager : public sd::Behaviour {
 public:
  // The level part whose end ends the siege.
  static constexpr int SIEGE_PART = 2;

  sd::Ref<sd::SceneObject> bossAndBackground;  // moved as a whole
  float xPositionOffset = 0;                   // horizontal distance kept from the character
  float moveSmoothness = 0;                    // largest move per frame, world units
  sd::Ref<sd::VirtualCamera> bossVcam;         // active while the siege lasts
  sd::Ref<sd::AudioSource> bgMusic;            // the main song
  sd::Ref<sd::SceneObject> player;             // found at start by the tag "Player"
  sd::Ref<runner::TransitionTrigger> transitionTrigger;  // found at start

  void SetMoveSmoothness(float moveSmoothness);

  static void Describe(sd::TypeInfo<Boss2Manager>& t);

  void Start() override;
  void Update() override;

 private:
  bool SiegeOver() const;
  void FollowPlayer();
};

}  // namespace hazards
