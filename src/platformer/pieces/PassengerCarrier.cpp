// Passenger search and pushes of moving platforms.
#include "platformer/pieces/PassengerCarrier.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platformer {

namespace {

// +1 for zero and above.
float PassengerSign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

// Farthest apart a platform's rays may be: closer than the narrowest passenger is wide, so that
// one standing anywhere on a wide platform is always found.
constexpr float kMaxPassengerRaySpacing = 0.5f;

// Neighbouring rays end up at most 0.5 apart: the number of gaps is rounded up, and one more ray
// closes the last gap. A side of 3.2 gives ceil(6.4) + 1 = 8 rays, about 0.46 apart.
int RaysFor(float length) {
  return static_cast<int>(std::ceil(length / kMaxPassengerRaySpacing)) + 1;
}

}  // namespace

void PassengerCarrier::LayOutRays(RaycastController& box) {
  box.CalculateRaySpacing();
  // The side's length is recovered from the first layout as spacing times gaps: 4 rays 1 unit
  // apart span 3, which asks for 7 rays. std::max keeps a configured count that is already higher.
  box.verticalRayCount =
      std::max(box.verticalRayCount,
               RaysFor(box.verticalRaySpacing * static_cast<float>(box.verticalRayCount - 1)));
  box.horizontalRayCount =
      std::max(box.horizontalRayCount,
               RaysFor(box.horizontalRaySpacing * static_cast<float>(box.horizontalRayCount - 1)));
  // The spacing still belongs to the old counts here, and the casts step along the side by it, so
  // it has to be worked out again.
  box.CalculateRaySpacing();
}

// Runs up to three passes that share taken_, so a passenger gets at most one push a frame and the
// earliest pass to find it decides which. A zero displacement runs no pass and returns false, even
// with someone on top.
bool PassengerCarrier::CalculatePassengerMovement(const RaycastController& box, sd::Vec3 v,
                                                  sd::LayerMask mask) {
  passengerMovement.clear();
  taken_.clear();
  if (mask.value == 0) return false;
  if (v.y != 0) VerticalPush(box, v, mask);
  if (v.x != 0) HorizontalPush(box, v, mask);
  // On the way up VerticalPush already casts from the top side and finds the riders, so this pass
  // is left for moving down or purely sideways.
  if (v.y < 0 || (v.y == 0 && v.x != 0)) Riders(box, v, mask);
  return !passengerMovement.empty();
}

void PassengerCarrier::VerticalPush(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask) {
  const float dirY = PassengerSign(v.y);
  const float length = std::fabs(v.y) + RaycastController::skinWidth;
  const auto& o = box.raycastOrigins;
  for (int i = 0; i < box.verticalRayCount; ++i) {
    sd::Vec2 origin = dirY == -1 ? o.bottomLeft : o.topLeft;
    origin.x += box.verticalRaySpacing * static_cast<float>(i);
    float distance = 0;
    sd::Transform* hit = Cast(box, origin, {0, dirY}, length, mask, distance);
    if (!hit) continue;
    // Only a platform going up has this passenger on its top, so only then does it take the
    // sideways motion along.
    const float pushX = dirY == 1 ? v.x : 0;
    // The free gap is used up first and only the rest is pushed. With v.y = 0.3 and a hit 0.1
    // beyond the skin the passenger moves 0.2; with v.y = -0.3 it moves -0.2.
    const float pushY = v.y - (distance - RaycastController::skinWidth) * dirY;
    Add(hit, {pushX, pushY, 0}, dirY == 1, true);
  }
}

void PassengerCarrier::HorizontalPush(const RaycastController& box, sd::Vec3 v,
                                      sd::LayerMask mask) {
  const float dirX = PassengerSign(v.x);
  const float length = std::fabs(v.x) + RaycastController::skinWidth;
  const auto& o = box.raycastOrigins;
  for (int i = 0; i < box.horizontalRayCount; ++i) {
    sd::Vec2 origin = dirX == -1 ? o.bottomLeft : o.bottomRight;
    origin.y += box.horizontalRaySpacing * static_cast<float>(i);
    float distance = 0;
    sd::Transform* hit = Cast(box, origin, {dirX, 0}, length, mask, distance);
    if (!hit) continue;
    const float pushX = v.x - (distance - RaycastController::skinWidth) * dirX;
    // The skin width downwards gives the solver a vertical part to resolve even when the push is
    // purely sideways.
    Add(hit, {pushX, -RaycastController::skinWidth, 0}, false, true);
  }
}

// Looks just two skin widths above the top, so it finds what rests there and not what hovers
// higher. Riders get the whole displacement and are marked to move after the platform.
void PassengerCarrier::Riders(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask) {
  const float length = 2 * RaycastController::skinWidth;
  for (int i = 0; i < box.verticalRayCount; ++i) {
    sd::Vec2 origin = box.raycastOrigins.topLeft;
    origin.x += box.verticalRaySpacing * static_cast<float>(i);
    float distance = 0;
    sd::Transform* hit = Cast(box, origin, {0, 1}, length, mask, distance);
    if (hit) Add(hit, {v.x, v.y, 0}, true, false);
  }
}

sd::Transform* PassengerCarrier::Cast(const RaycastController& box, sd::Vec2 origin,
                                      sd::Vec2 direction, float length, sd::LayerMask mask,
                                      float& distance) {
  sd::Physics::RaycastAll(origin, direction, length, mask, hits_);
  for (const sd::RaycastHit& hit : hits_) {
    if (!hit.collider || hit.distance == 0) continue;
    // Giving up at the first hit that is too far relies on hits_ being ordered from near to far.
    if (hit.distance > length) return nullptr;
    if (&hit.collider->gameObject() == &box.gameObject()) continue;
    sd::Transform* passenger = &hit.collider->gameObject().transform();
    // A passenger already taken ends the search, so this ray reports nothing that lies behind it.
    if (std::find(taken_.begin(), taken_.end(), passenger) != taken_.end()) return nullptr;
    distance = hit.distance;
    return passenger;
  }
  return nullptr;
}

void PassengerCarrier::Add(sd::Transform* passenger, sd::Vec3 velocity, bool standing, bool first) {
  taken_.push_back(passenger);
  passengerMovement.push_back({passenger, velocity, standing, first});
}

Controller2D* PassengerCarrier::SolverOf(sd::Transform& passenger) {
  auto it = passengerDictionary.find(&passenger);
  // An empty entry does not count as cached: the component is looked up again, and the error
  // logged again, at the next push.
  if (it != passengerDictionary.end() && it->second) return it->second.get();
  Controller2D* solver = passenger.gameObject().GetComponent<Controller2D>();
  if (!solver)
    sd::Log::Error("PLATFORM: passenger \"" + passenger.gameObject().name +
                   "\" has no Controller2D");
  passengerDictionary[&passenger] = solver;
  return solver;
}

void PassengerCarrier::MovePassengers(bool beforeMovePlatform) {
  for (const PassengerMovement& p : passengerMovement) {
    if (p.moveBeforePlatform != beforeMovePlatform) continue;
    if (Controller2D* solver = SolverOf(*p.transform))
      solver->Move({p.velocity.x, p.velocity.y}, p.standingOnPlatform);
  }
}

// Expects CalculatePassengerMovement to have run this frame with the same v, since it replays the
// stored list in two halves around the translation. Passengers in the way leave first, so the
// platform does not move into them.
void PassengerCarrier::MoveWithPlatform(RaycastController& platform, sd::Vec3 v) {
  MovePassengers(true);
  platform.transform().Translate(v);
  // The riders' solvers must see the platform where it is now, or one carried down is stopped
  // by its old place and left hanging.
  if (platform.boxcollider) sd::Physics::SyncCollider(*platform.boxcollider);
  MovePassengers(false);
}

}  // namespace platformer
