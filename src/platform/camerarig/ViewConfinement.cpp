// View confinement: half-plane clipping of the outline and the nearest point of the result.
#include "platform/camerarig/ViewConfinement.h"

#include <algorithm>
#include <cmath>

namespace sd {

namespace {

// Tolerance in world units: a region one rounding error thin (an outline exactly as wide as the
// view) must still count as a region.
constexpr float kEps = 1e-4f;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

struct HalfPlane {
  Vec2 normal;  // unit, pointing inside
  float limit;  // inside where Dot(normal, p) >= limit
  float Distance(Vec2 p) const { return Vec2::Dot(normal, p) - limit; }
};

// Keeps the part of a convex polygon inside the half-plane (one Sutherland-Hodgman pass).
std::vector<Vec2> Clip(const std::vector<Vec2>& poly, const HalfPlane& plane) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i];
    Vec2 b = poly[(i + 1) % poly.size()];
    float da = plane.Distance(a);
    float db = plane.Distance(b);
    if (da >= -kEps) out.push_back(a);
    if ((da >= -kEps) != (db >= -kEps)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
  }
  return out;
}

Vec2 NearestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  if (len2 <= 0) return a;
  float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

struct Bounds {
  Vec2 min, max;
};

Bounds BoundsOf(const std::vector<Vec2>& poly) {
  Bounds b{poly.front(), poly.front()};
  for (Vec2 p : poly) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

}  // namespace

std::vector<Vec2> ViewConfinement::ConvexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // Andrew's monotone chain: lower hull then upper hull.
  std::vector<Vec2> hull(points.size() * 2);
  size_t k = 0;
  for (Vec2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

float ViewConfinement::Area(const std::vector<Vec2>& polygon) {
  float twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i];
    Vec2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

std::vector<Vec2> ViewConfinement::ValidCentres(const std::vector<Vec2>& hull, Vec2 half) {
  std::vector<Vec2> region = hull;
  for (size_t i = 0; i < hull.size() && !region.empty(); ++i) {
    Vec2 a = hull[i];
    Vec2 edge = hull[(i + 1) % hull.size()] - a;
    Vec2 normal = Vec2{-edge.y, edge.x}.Normalized();
    // How far the view reaches past its centre toward this edge.
    float reach = half.x * std::fabs(normal.x) + half.y * std::fabs(normal.y);
    region = Clip(region, {normal, Vec2::Dot(normal, a) + reach});
  }
  return region;
}

Vec2 ViewConfinement::NearestPoint(const std::vector<Vec2>& region, Vec2 p) {
  // A region squeezed to a line or a point has no inside; only its edges count.
  if (region.size() >= 3 && Area(region) > kEps * kEps) {
    bool inside = true;
    for (size_t i = 0; i < region.size() && inside; ++i)
      inside = Cross(region[i], region[(i + 1) % region.size()], p) >= 0;
    if (inside) return p;
  }
  Vec2 best = region.front();
  for (size_t i = 0; i < region.size(); ++i) {
    Vec2 q = NearestOnSegment(region[i], region[(i + 1) % region.size()], p);
    if (Vec2::Distance(q, p) < Vec2::Distance(best, p)) best = q;
  }
  return best;
}

Vec2 ViewConfinement::Confine(const std::vector<Vec2>& hull, Vec2 centre, Vec2 halfExtents) {
  std::vector<Vec2> region = ValidCentres(hull, halfExtents);
  if (!region.empty()) return NearestPoint(region, centre);
  // Too small for the view: first give up the axes on which the outline is narrower...
  Bounds b = BoundsOf(hull);
  Vec2 half{std::min(halfExtents.x, (b.max.x - b.min.x) / 2),
            std::min(halfExtents.y, (b.max.y - b.min.y) / 2)};
  region = ValidCentres(hull, half);
  if (!region.empty()) return NearestPoint(region, centre);
  // ...then (slanted outlines) the largest shrunken view that still fits.
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    float mid = (lo + hi) / 2;
    (ValidCentres(hull, half * mid).empty() ? hi : lo) = mid;
  }
  region = ValidCentres(hull, half * lo);
  return region.empty() ? centre : NearestPoint(region, centre);
}

}  // namespace sd
