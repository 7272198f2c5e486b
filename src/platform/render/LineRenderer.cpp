// Polyline drawing: one device line per segment, with round-ish joins from a square at each
// inner point so thick lines show no notches.
#include "platform/render/LineRenderer.h"

#include "platform/core/Reflection.h"

#include "platform/core/Transform.h"

namespace sd {

void LineRenderer::SetPositionCount(int count) {
  positions.resize(count > 0 ? count : 0);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[index] = position;
}

void LineRenderer::Draw(const RenderFrame& frame) {
  if (positions.size() < 2 || color.a <= 0) return;
  std::vector<Vec2> pts;
  pts.reserve(positions.size() + 1);
  for (const Vec3& p : positions)
    pts.push_back(frame.ToScreen(useWorldSpace ? p.xy() : transform().TransformPoint(p.xy())));
  if (loop) pts.push_back(pts.front());
  const float px = std::max(1.0f, width * frame.pixelsPerUnit());
  for (size_t i = 1; i < pts.size(); ++i) frame.device().DrawLine(pts[i - 1], pts[i], px, color);
  if (px < 3 || color.a < 0.99f) return;  // joins would double-blend a see-through line
  const float h = px / 2;
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    frame.device().Draw(
        {.dest = {pts[i].x - h * 0.7f, pts[i].y - h * 0.7f, h * 1.4f, h * 1.4f}, .color = color});
}

void LineRenderer::Describe(TypeInfo<LineRenderer>& t) {
  t.Base<Renderer>();
  t.Field("positions", &LineRenderer::positions);
  t.Field("width", &LineRenderer::width);
  t.Field("color", &LineRenderer::color);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("loop", &LineRenderer::loop);
}

}  // namespace sd
