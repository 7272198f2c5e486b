// A pair of teleport points: the character (or another object) entering one end comes out at the
// other. The character is not sent back on arrival because Player::Teleport keeps it out of the
// player's control while it moves it.
// Depends on: platform core/audio, platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace hazards {

class Teleport : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> position1, position2;  // the two ends
  float teleportTimer = 1.2f;                   // seconds, passed to Player::Teleport
  std::shared_ptr<sd::AudioClip> sound;         // played on every teleport
  sd::Ref<sd::SceneObject> lastObj;             // the last non-character object sent through

  void TeleportPlayer(sd::Vec3 currentPos);
  void TeleportObj(sd::Vec3 currentPos, sd::SceneObject* obj);

  static void Describe(sd::TypeInfo<Teleport>& t);

 private:
  // The end opposite the one at currentPos.
  sd::Vec3 OtherEnd(sd::Vec3 currentPos) const;
};

}  // namespace hazards
