// The balance of two platforms.
#include "hazards/platformer/TruckleController.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platformer/Controller2D.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"

namespace hazards {

// Moves two platforms by equal and opposite steps, driven by the load that the sides report.
// PlayerStandOn and PlayerLeave only set flags; Update reads them each frame and picks MoveLoaded
// or MoveToRest. Both go through Shift and MovePlatform, which also carries the character.
// isLimited ends a movement, and each accepted change of load clears it.
void TruckleController::Describe(sd::TypeInfo<TruckleController>& t) {
  t.Field("firstPlatform", &TruckleController::firstPlatform)
      .Field("secondPlatform", &TruckleController::secondPlatform)
      .Field("limitLeftPoint", &TruckleController::limitLeftPoint)
      .Field("limitRightPoint", &TruckleController::limitRightPoint)
      .Field("speedHasPlayer", &TruckleController::speedHasPlayer, sd::FieldRange::NonNegative)
      .Field("speedNoPlayer", &TruckleController::speedNoPlayer, sd::FieldRange::NonNegative);
}

// The first load wins: while one is recorded, a report from the other side is ignored until
// PlayerLeave clears it.
void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
  if (isPlayerStand) return;
  isObjectStandingOn = isObjectStand;
  isPlayerStand = true;
  isPlayerStandOnRight = isRight;
  isLimited = false;
}

void TruckleController::PlayerLeave() {
  isPlayerStand = false;
  isLimited = false;
  isObjectStandingOn = false;
}

// The rest height is wherever the platforms stand when the scene starts, so they must be placed in
// balance beforehand.
void TruckleController::Start() {
  if (firstPlatform) originalLeftPoint = firstPlatform->transform().position();
  if (secondPlatform) originalRightPoint = secondPlatform->transform().position();
}

void TruckleController::Update() {
  if (isLimited || !firstPlatform || !secondPlatform) return;
  // Steps are speed times frame time: at speed 2 and a 0.02 s frame, each platform moves 0.04
  // units.
  if (isPlayerStand)
    MoveLoaded(speedHasPlayer * sd::Time::deltaTime());
  else
    MoveToRest(speedNoPlayer * sd::Time::deltaTime());
}

void TruckleController::MoveLoaded(float d) {
  // A character in the air moves nothing until it lands; a loose object weighs at once.
  const auto* game = platformer::GameManager::Instance;
  const platformer::Player* player = game ? game->Player.get() : nullptr;
  if (!isObjectStandingOn && (!player || !player->isGrounded())) return;
  if (isPlayerStandOnRight) {
    Shift(d);
    // The rising platform is the one tested, since the loaded one sinks. Without a limit point the
    // movement goes on for as long as the load stays.
    if (limitLeftPoint && firstPlatform->transform().position().y >= limitLeftPoint->position().y)
      isLimited = true;
  } else {
    Shift(-d);
    if (limitRightPoint &&
        secondPlatform->transform().position().y >= limitRightPoint->position().y)
      isLimited = true;
  }
}

// Only the left platform's height is compared, because Shift keeps the right one mirrored.
void TruckleController::MoveToRest(float d) {
  const float y = firstPlatform->transform().position().y;
  if (y > originalLeftPoint.y) {
    Shift(-d);
    // Reaching or passing the rest height ends the movement. From 0.01 above it, a 0.02 step ends
    // 0.01 below; without this flag the next frame would step back up and the balance would keep
    // trembling.
    if (firstPlatform->transform().position().y <= originalLeftPoint.y) isLimited = true;
  } else if (y < originalLeftPoint.y) {
    Shift(d);
    if (firstPlatform->transform().position().y >= originalLeftPoint.y) isLimited = true;
  }
}

void TruckleController::Shift(float d) {
  MovePlatform(*firstPlatform, d);
  MovePlatform(*secondPlatform, -d);
}

void TruckleController::MovePlatform(sd::SceneObject& platform, float d) {
  sd::Transform& t = platform.transform();
  const sd::Vec3 delta = t.up() * d;
  t.Translate(delta);
  // The character standing on it goes with it: a sinking side would otherwise drop from under
  // its feet each frame and the side's trigger would see it leave.
  auto* game = platformer::GameManager::Instance;
  platformer::Player* player = game ? game->Player.get() : nullptr;
  if (!player || !player->isGrounded()) return;
  const sd::Collider* ground = player->controller->collisions.ClosestHit.collider;
  // Compares the objects themselves, so the character is carried only by the platform its ground
  // contact belongs to, not by the other one moving the opposite way.
  if (ground && &ground->gameObject() == &platform) player->transform().Translate(delta);
}

}  // namespace hazards
