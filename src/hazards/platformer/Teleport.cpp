// The pair of teleport points.
#include "hazards/platformer/Teleport.h"

#include "platform/core/Reflection.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace hazards {

// Sends the player or an object to whichever end OtherEnd picks for the position the caller passes
// in. The player is handed to Player::Teleport, while an object is moved at once and remembered in
// lastObj.
void Teleport::Describe(sd::TypeInfo<Teleport>& t) {
  t.Field("position1", &Teleport::position1)
      .Field("position2", &Teleport::position2)
      .Field("teleportTimer", &Teleport::teleportTimer, sd::FieldRange::NonNegative)
      .Field("sound", &Teleport::sound);
}

sd::Vec3 Teleport::OtherEnd(sd::Vec3 currentPos) const {
  // Points closer than this are the same point.
  constexpr float kSamePoint = 1e-5f;
  // An end that is not set falls back to this object's own position.
  const sd::Vec3 first = position1 ? position1->position() : transform().position();
  const sd::Vec3 second = position2 ? position2->position() : transform().position();
  // Only the first end is tested, so a position even slightly off it leads to the first end.
  return sd::Vec3::Distance(currentPos, first) < kSamePoint ? second : first;
}

void Teleport::TeleportPlayer(sd::Vec3 currentPos) {
  platformer::SoundManager::PlaySfx(sound);
  auto* game = platformer::GameManager::Instance;
  if (!game || !game->Player) return;
  game->Player->Teleport(OtherEnd(currentPos), teleportTimer);
}

void Teleport::TeleportObj(sd::Vec3 currentPos, sd::SceneObject* obj) {
  platformer::SoundManager::PlaySfx(sound);
  if (!obj) return;
  // An object just sent through sets off the other end on arrival; that call only forgets it, so
  // its next entry teleports it again.
  if (obj == lastObj.get()) {
    lastObj = nullptr;  // it has just arrived
    return;
  }
  lastObj = obj;
  obj->transform().SetPosition(OtherEnd(currentPos));
}

}  // namespace hazards
