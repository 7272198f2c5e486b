// Waypoint line.
#include "hazards/platformer/DrawLineHelper.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace hazards {

namespace {
// Turns waypoint objects into the points of a line renderer. DrawLinePreview, run from Awake,
// builds or removes the renderer; Start collects the waypoints again and looks the renderer up,
// and Update then refreshes the points. The methods share localWaypoints as their buffer:
// FollowWaypointObjects fills it and PutPointsOnLine reads it.
constexpr float kLineDepthLift = 0.1f;  // the line sits just in front of its waypoints
}  // namespace

void DrawLineHelper::Describe(sd::TypeInfo<DrawLineHelper>& t) {
  t.Field("Paths", &DrawLineHelper::Paths)
      .Field("objectLocalWaypoints", &DrawLineHelper::objectLocalWaypoints)
      .Field("localWaypoints", &DrawLineHelper::localWaypoints)
      .Field("drawLine", &DrawLineHelper::drawLine)
      .Field("lineWidth", &DrawLineHelper::lineWidth, sd::FieldRange::NonNegative)
      .Field("lineMat", &DrawLineHelper::lineMat)
      .Field("updateOnPlay", &DrawLineHelper::updateOnPlay)
      .Method("DrawLinePreview", &DrawLineHelper::DrawLinePreview);
}

void DrawLineHelper::Awake() {
  DrawLinePreview();
}

void DrawLineHelper::DrawLinePreview() {
  auto* line = GetComponent<sd::LineRenderer>();
  if (!drawLine) {
    if (line) sd::Destroy(line);
    return;
  }
  TakePathChildren();
  FollowWaypointObjects();
  if (!line) line = &gameObject().AddComponent<sd::LineRenderer>();
  // FollowWaypointObjects stores world positions, so a line in local space would add the object's
  // own placement a second time.
  line->useWorldSpace = true;
  line->width = lineWidth;
  line->color = lineMat;
  PutPointsOnLine(*line);
}

void DrawLineHelper::Start() {
  TakePathChildren();
  if (objectLocalWaypoints.size() > 1) {
    localWaypoints.clear();
    for (const auto& waypoint : objectLocalWaypoints)
      if (waypoint) localWaypoints.push_back(waypoint->transform().localPosition());
  }
  lineRen = GetComponent<sd::LineRenderer>();
  // Removes only this component, so the line renderer stays on the object and merely stops
  // following the waypoints.
  if (!updateOnPlay) sd::Destroy(this);
}

void DrawLineHelper::Update() {
  FollowWaypointObjects();
  if (lineRen) PutPointsOnLine(*lineRen);
}

void DrawLineHelper::TakePathChildren() {
  // Without Paths the list set in the scene is kept; with it, that list is replaced entirely.
  if (!Paths) return;
  objectLocalWaypoints.clear();
  for (sd::Transform* child : Paths->transform().children())
    if (child->gameObject().activeSelf()) objectLocalWaypoints.push_back(&child->gameObject());
}

void DrawLineHelper::FollowWaypointObjects() {
  // With one object or none, localWaypoints is left as it is, so points written directly in the
  // scene can still be drawn.
  if (objectLocalWaypoints.size() <= 1) return;
  localWaypoints.clear();
  // Objects switched off are passed over; if fewer than two remain, PutPointsOnLine empties the
  // line.
  for (const auto& waypoint : objectLocalWaypoints)
    if (waypoint && waypoint->activeInHierarchy())
      localWaypoints.push_back(waypoint->transform().position());
}

void DrawLineHelper::PutPointsOnLine(sd::LineRenderer& line) const {
  if (localWaypoints.size() < 2) {
    line.SetPositionCount(0);
    return;
  }
  line.SetPositionCount(static_cast<int>(localWaypoints.size()));
  for (size_t i = 0; i < localWaypoints.size(); ++i) {
    sd::Vec3 point = localWaypoints[i];
    // Works on a copy: a waypoint at z 2 is drawn at 1.9, while the stored point keeps its depth
    // and does not creep forward with each redraw.
    point.z -= kLineDepthLift;
    line.SetPosition(static_cast<int>(i), point);
  }
}

}  // namespace hazards
