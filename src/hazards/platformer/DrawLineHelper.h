// Draws a line through a level's waypoint objects (a moving platform's path, a rope): once, as
// the level is built, or following the waypoints every frame while playing.
// Depends on: platform core, render (LineRenderer).
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class LineRenderer;
}

namespace hazards {

class DrawLineHelper : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> Paths;  // if set, its active children in child order are the waypoints
  std::vector<sd::Ref<sd::SceneObject>> objectLocalWaypoints;  // set in the scene
  std::vector<sd::Vec3> localWaypoints;                        // the points drawn
  bool drawLine = false;   // build the line when the level is built (the level's preview)
  float lineWidth = 0.2f;  // world units, for that preview
  sd::Color lineMat = sd::Color::White();  // the preview line's material: a flat colour here
  bool updateOnPlay = false;               // keep the line following the waypoints while playing
  sd::Ref<sd::LineRenderer> lineRen;       // the one on the same object

  // The level's preview of the line: with drawLine, the line renderer (added when missing) is set
  // to world space, lineWidth and lineMat and given the waypoints; without it an existing line
  // renderer is removed. Run when the object is created, since a level has no editor of its own
  // that would leave the line drawn.
  void DrawLinePreview();

  static void Describe(sd::TypeInfo<DrawLineHelper>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void TakePathChildren();
  // localWaypoints from the waypoint objects that exist and are active (world positions), when
  // there are more than one of them.
  void FollowWaypointObjects();
  // Gives the line one point per entry of localWaypoints, each 0.1 nearer the camera; fewer than
  // two points empty it.
  void PutPointsOnLine(sd::LineRenderer& line) const;
};

}  // namespace hazards
