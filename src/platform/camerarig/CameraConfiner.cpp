// Camera confiner: validates the outline and hands it to the confinement geometry.
#include "platform/camerarig/CameraConfiner.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/camerarig/ViewConfinement.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace sd {

namespace {

// Enough sides that a circle's polygon stays within a few per cent of the circle.
constexpr int kCircleSides = 24;

// Limits a view centre so that the view stays inside an outline taken from a collider or given
// directly. Confine rebuilds the world outline on each call, so a moving collider is followed;
// UsableHull checks it and reduces it to a convex hull, and ViewConfinement does the geometry. An
// unusable outline leaves the centre unchanged and is reported through WarnOnce.
std::vector<Vec2> CircleOutline(Vec2 centre, float radius) {
  std::vector<Vec2> points;
  for (int i = 0; i < kCircleSides; ++i)
    points.push_back(centre + Vec2::FromAngle(360.0f * i / kCircleSides) * radius);
  return points;
}

std::vector<Vec2> ColliderOutline(const Collider& collider) {
  std::vector<Vec2> local;
  collider.LocalOutline(local);
  const Transform& t = collider.transform();
  if (collider.shape() == ColliderShape::Circle) {
    if (local.empty()) return {};
    Vec3 s = t.lossyScale();
    // The larger axis scale sets the radius, so the outline stays a circle under uneven scaling:
    // radius 1 at scale (2, -3) becomes 3.
    float radius = collider.localRadius() * std::max(std::fabs(s.x), std::fabs(s.y));
    return CircleOutline(t.TransformPoint(local.front()), radius);
  }
  std::vector<Vec2> world;
  world.reserve(local.size());
  for (Vec2 p : local) world.push_back(t.TransformPoint(p));
  return world;
}

}  // namespace

std::vector<Vec2> CameraConfiner::WorldOutline() const {
  if (const Collider* c = boundingShape.get()) return ColliderOutline(*c);
  return outline;
}

void CameraConfiner::SetBox(Rect box) {
  outline = {{box.x, box.y},
             {box.x + box.width, box.y},
             {box.x + box.width, box.y + box.height},
             {box.x, box.y + box.height}};
  // A new box may be faulty in its own way, so it gets a fresh warning.
  warned_ = false;
}

// The problems share one flag: after the first warning, others stay silent until the shape changes
// or SetBox is called.
void CameraConfiner::WarnOnce(const std::string& problem) {
  if (!warned_) Log::Warning("CAMERARIG: confiner on \"" + gameObject().name + "\" " + problem);
  warned_ = true;
}

// The hull is fit for use only when this returns true. A concave outline still returns true, after
// a warning.
bool CameraConfiner::UsableHull(std::vector<Vec2>& hull) {
  if (boundingShape != warnedFor_) warned_ = false;  // a new shape deserves its own warning
  warnedFor_ = boundingShape;
  std::vector<Vec2> world = WorldOutline();
  // Must run before the hull is built: NaN coordinates would break the ordering its sort relies
  // on.
  for (Vec2 p : world)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      WarnOnce("has an outline point that is not a finite number; the view is not confined");
      return false;
    }
  hull = ViewConfinement::ConvexHull(world);
  // Written as a negated comparison so that an area of NaN is rejected too.
  if (hull.size() < 3 || !(ViewConfinement::Area(hull) > 0)) {
    WarnOnce("has no area (it needs a box or at least 3 points); the view is not confined");
    return false;
  }
  // The outline may wind either way, hence the absolute value; the hull's area is positive
  // already. A 2 by 2 square missing a 1 by 1 corner has area 3 against a hull of 3.5, so it
  // warns. The factor absorbs rounding on convex outlines.
  if (std::fabs(ViewConfinement::Area(world)) < ViewConfinement::Area(hull) * 0.999f)
    WarnOnce("has an outline that is not convex; the view is kept inside its convex hull");
  return true;
}

Vec2 CameraConfiner::Confine(Vec2 centre, Vec2 halfExtents) {
  std::vector<Vec2> hull;
  if (!UsableHull(hull)) return centre;
  return ViewConfinement::Confine(hull, centre, halfExtents);
}

void CameraConfiner::Describe(TypeInfo<CameraConfiner>& t) {
  t.Field("boundingShape", &CameraConfiner::boundingShape);
  t.Field("outline", &CameraConfiner::outline);
}

}  // namespace sd
