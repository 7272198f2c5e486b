// Collider outlines to simulation shapes: boxes and convex polygons as one polygon, concave or
// large polygons as triangles, lines and chains as two-sided segments, circles as circles.
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NonFiniteGuard.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace sd::physics_detail {

namespace {

// Shapes are placed in the body's frame: the body object's position and rotation, no scale.
struct BodyFrame {
  Vec2 origin;
  float cs = 1, sn = 0;
  Vec2 ToLocal(Vec2 world) const {
    Vec2 d = world - origin;
    return {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
  }
};

BodyFrame FrameOf(const BodyRecord& body) {
  float rad = body.transform->rotation() * kDeg2Rad;
  return {body.transform->position().xy(), std::cos(rad), std::sin(rad)};
}

float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
  return a / 2;
}

bool IsConvex(const std::vector<b2Vec2>& p) {
  float sign = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    float c = b2Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    if (sign == 0) sign = c;
    if (c * sign < 0) return false;
  }
  return true;
}

// The area as the simulation computes it: in float, fanned out from corner s.
float FanArea(const std::vector<b2Vec2>& p, size_t s) {
  float a = 0;
  for (size_t i = 1, n = p.size(); i + 1 < n; ++i)
    a += b2Cross(p[(s + i) % n] - p[s], p[(s + i + 1) % n] - p[s]);
  return a / 2;
}

// The simulation's own hull building rejects slivers; check first so that it never has to. It
// fans out from whichever corner its hull starts at: a polygon far thinner than it is long can
// have no area in float from one corner though it has from the others (and it asserts on that).
bool UsablePolygon(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
  // Its hull building needs the area well above float rounding of the cross products too.
  b2Vec2 lo = p[0], hi = p[0];
  for (b2Vec2 q : p) {
    lo = b2Min(lo, q);
    hi = b2Max(hi, q);
  }
  float least = std::max(1e-5f, 1e-6f * b2DistanceSquared(lo, hi));
  for (size_t s = 0; s < p.size(); ++s)
    if (!(std::fabs(FanArea(p, s)) >= least)) return false;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      if (b2DistanceSquared(p[i], p[j]) < 4 * b2_linearSlop * b2_linearSlop) return false;
  return true;
}

// Ear clipping of a simple polygon into triangles.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
  std::vector<std::vector<b2Vec2>> out;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  // A vertex on the candidate's edge counts as inside: cutting there would cover a notch.
  auto inside = [](b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    if (q == a || q == b || q == c) return false;
    return b2Cross(b - a, q - a) >= 0 && b2Cross(c - b, q - b) >= 0 && b2Cross(a - c, q - c) >= 0;
  };
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
      b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (b2Cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j)
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && inside(p[j], a, b, c))
          empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  if (p.size() == 3) out.push_back(p);
  return out;
}

b2FixtureDef FixtureDefOf(ColliderRecord& record) {
  b2FixtureDef def;
  def.friction = record.collider->friction();
  def.restitution = record.collider->bounciness();
  // The body's mass is set by PhysicsBody from its shapes (PhysicsSystem::ApplyMass); without a
  // density the simulation never sums shape masses itself, in float.
  def.density = 0;
  def.isSensor = record.collider->isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  return def;
}

void Add(ColliderRecord& record, const b2Shape& shape) {
  b2FixtureDef def = FixtureDefOf(record);
  def.shape = &shape;
  record.fixtures.push_back(record.body->body->CreateFixture(&def));
}

void Warn(const Collider& c, const std::string& what) {
  Log::Warning("PHYSICS: " + c.typeName() + " on \"" + c.gameObject().name + "\" " + what);
}

void AddPolygon(ColliderRecord& record, const std::vector<b2Vec2>& pts) {
  if (UsablePolygon(pts) && IsConvex(pts)) {
    b2PolygonShape poly;
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    Add(record, poly);
    return;
  }
  int added = 0;
  for (const auto& tri : Triangulate(pts)) {
    if (!UsablePolygon(tri)) continue;
    b2PolygonShape poly;
    poly.Set(tri.data(), 3);
    Add(record, poly);
    ++added;
  }
  if (added == 0) Warn(*record.collider, "has no area; it collides with nothing");
}

void AddSegments(ColliderRecord& record, const std::vector<b2Vec2>& pts, bool loop) {
  size_t n = pts.size();
  size_t segments = loop && n > 2 ? n : (n > 0 ? n - 1 : 0);
  int added = 0;
  for (size_t i = 0; i < segments; ++i) {
    b2Vec2 a = pts[i], b = pts[(i + 1) % n];
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    Add(record, edge);
    ++added;
  }
  if (added == 0)
    Warn(*record.collider, "needs at least two distinct points; it collides with nothing");
}

// Polygons, and the circles of a dynamic body, keep within this of their body's origin: further
// out, the simulation's hull building and mass sums lose float precision (and it asserts then).
// Lines and chains, and the circles of other bodies, may be any size.
constexpr float kMaxMassReach = 1e6f;

bool WithinMassReach(const std::vector<b2Vec2>& pts, float radius) {
  if (!(radius <= kMaxMassReach)) return false;
  for (b2Vec2 p : pts)
    if (!(std::fabs(p.x) + radius <= kMaxMassReach && std::fabs(p.y) + radius <= kMaxMassReach))
      return false;
  return true;
}

void AddShapes(ColliderRecord& record);

}  // namespace

void BuildFixtures(ColliderRecord& record) {
  DestroyFixtures(record);
  AddShapes(record);
  if (auto* s = PhysicsSystem::Current()) s->state().grid.Add(record);
}

namespace {

void AddShapes(ColliderRecord& record) {
  Collider& c = *record.collider;
  BodyFrame frame = FrameOf(*record.body);
  std::vector<Vec2> outline;
  c.LocalOutline(outline);
  std::vector<b2Vec2> pts;
  pts.reserve(outline.size());
  for (Vec2 p : outline) {
    Vec2 w = c.transform().TransformPoint(p);
    if (!Finite(w)) {
      Warn(c, "has a point that is not a finite number; it collides with nothing");
      return;
    }
    pts.push_back(ToB2(frame.ToLocal(w)));
  }
  bool isCircle = c.shape() == ColliderShape::Circle;
  Vec3 s = c.transform().lossyScale();
  float r = isCircle ? c.localRadius() * std::max(std::fabs(s.x), std::fabs(s.y)) : 0;
  bool polygon = c.shape() == ColliderShape::Box || c.shape() == ColliderShape::Polygon;
  bool bounded = polygon || (isCircle && record.body->body->GetType() == b2_dynamicBody);
  if (bounded && !WithinMassReach(pts, r)) {
    Warn(c, "reaches further than " + std::to_string(int(kMaxMassReach)) +
                " units from its body's origin; it collides with nothing");
    return;
  }
  switch (c.shape()) {
    case ColliderShape::Circle: {
      if (pts.empty() || !(r > 0) || !std::isfinite(r)) {
        Warn(c, "has no radius; it collides with nothing");
        return;
      }
      b2CircleShape circle;
      circle.m_p = pts[0];
      circle.m_radius = r;
      Add(record, circle);
      break;
    }
    case ColliderShape::Box:
    case ColliderShape::Polygon:
      AddPolygon(record, pts);
      break;
    case ColliderShape::Edge:
      AddSegments(record, pts, false);
      break;
    case ColliderShape::Chain:
      AddSegments(record, pts, static_cast<const ChainCollider&>(c).loop());
      break;
  }
}

}  // namespace

void DestroyFixtures(ColliderRecord& record) {
  if (auto* s = PhysicsSystem::Current()) s->state().grid.Remove(record);
  for (b2Fixture* f : record.fixtures) record.body->body->DestroyFixture(f);
  record.fixtures.clear();
}

namespace {

// The collide functions take the shapes in this order: chain, edge, polygon, circle.
int Rank(b2Shape::Type t) {
  switch (t) {
    case b2Shape::e_circle:
      return 0;
    case b2Shape::e_polygon:
      return 1;
    case b2Shape::e_edge:
      return 2;
    default:
      return 3;
  }
}

bool Manifold(const b2Fixture& fa, int ia, const b2Fixture& fb, b2Manifold& m) {
  const b2Shape* a = fa.GetShape();
  const b2Shape* b = fb.GetShape();
  b2Transform xa = fa.GetBody()->GetTransform(), xb = fb.GetBody()->GetTransform();
  b2EdgeShape edge;
  if (a->GetType() == b2Shape::e_chain) {
    static_cast<const b2ChainShape*>(a)->GetChildEdge(&edge, ia);
    a = &edge;
  }
  switch (a->GetType()) {
    case b2Shape::e_circle:
      b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa,
                       static_cast<const b2CircleShape*>(b), xb);
      break;
    case b2Shape::e_polygon:
      if (b->GetType() == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa,
                                  static_cast<const b2CircleShape*>(b), xb);
      else
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa,
                          static_cast<const b2PolygonShape*>(b), xb);
      break;
    case b2Shape::e_edge:
      if (b->GetType() == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(a), xa,
                               static_cast<const b2CircleShape*>(b), xb);
      else if (b->GetType() == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(a), xa,
                                static_cast<const b2PolygonShape*>(b), xb);
      else
        return false;  // two lines never collide as solids
      break;
    default:
      return false;
  }
  return m.pointCount > 0;
}

}  // namespace

bool TestPair(const ColliderRecord& a, const ColliderRecord& b, bool sensor, ContactData& out) {
  out.count = 0;
  bool touching = false;
  for (b2Fixture* fa : a.fixtures)
    for (b2Fixture* fb : b.fixtures) {
      int ca = fa->GetShape()->GetChildCount(), cb = fb->GetShape()->GetChildCount();
      for (int i = 0; i < ca; ++i)
        for (int j = 0; j < cb; ++j) {
          if (sensor) {
            if (!b2TestOverlap(fa->GetShape(), i, fb->GetShape(), j, fa->GetBody()->GetTransform(),
                               fb->GetBody()->GetTransform()))
              continue;
            return true;
          }
          b2Manifold m;
          bool swapped = Rank(fa->GetShape()->GetType()) < Rank(fb->GetShape()->GetType());
          bool hit = swapped ? Manifold(*fb, j, *fa, m) : Manifold(*fa, i, *fb, m);
          if (!hit) continue;
          touching = true;
          b2WorldManifold wm;
          const b2Fixture& first = swapped ? *fb : *fa;
          const b2Fixture& second = swapped ? *fa : *fb;
          wm.Initialize(&m, first.GetBody()->GetTransform(), first.GetShape()->m_radius,
                        second.GetBody()->GetTransform(), second.GetShape()->m_radius);
          for (int k = 0; k < m.pointCount && out.count < ContactData::kMaxPoints; ++k) {
            out.points[out.count] = FromB2(wm.points[k]);
            out.separations[out.count++] = wm.separations[k];
          }
          out.normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        }
    }
  return touching;
}

}  // namespace sd::physics_detail
