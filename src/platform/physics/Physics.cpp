// Physics queries over the query grid, the layer-pair matrix and world settings.
#include "platform/physics/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WorldState.h"

namespace sd {

using physics_detail::FromB2;
using physics_detail::RecordOf;
using physics_detail::ToB2;

namespace {

// World settings kept apart from the running PhysicsSystem, so they can be read and changed while
// none exists. Bit b of masks[a] is set while layers a and b collide. The code that clears or sets
// a bit does it in both rows, which keeps the matrix symmetric, and LayersCollide relies on that
// by reading one row.
struct Settings {
  std::array<uint32_t, Layers::kCount> masks;
  Vec2 gravity{0, -9.81f};
  bool hitTriggers = true;
  bool startInColliders = true;
  Settings() { masks.fill(0xffffffffu); }
};

// A function-local static is built on first use, so a call during start-up finds the defaults in
// place.
Settings& S() {
  static Settings s;
  return s;
}

// Rays without an end are cut here: far beyond any level, near enough for float precision.
constexpr float kFarDistance = 100000.0f;

// Null while no physics system is current; the queries then report nothing instead of failing.
physics_detail::QueryGrid* Grid() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? &s->state().grid : nullptr;
}

// Runs before a visitor or ray callback uses the fixture. A fixture without a record is refused
// here, which is why the code after it dereferences RecordOf(f) without a check.
bool Accept(const b2Fixture* f, LayerMask mask) {
  const physics_detail::ColliderRecord* r = RecordOf(f);
  if (!r) return false;
  if (f->IsSensor() && !S().hitTriggers) return false;
  return mask.Contains(r->collider->gameObject().layer);
}

// Turns a caller's distance into a usable length: NaN, zero and negative values give 0, infinity
// gives 100000. NaN needs its own test because it would slip past the comparison with 0.
float CastLength(float distance) {
  if (std::isnan(distance) || distance <= 0) return 0;
  return std::min(distance, kFarDistance);
}

bool ValidPoint(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// A tiny box around the point, since the grid is queried by area. It only gathers candidates;
// callers decide with an exact TestPoint.
b2AABB PointBox(b2Vec2 p) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  return box;
}

// Visits accepted shapes (fixture, child) in an AABB until visit returns false.
template <class F>
void ForEachShape(physics_detail::QueryGrid& grid, const b2AABB& box, LayerMask mask, F visit) {
  // The grid walk goes on while the callback returns true, so a refused shape must count as true.
  // The short-circuit also keeps visit from being called for it.
  grid.Query(box, [&](b2Fixture* f, int child) { return !Accept(f, mask) || visit(f, child); });
}

// A hit for a cast that starts inside a shape: no surface was crossed, so the point is the origin
// itself and the normal faces straight back along the ray.
RaycastHit InsideHit(const b2Fixture* f, Vec2 origin, Vec2 dir) {
  return {RecordOf(f)->collider, origin, -dir, 0, 0};
}

// Every collider whose shape contains the point, as a distance-0 hit.
void PointHits(physics_detail::QueryGrid& grid, Vec2 origin, Vec2 dir, LayerMask mask,
               std::vector<RaycastHit>& out) {
  b2Vec2 p = ToB2(origin);
  ForEachShape(grid, PointBox(p), mask, [&](b2Fixture* f, int) {
    // Box2D's edge and chain shapes contain no point, so colliders built from them give no inside
    // hit.
    if (!f->TestPoint(p)) return true;
    Collider* c = RecordOf(f)->collider;
    for (const RaycastHit& h : out)
      if (h.collider == c) return true;
    out.push_back(InsideHit(f, origin, dir));
    return true;
  });
}

// Records every hit along the ray, one per collider (a chain or a split polygon has several
// shapes): the nearest.
void AddHit(std::vector<RaycastHit>& out, const RaycastHit& hit) {
  // An inside hit from PointHits has fraction 0, and no later hit is below that, so it stays.
  // Otherwise, with 0.6 stored, a hit at 0.3 on the same collider replaces it and one at 0.8 is
  // dropped.
  for (RaycastHit& h : out)
    if (h.collider == hit.collider) {
      if (hit.fraction < h.fraction) h = hit;
      return;
    }
  out.push_back(hit);
}

// The ray is in world space; the body's transform places the shape. The child index picks one
// segment of a chain, so each segment is cast on its own.
bool CastShapeChild(b2Fixture* f, int child, const b2RayCastInput& input, b2RayCastOutput& out) {
  return f->GetShape()->RayCast(&out, input, f->GetBody()->GetTransform(), child);
}

// The nearest hit only, in one walk of the grid: each shape the ray reaches is first tested for
// containing the origin (a cast that starts inside hits at distance 0), then cast against; every
// hit clips the ray.
RaycastHit CastFirstRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  physics_detail::QueryGrid* grid = Grid();
  Vec2 dir = direction.Normalized();
  // A direction without length cannot be normalized into a ray, so it is a miss even when the
  // origin lies inside a collider. Linecast passes a stand-by direction for this reason.
  if (!grid || !ValidPoint(origin) || dir.SqrLength() == 0) return {};
  float length = CastLength(distance);
  bool startInside = S().startInColliders;
  // With no length, only a shape around the origin could be reported, and that is switched off.
  if (length <= 0 && !startInside) return {};
  RaycastHit hit;
  // A ray of no length still needs a segment for the walk: a tiny one finds the shapes around
  // the origin.
  b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * std::max(length, 1e-4f));
  // The callback's result steers the walk: -1 skips the shape and leaves the ray as it is, 0 ends
  // the walk, and a fraction shortens the ray to that point. As maxFraction carries the shortened
  // end into the next cast, a later hit can only be as near or nearer, and simply overwriting hit
  // keeps the nearest.
  grid->RayCast(p1, p2, [&](b2Fixture* f, int child, b2Vec2 a, b2Vec2 b, float maxFraction) {
    if (!Accept(f, mask)) return -1.0f;
    if (startInside && f->TestPoint(a)) {
      hit = InsideHit(f, origin, dir);
      return 0.0f;  // nothing can be nearer
    }
    b2RayCastOutput out;
    // The tiny segment used for a ray of no length serves the containment test alone; casting
    // along it would report surfaces the caller's ray does not reach.
    if (length <= 0 || !CastShapeChild(f, child, {a, b, maxFraction}, out)) return -1.0f;
    // The fraction runs along a to b, so 0.25 on a ray of length 8 gives a distance of 2.
    hit = {RecordOf(f)->collider, FromB2(a + out.fraction * (b - a)), FromB2(out.normal),
           out.fraction * length, out.fraction};
    return out.fraction;
  });
  return hit;
}

void CastRayAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                std::vector<RaycastHit>& out) {
  // Cleared before any early return, so a reused vector never keeps hits from a previous cast.
  out.clear();
  physics_detail::QueryGrid* grid = Grid();
  Vec2 dir = direction.Normalized();
  if (!grid || !ValidPoint(origin) || dir.SqrLength() == 0) return;
  // Must come before the ray walk: AddHit then finds these colliders already listed at fraction 0
  // and does not add their far surface as a second hit.
  if (S().startInColliders) PointHits(*grid, origin, dir, mask, out);
  float length = CastLength(distance);
  if (length <= 0) return;
  b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * length);
  grid->RayCast(p1, p2, [&](b2Fixture* f, int child, b2Vec2 a, b2Vec2 b, float) {
    b2RayCastOutput hit;
    // Cast against the full ray (fraction 1), not a clipped one, because farther colliders are
    // wanted too.
    if (!Accept(f, mask) || !CastShapeChild(f, child, {a, b, 1}, hit)) return -1.0f;
    AddHit(out, {RecordOf(f)->collider, FromB2(a + hit.fraction * (b - a)), FromB2(hit.normal),
                 hit.fraction * length, hit.fraction});
    return -1.0f;  // keep the whole ray
  });
  // The grid walk does not promise hits in order of distance. The stable sort leaves equal
  // distances in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
}

// Shape casts: the swept shape against every accepted fixture near its path.
void CastShape(const b2Shape& shape, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
               bool all, std::vector<RaycastHit>& out) {
  // The shape already sits at its world position, put there by MakeCircle or MakeBox, hence the
  // identity transform throughout. The origin is used only as the hit point when the cast starts
  // in an overlap.
  out.clear();
  physics_detail::QueryGrid* grid = Grid();
  if (!grid) return;
  Vec2 dir = direction.Normalized();
  // Without a direction the length is 0 and the cast shrinks to an overlap test at the start.
  float length = dir.SqrLength() > 0 ? CastLength(distance) : 0;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box, end;
  shape.ComputeAABB(&box, identity, 0);
  // The search box joins the shape's box at the start and at the end of the path. A circle of
  // radius 1 at x = 0 cast 5 to the right covers x from -1 to 6. On a diagonal path the box takes
  // in much more than the sweep, so each candidate is still tested exactly.
  end = box;
  end.lowerBound += ToB2(dir * length);
  end.upperBound += ToB2(dir * length);
  box.Combine(end);
  b2DistanceProxy cast;
  cast.Set(&shape, 0);
  ForEachShape(*grid, box, mask, [&](b2Fixture* f, int i) {
    Collider* c = RecordOf(f)->collider;
    const b2Transform& xf = f->GetBody()->GetTransform();
    {
      RaycastHit hit;
      // Overlap at the start is sorted out first, since it has no travel distance or surface
      // normal to compute. With queriesStartInColliders off, the shape is passed over rather than
      // swept.
      if (b2TestOverlap(&shape, 0, f->GetShape(), i, identity, xf)) {
        if (!S().startInColliders) return true;
        hit = {c, origin, -dir, 0, 0};
      } else {
        if (length <= 0) return true;
        b2ShapeCastInput in;
        // Proxy A is the resting fixture and proxy B the moving query shape, so only B gets a
        // translation.
        in.proxyA.Set(f->GetShape(), i);
        in.proxyB = cast;
        in.transformA = xf;
        in.transformB = identity;
        in.translationB = ToB2(dir * length);
        b2ShapeCastOutput res;
        if (!b2ShapeCast(&res, &in)) return true;
        Vec2 normal = FromB2(res.normal);
        // Makes the normal face against the movement, as the inside hits do.
        if (Vec2::Dot(normal, dir) > 0) normal = -normal;
        // lambda is the share of the path travelled before contact: 0.4 of a cast of length 5
        // gives a distance of 2.
        hit = {c, FromB2(res.point), normal, res.lambda * length, res.lambda};
      }
      // One entry per collider, the nearest, even when several of its fixtures or chain segments
      // are struck.
      auto same = std::find_if(out.begin(), out.end(),
                               [c](const RaycastHit& h) { return h.collider == c; });
      if (same == out.end())
        out.push_back(hit);
      else if (hit.distance < same->distance)
        *same = hit;
    }
    // The walk goes on even when one hit is wanted: the grid's order says nothing about distance,
    // so the nearest is known only after the sort below.
    return true;
  });
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  if (!all && out.size() > 1) out.resize(1);
}

// A default RaycastHit, with no collider set by the cast, stands for a miss.
RaycastHit First(const std::vector<RaycastHit>& hits) {
  return hits.empty() ? RaycastHit{} : hits[0];
}

// Colliders overlapping a query shape (first only unless all).
std::vector<Collider*> Overlap(const b2Shape& shape, LayerMask mask, bool all) {
  std::vector<Collider*> out;
  physics_detail::QueryGrid* grid = Grid();
  if (!grid) return out;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  ForEachShape(*grid, box, mask, [&](b2Fixture* f, int i) {
    Collider* c = RecordOf(f)->collider;
    // Checked before the overlap test because it is cheaper and a collider may own several shapes.
    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
    if (!b2TestOverlap(&shape, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform()))
      return true;
    out.push_back(c);
    // False ends the walk at the first match. That match is the first in grid order, not the
    // nearest or topmost.
    return all;
  });
  return out;
}

// The point counterpart of Overlap, with the same rules: each collider once, and the first in grid
// order unless all is set.
std::vector<Collider*> OverlapPointImpl(Vec2 point, LayerMask mask, bool all) {
  std::vector<Collider*> out;
  physics_detail::QueryGrid* grid = Grid();
  if (!grid || !ValidPoint(point)) return out;
  b2Vec2 p = ToB2(point);
  ForEachShape(*grid, PointBox(p), mask, [&](b2Fixture* f, int) {
    Collider* c = RecordOf(f)->collider;
    if (!f->TestPoint(p) || std::find(out.begin(), out.end(), c) != out.end()) return true;
    out.push_back(c);
    return all;
  });
  return out;
}

bool MakeCircle(Vec2 center, float radius, b2CircleShape& circle) {
  // Written as !(radius >= 0) so that NaN is refused too. A radius of 0 is allowed.
  if (!ValidPoint(center) || !(radius >= 0) || !std::isfinite(radius)) return false;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  return true;
}

bool MakeBox(Vec2 center, Vec2 size, float angle, b2PolygonShape& box) {
  // Both sides must be above 0, as a flat box is no valid polygon; the negated comparisons also
  // catch NaN.
  if (!ValidPoint(center) || !(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) ||
      !std::isfinite(size.y) || !std::isfinite(angle))
    return false;
  // SetAsBox wants half extents and radians: a 4 by 2 box passes 2 and 1. The centre and angle are
  // baked into the vertices.
  box.SetAsBox(size.x / 2, size.y / 2, ToB2(center), angle * kDeg2Rad);
  return true;
}

Collider* FirstOf(const std::vector<Collider*>& v) {
  return v.empty() ? nullptr : v[0];
}

// Guards the indexing and bit shifts of the callers that change the matrix.
bool ValidLayer(int layer) {
  if (layer >= 0 && layer < Layers::kCount) return true;
  Log::Error("PHYSICS: layer " + std::to_string(layer) + " is out of range (0 to 31)");
  return false;
}

}  // namespace

// ---- casts ----------------------------------------------------------------------------------

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return CastFirstRay(origin, direction, distance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask) {
  std::vector<RaycastHit> hits;
  CastRayAll(origin, direction, distance, mask, hits);
  return hits;
}

// Lets a caller keep one vector across calls and reuse its memory; earlier contents are discarded.
void Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit>& out) {
  CastRayAll(origin, direction, distance, mask, out);
}

RaycastHit Physics::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  // The difference serves as direction and its length as distance: from (0, 0) to (3, 4) casts 5
  // units. Lines longer than the far distance are cut there.
  Vec2 d = end - start;
  float length = d.Length();
  // A line of no length still reports a collider at its point.
  return Raycast(start, length > 0 ? d : Vec2{1, 0}, length, mask);
}

std::vector<RaycastHit> Physics::LinecastAll(Vec2 start, Vec2 end, LayerMask mask) {
  Vec2 d = end - start;
  float length = d.Length();
  return RaycastAll(start, length > 0 ? d : Vec2{1, 0}, length, mask);
}

RaycastHit Physics::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                            LayerMask mask) {
  b2PolygonShape box;
  // A box that cannot be built is reported as a miss, the same as finding nothing.
  if (!MakeBox(origin, size, angle, box)) return {};
  std::vector<RaycastHit> hits;
  CastShape(box, origin, direction, distance, mask, false, hits);
  return First(hits);
}

RaycastHit Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                               LayerMask mask) {
  b2CircleShape circle;
  if (!MakeCircle(origin, radius, circle)) return {};
  std::vector<RaycastHit> hits;
  CastShape(circle, origin, direction, distance, mask, false, hits);
  return First(hits);
}

std::vector<RaycastHit> Physics::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                               float distance, LayerMask mask) {
  std::vector<RaycastHit> hits;
  b2CircleShape circle;
  if (MakeCircle(origin, radius, circle))
    CastShape(circle, origin, direction, distance, mask, true, hits);
  return hits;
}

// ---- overlaps -------------------------------------------------------------------------------

Collider* Physics::OverlapPoint(Vec2 point, LayerMask mask) {
  return FirstOf(OverlapPointImpl(point, mask, false));
}
std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, LayerMask mask) {
  return OverlapPointImpl(point, mask, true);
}

Collider* Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  b2CircleShape circle;
  return MakeCircle(center, radius, circle) ? FirstOf(Overlap(circle, mask, false)) : nullptr;
}
std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  b2CircleShape circle;
  return MakeCircle(center, radius, circle) ? Overlap(circle, mask, true)
                                            : std::vector<Collider*>{};
}

Collider* Physics::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  b2PolygonShape box;
  return MakeBox(center, size, angle, box) ? FirstOf(Overlap(box, mask, false)) : nullptr;
}
std::vector<Collider*> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  b2PolygonShape box;
  return MakeBox(center, size, angle, box) ? Overlap(box, mask, true) : std::vector<Collider*>{};
}

// ---- layer matrix ---------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  auto& m = S().masks;
  // Comparing one row is enough to notice a change, because both rows are always written together.
  // Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
  uint32_t before = m[layerA];
  if (ignore) {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  } else {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  }
  // Avoids refiltering existing contacts when the call repeats the current state.
  if (m[layerA] == before) return;
  if (auto* s = PhysicsSystem::Current()) s->RefilterLayers(layerA, layerB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !LayersCollide(layerA, layerB);
}

LayerMask Physics::GetLayerCollisionMask(int layer) {
  return layer >= 0 && layer < Layers::kCount ? LayerMask{S().masks[layer]} : LayerMask{};
}

bool Physics::LayersCollide(int layerA, int layerB) {
  // Out-of-range layers count as colliding and are not logged here, unlike in
  // IgnoreLayerCollision. GetIgnoreLayerCollision therefore answers false for them.
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return true;
  return (S().masks[layerA] & (1u << layerB)) != 0;
}

// ---- settings -------------------------------------------------------------------------------

Vec2 Physics::gravity() {
  return S().gravity;
}

void Physics::SetGravity(Vec2 gravity) {
  if (!ValidPoint(gravity)) {
    Log::Error("PHYSICS: gravity must be two finite numbers");
    return;
  }
  // Stored before the notice, since GravityChanged is given no value.
  S().gravity = gravity;
  if (auto* s = PhysicsSystem::Current()) s->GravityChanged();
}

bool Physics::queriesHitTriggers() {
  return S().hitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
  // No notice to the system is needed: Accept reads the flag for every shape a query meets, so the
  // next query follows it.
  S().hitTriggers = on;
}
bool Physics::queriesStartInColliders() {
  return S().startInColliders;
}
void Physics::SetQueriesStartInColliders(bool on) {
  S().startInColliders = on;
}

void Physics::SyncTransforms() {
  if (auto* s = PhysicsSystem::Current()) s->SyncTransforms();
}

void Physics::SyncCollider(Collider& collider) {
  if (auto* s = PhysicsSystem::Current()) s->SyncCollider(collider);
}

void Physics::ResetSettings() {
  S() = Settings{};
  if (auto* s = PhysicsSystem::Current()) {
    s->GravityChanged();
    // -1 for both layers stands for no particular pair, as the whole matrix may have changed.
    s->RefilterLayers(-1, -1);
  }
}

namespace {

// Accepts a layer by index or by name. On false, error is filled and layer must not be used, since
// it may hold the refused value.
bool LayerOf(const nlohmann::json& j, int& layer, std::string& error) {
  if (j.is_number_integer()) {
    layer = j.get<int>();
    if (layer >= 0 && layer < Layers::kCount) return true;
    error = "layer " + j.dump() + " is out of range (0 to 31)";
    return false;
  }
  if (j.is_string()) {
    layer = Layers::NameToLayer(j.get<std::string>());
    if (layer >= 0) return true;
    error = "unknown layer \"" + j.get<std::string>() + "\"";
    return false;
  }
  error = "a layer must be a name or an index, not " + j.dump();
  return false;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
  // A missing key is no error and leaves out at its current value. Numbers such as 0 or 1 are
  // refused rather than converted.
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = j[key].get<bool>();
  return true;
}

// Writes into s as it reads, so a failure can leave s partly changed; callers must pass a copy, as
// LoadSettings does. Keys that are absent keep what s held.
bool ReadSettings(const nlohmann::json& j, Settings& s, std::string& error) {
  if (!j.is_object()) {
    error = "physics settings must be an object";
    return false;
  }
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
      error = "\"gravity\" must be [x, y]";
      return false;
    }
    s.gravity = {g[0].get<float>(), g[1].get<float>()};
  }
  if (!ReadBool(j, "queriesHitTriggers", s.hitTriggers, error) ||
      !ReadBool(j, "queriesStartInColliders", s.startInColliders, error))
    return false;
  if (!j.contains("collisionMatrix")) return true;
  const auto& m = j["collisionMatrix"];
  if (!m.is_object() || (m.contains("ignore") && !m["ignore"].is_array())) {
    error = "\"collisionMatrix\" must be {\"ignore\": [[layer, layer], ...]}";
    return false;
  }
  // A given matrix replaces the old one entirely: every pair collides again before the listed ones
  // are cleared. An empty object thus removes all ignored pairs, whereas leaving the key out keeps
  // them.
  s.masks.fill(0xffffffffu);
  for (const auto& pair : m.value("ignore", nlohmann::json::array())) {
    int a = 0, b = 0;
    if (!pair.is_array() || pair.size() != 2) {
      error = "each \"ignore\" entry must be a pair of layers, not " + pair.dump();
      return false;
    }
    if (!LayerOf(pair[0], a, error) || !LayerOf(pair[1], b, error)) return false;
    // Both rows are cleared to keep the matrix symmetric, so the order of layers within an entry
    // does not matter.
    s.masks[a] &= ~(1u << b);
    s.masks[b] &= ~(1u << a);
  }
  return true;
}

}  // namespace

bool Physics::LoadSettings(const nlohmann::json& settings, std::string& error) {
  // Works on a copy that replaces the live settings only after everything was read, so a bad entry
  // late in the data changes nothing. error is written only on failure.
  Settings next = S();
  std::string why;
  if (!ReadSettings(settings, next, why)) {
    Log::Error("PHYSICS: project settings not applied: " + why);
    error = why;
    return false;
  }
  S() = next;
  if (auto* s = PhysicsSystem::Current()) {
    s->GravityChanged();
    s->RefilterLayers(-1, -1);
  }
  return true;
}

}  // namespace sd
