// The ray-cast collision solver.
#include "platformer/Controller2D.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platformer {

namespace {

// Moves a box by clipping its displacement with rays. Move refreshes the ray origins, clears the
// last results, bends a downward velocity along a slope and then runs the sideways pass before the
// vertical one, whose rays start from the x that the first pass left. The steps share the velocity
// by reference, the collisions record and the hits_ buffer, so a loop over hits_ must not make
// another cast. What remains of the velocity is added to the position, and a mover that has just
// lost the ground may be set back on it.
constexpr const char* kThroughTag = "Through";
constexpr float kMinHorizontalProbe = 0.075f;
constexpr float kFallThroughSeconds = 0.1f;

// +1 for zero and above: a mover at rest probes to its right.
float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

// Angle between the normal and straight up: (0, 1) gives 0, (-1, 1) gives 45 and a wall's (1, 0)
// gives 90 degrees. The clamp keeps a rounding error from taking acos out of its domain, which
// would give NaN.
float SlopeAngle(sd::Vec2 normal) {
  const float length = normal.Length();
  if (length == 0) return 0;
  return std::acos(std::clamp(normal.y / length, -1.0f, 1.0f)) * sd::kRad2Deg;
}

bool IsThrough(const sd::RaycastHit& hit) {
  return hit.collider->gameObject().CompareTag(kThroughTag);
}

}  // namespace

void Controller2D::Describe(sd::TypeInfo<Controller2D>& t) {
  t.Base<RaycastController>()
      .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
      .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
      .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
      .Field("HandlePhysic", &Controller2D::HandlePhysic)
      .Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void Controller2D::Move(sd::Vec2 velocity, bool standingOnPlatform) {
  Move(velocity, {0, 0}, standingOnPlatform);
}

void Controller2D::Move(sd::Vec2 velocity, sd::Vec2 input, bool standingOnPlatform) {
  // Two zero spacings are taken as not worked out yet, so an early Move still spreads its rays
  // over the box.
  if (horizontalRaySpacing == 0 && verticalRaySpacing == 0) CalculateRaySpacing();
  UpdateRaycastOrigins();
  // Has to be read before Reset clears below.
  const bool wasGrounded = collisions.below;
  collisions.Reset();
  collisions.velocityOld = {velocity.x, velocity.y, 0};
  playerInput = input;
  // A zero x keeps the last direction, so a standing mover's side rays go on probing the way it
  // last moved.
  if (velocity.x != 0) collisions.faceDir = static_cast<int>(Sign(velocity.x));
  if (velocity.y < 0) DescendSlope(velocity);
  if (HandlePhysic) {
    HorizontalCollisions(velocity);
    if (velocity.y != 0) VerticalCollisions(velocity);
  }
  // The minimum probe can find a wall for a mover that asked for no sideways step, and velocity.x
  // then holds the gap to that wall. Zeroing it keeps the mover from being drawn across.
  if (collisions.left || collisions.right) velocity.x = 0;
  transform().SetPosition(transform().position() + sd::Vec3{velocity.x, velocity.y, 0});
  // Tests velocityOld because slopes and hits may have changed velocity.y. A held down input or a
  // running drop rules the snap out, or the mover would be put back on the platform it is leaving.
  if (wasGrounded && HandlePhysic && !collisions.below && !collisions.above &&
      collisions.velocityOld.y <= 0 && !collisions.fallingThroughPlatform && playerInput.y != -1)
    KeepOnGround(std::fabs(velocity.x));
  // Set last, so a rider counts as grounded even if its own rays found nothing, and the next Move
  // sees it as wasGrounded.
  if (standingOnPlatform) collisions.below = true;
  // Later casts of this frame (moving platforms looking for their riders) see the mover here.
  if (boxcollider) sd::Physics::SyncCollider(*boxcollider);
}

// Where a slope meets flat ground, one frame's move can carry the mover over the crest (up, a
// little above the flat top; down, with its back corner still over the flat part when the move
// began) so that no ray finds the ground: a walk would leave the ground for a frame and a jump
// pressed then be lost. A mover that was on the ground and is not rising is put back onto
// ground found right under it, no farther down than it moved sideways (a 45-degree drop);
// a real ledge is deeper than that and it falls.
void Controller2D::KeepOnGround(float reach) {
  UpdateRaycastOrigins();
  // Starts at the longest drop allowed and shrinks to the nearer corner's hit. For a skinWidth of
  // 0.015, say, and a reach of 0.1, the rays look 0.115 down, and a hit at 0.05 lowers the mover
  // by 0.035.
  float drop = reach + skinWidth;
  sd::RaycastHit found;
  for (sd::Vec2 corner : {raycastOrigins.bottomLeft, raycastOrigins.bottomRight}) {
    Cast(corner, {0, -1}, reach + skinWidth);
    for (const sd::RaycastHit& hit : hits_) {
      if (!Counts(hit) || hit.distance == 0) continue;
      if (hit.distance < drop && SlopeAngle(hit.normal) <= maxDescendAngle) {
        drop = hit.distance;
        found = hit;
      }
      break;  // the nearest surface under this corner
    }
  }
  if (!found.collider) return;
  transform().SetPosition(transform().position() + sd::Vec3{0, -(drop - skinWidth), 0});
  collisions.below = true;
  collisions.slopeAngle = SlopeAngle(found.normal);
  collisions.ClosestHit = found;
}

bool Controller2D::Counts(const sd::RaycastHit& hit) const {
  return hit.collider && !hit.collider->isTrigger() && &hit.collider->gameObject() != &gameObject();
}

// The callers that break at a hit beyond their ray length, or after the first one that counts,
// need hits_ ordered nearest first.
void Controller2D::Cast(sd::Vec2 origin, sd::Vec2 direction, float length) {
  sd::Physics::RaycastAll(origin, direction, length, collisionMask, hits_);
}

// Cuts velocity.x at the nearest blocker on the faceDir side, or turns it into a climb when the
// lowest ray meets a walkable slope. rayLength shrinks to each blocker found, so later rays cannot
// replace it with a farther one.
void Controller2D::HorizontalCollisions(sd::Vec2& velocity) {
  if (!horizontalCollide || horizontalRayCount < 1) return;
  const float directionX = static_cast<float>(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + skinWidth;
  if (std::fabs(velocity.x) < skinWidth) rayLength = kMinHorizontalProbe;
  for (int i = 0; i < horizontalRayCount; ++i) {
    sd::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin.y += horizontalRaySpacing * static_cast<float>(i);
    Cast(origin, {directionX, 0}, rayLength);
    for (const sd::RaycastHit& hit : hits_) {
      // A distance of 0 means the ray began at or inside the collider; skipping it lets an
      // overlapping mover walk out.
      if (!Counts(hit) || hit.distance == 0 || IsThrough(hit)) continue;
      if (hit.distance > rayLength) break;  // behind a nearer hit of this ray
      const float slopeAngle = SlopeAngle(hit.normal);
      if (i == 0 && slopeAngle <= maxClimbAngle) {
        // In a V-shaped dip the back corner still descends while the front one meets the rise. The
        // descent's change to the velocity is undone before the climb is worked out.
        if (collisions.descendingSlope) {
          collisions.descendingSlope = false;
          velocity = {collisions.velocityOld.x, collisions.velocityOld.y};
        }
        float distanceToSlopeStart = 0;
        // On a new slope the gap to its foot is covered flat: for a step of 0.3 with the foot 0.1
        // beyond the skin, ClimbSlope gets 0.2 and the 0.1 is added back after it.
        if (slopeAngle != collisions.slopeAngleOld) {
          distanceToSlopeStart = hit.distance - skinWidth;
          velocity.x -= distanceToSlopeStart * directionX;
        }
        ClimbSlope(velocity, slopeAngle);
        velocity.x += distanceToSlopeStart * directionX;
      }
      // During a climb the upper rays may meet the same slope farther up, so walkable angles no
      // longer block; steeper ones do.
      if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
        velocity.x = (hit.distance - skinWidth) * directionX;
        rayLength = hit.distance;
        // The wall has shortened x, so y is derived again to stay on the slope: at 45 degrees, 0.2
        // across gives 0.2 up.
        if (collisions.climbingSlope)
          velocity.y = std::tan(collisions.slopeAngle * sd::kDeg2Rad) * std::fabs(velocity.x);
        collisions.left = directionX == -1;
        collisions.right = directionX == 1;
        collisions.ClosestHit = hit;
      }
    }
  }
}

// Spends the sideways distance along the slope instead of across it: 0.2 at 30 degrees becomes
// about 0.173 across and 0.1 up.
void Controller2D::ClimbSlope(sd::Vec2& velocity, float slopeAngle) {
  const float moveDistance = std::fabs(velocity.x);
  const float climbVelocityY = std::sin(slopeAngle * sd::kDeg2Rad) * moveDistance;
  if (velocity.y > climbVelocityY) return;  // jumping off the slope
  velocity.y = climbVelocityY;
  velocity.x = std::cos(slopeAngle * sd::kDeg2Rad) * moveDistance * Sign(velocity.x);
  // A climb makes velocity.y positive, so the vertical rays go up and cannot find the ground; it
  // is recorded here.
  collisions.below = true;
  collisions.climbingSlope = true;
  collisions.slopeAngle = slopeAngle;
}

// Bends a walk downhill along the surface, so the mover does not step off the slope and fall back
// to it. The ray starts at the trailing corner, the one that rests on a falling slope.
void Controller2D::DescendSlope(sd::Vec2& velocity) {
  const float directionX = Sign(velocity.x);
  const sd::Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  Cast(origin, {0, -1}, sd::Physics::kInfinity);
  for (const sd::RaycastHit& hit : hits_) {
    if (!Counts(hit)) continue;
    const float slopeAngle = SlopeAngle(hit.normal);
    if (slopeAngle == 0 || slopeAngle > maxDescendAngle) continue;
    // A normal leaning the way of travel means the surface falls away ahead; one leaning back is a
    // rise.
    if (Sign(hit.normal.x) != directionX) continue;
    const float moveDistance = std::fabs(velocity.x);
    // The slope must be within reach of this move: at 45 degrees and 0.2 sideways, a gap of more
    // than 0.2 beyond the skin is left to ordinary falling.
    if (hit.distance - skinWidth > std::tan(slopeAngle * sd::kDeg2Rad) * moveDistance) continue;
    const float descendVelocityY = std::sin(slopeAngle * sd::kDeg2Rad) * moveDistance;
    velocity.x = std::cos(slopeAngle * sd::kDeg2Rad) * moveDistance * Sign(velocity.x);
    velocity.y -= descendVelocityY;
    collisions.slopeAngle = slopeAngle;
    collisions.descendingSlope = true;
    collisions.below = true;
    return;  // the surface under the feet; what lies farther below does not count
  }
}

// Lets a one-way platform pass on the way up, when the ray starts in it, or during a drop. A down
// input starts the drop, and the flag outlasts that input for kFallThroughSeconds because Reset
// leaves it alone. The delayed call goes by name, so a rename must also change this string and
// Describe.
bool Controller2D::FallsThrough(const sd::RaycastHit& hit, float directionY) {
  if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) return true;
  if (playerInput.y != -1) return false;
  collisions.fallingThroughPlatform = true;
  CallLater("ResetFallingThroughPlatform", kFallThroughSeconds);
  return true;
}

void Controller2D::VerticalCollisions(sd::Vec2& velocity) {
  if (verticalRayCount < 1) return;
  const float directionY = Sign(velocity.y);
  float rayLength = std::fabs(velocity.y) + skinWidth;
  for (int i = 0; i < verticalRayCount; ++i) {
    sd::Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    origin.x += verticalRaySpacing * static_cast<float>(i) + velocity.x;
    Cast(origin, {0, directionY}, rayLength);
    for (const sd::RaycastHit& hit : hits_) {
      if (!Counts(hit)) continue;
      if (IsThrough(hit) && FallsThrough(hit, directionY)) continue;
      if (hit.distance > rayLength) break;  // behind a nearer hit of this ray
      velocity.y = (hit.distance - skinWidth) * directionY;
      rayLength = hit.distance;
      // A ceiling met on a climb cuts x to match the height left: at 45 degrees, 0.05 of headroom
      // allows 0.05 across.
      if (collisions.climbingSlope)
        velocity.x = velocity.y / std::tan(collisions.slopeAngle * sd::kDeg2Rad) * Sign(velocity.x);
      collisions.below = directionY == -1;
      collisions.above = directionY == 1;
      collisions.ClosestHit = hit;
    }
  }
  if (collisions.climbingSlope) ClimbSlopeChange(velocity);
}

// Probes sideways at the height the climb will reach and stops x where a surface of another angle
// begins. Otherwise the front corner would sink into a steeper part for a frame.
void Controller2D::ClimbSlopeChange(sd::Vec2& velocity) {
  const float directionX = Sign(velocity.x);
  const float rayLength = std::fabs(velocity.x) + skinWidth;
  sd::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
  origin.y += velocity.y;
  Cast(origin, {directionX, 0}, rayLength);
  for (const sd::RaycastHit& hit : hits_) {
    if (!Counts(hit)) continue;
    const float slopeAngle = SlopeAngle(hit.normal);
    if (slopeAngle == collisions.slopeAngle) continue;
    velocity.x = (hit.distance - skinWidth) * directionX;
    collisions.slopeAngle = slopeAngle;
  }
}

// Refreshes the ray origins itself, so it can be asked without a Move first, and leaves collisions
// untouched.
bool Controller2D::isGrounedAhead(bool isFacingRight) {
  UpdateRaycastOrigins();
  const sd::Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  Cast(origin, {0, -1}, checkGroundAheadLength);
  for (const sd::RaycastHit& hit : hits_)
    if (Counts(hit)) return true;
  return false;
}

void Controller2D::ResetFallingThroughPlatform() {
  collisions.fallingThroughPlatform = false;
}

}  // namespace platformer
