// Keeps a virtual camera's whole view inside a 2D collider's outline (box, polygon, circle), or
// inside an outline given directly in world space. Sits on the virtual camera's object; the
// CameraBrain applies it after follow and noise. An outline smaller than the view centres the
// view on it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class Collider;

class CameraConfiner : public Behaviour {
 public:
  // The confining area as placed in the scene now; the collider need not be enabled, and may
  // be replaced at any time (a new level part). Takes precedence over `outline`.
  Ref<Collider> boundingShape;
  // World-space outline used without a collider, in either winding: the four corners of a box
  // or a convex polygon. A concave outline is treated as its convex hull (with a warning).
  std::vector<Vec2> outline;

  // Sets the outline to an axis-aligned box.
  void SetBox(Rect box);
  // The outline in use, in world space.
  std::vector<Vec2> WorldOutline() const;
  // The centre nearest to `centre` at which a view of halfExtents (half width, half height)
  // lies inside the outline; `centre` itself when there is no usable outline.
  Vec2 Confine(Vec2 centre, Vec2 halfExtents);

  static void Describe(TypeInfo<CameraConfiner>& t);

 private:
  bool UsableHull(std::vector<Vec2>& hull);
  void WarnOnce(const std::string& problem);

  bool warned_ = false;  // one warning per shape, not one per frame
  Ref<Collider> warnedFor_;
};

}  // namespace sd
