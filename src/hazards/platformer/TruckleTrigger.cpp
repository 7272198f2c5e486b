// One side of a balance.
#include "hazards/platformer/TruckleTrigger.h"

#include "hazards/platformer/TruckleController.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"

namespace hazards {

namespace {

// A loose object that falls by itself weighs on a balance whether or not the character stands.
bool IsLooseObject(const sd::SceneObject& o) {
  // The type is matched by its exact name, so this file needs no header for it; renaming that type
  // would stop such objects from counting as loose.
  for (const auto& c : o.components())
    if (c->typeName() == "SimpleGravityObject") return true;
  return false;
}

}  // namespace

void TruckleTrigger::Describe(sd::TypeInfo<TruckleTrigger>& t) {
  t.Field("detectLayer", &TruckleTrigger::detectLayer)
      .Field("pos", &TruckleTrigger::pos)
      .Field("truckleController", &TruckleTrigger::truckleController)
      .Field("checkSize", &TruckleTrigger::checkSize)
      .Field("offset", &TruckleTrigger::offset);
}

void TruckleTrigger::Update() {
  if (!truckleController) return;
  const sd::Vec3 at = transform().position();
  // The box is centred on the trigger plus offset and is not rotated. Only one collider comes
  // back, and detectLayer decides which ones can.
  sd::Collider* hit =
      sd::Physics::OverlapBox(sd::Vec2{at.x, at.y} + offset, checkSize, 0, detectLayer);
  bool stands = false, loose = false;
  if (hit) {
    loose = IsLooseObject(hit->gameObject());
    const auto* game = platformer::GameManager::Instance;
    const platformer::Player* player = game ? game->Player.get() : nullptr;
    // A loose object counts at once. Otherwise the character must be grounded and higher than this
    // trigger, so passing underneath or jumping through the box puts no load on this side.
    stands = loose || (player && player->isGrounded() && player->transform().position().y > at.y);
  }
  // Only changes are reported: detected remembers the last report, so a load that stays for many
  // frames gives one PlayerStandOn and later one PlayerLeave.
  if (stands && !detected) {
    truckleController->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, loose);
    detected = true;
  } else if (!stands && detected) {
    truckleController->PlayerLeave();
    detected = false;
  }
}

}  // namespace hazards
