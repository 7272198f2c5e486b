// Draws a polyline through points (world space, or local to the object) with one width and
// colour: paths of moving platforms, aiming lines, ropes.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace sd {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float width = 0.1f;  // world units
  Color color = Color::White();
  bool useWorldSpace = true;  // false: points are local to the object's transform
  bool loop = false;          // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);  // out-of-range indices are ignored
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

  void Draw(const RenderFrame& frame) override;

  static void Describe(TypeInfo<LineRenderer>& t);
};

}  // namespace sd
