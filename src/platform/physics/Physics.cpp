// Physics queries over the simulation's broad phase, the layer-pair matrix and world settings.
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

struct Settings {
  std::array<uint32_t, Layers::kCount> masks;
  Vec2 gravity{0, -9.81f};
  bool hitTriggers = true;
  bool startInColliders = true;
  Settings() { masks.fill(0xffffffffu); }
};

Settings& S() {
  static Settings s;
  return s;
}

// Rays without an end are cut here: far beyond any level, near enough for float precision.
constexpr float kFarDistance = 100000.0f;

b2World* World() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? &s->state().world : nullptr;
}

bool Accept(const b2Fixture* f, LayerMask mask) {
  const physics_detail::ColliderRecord* r = RecordOf(f);
  if (!r) return false;
  if (f->IsSensor() && !S().hitTriggers) return false;
  return mask.Contains(r->collider->gameObject().layer);
}

float CastLength(float distance) {
  if (std::isnan(distance) || distance <= 0) return 0;
  return std::min(distance, kFarDistance);
}

bool ValidPoint(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

b2AABB PointBox(b2Vec2 p) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  return box;
}

// Visits accepted fixtures in an AABB until visit returns false.
template <class F>
class Query : public b2QueryCallback {
 public:
  Query(LayerMask mask, F visit) : mask_(mask), visit_(std::move(visit)) {}
  bool ReportFixture(b2Fixture* f) override { return !Accept(f, mask_) || visit_(f); }

 private:
  LayerMask mask_;
  F visit_;
};

template <class F>
void ForEachFixture(b2World& world, const b2AABB& box, LayerMask mask, F visit) {
  Query<F> q(mask, std::move(visit));
  world.QueryAABB(&q, box);
}

RaycastHit InsideHit(const b2Fixture* f, Vec2 origin, Vec2 dir) {
  return {RecordOf(f)->collider, origin, -dir, 0, 0};
}

// Every collider whose shape contains the point, as a distance-0 hit.
void PointHits(b2World& world, Vec2 origin, Vec2 dir, LayerMask mask,
               std::vector<RaycastHit>& out) {
  b2Vec2 p = ToB2(origin);
  ForEachFixture(world, PointBox(p), mask, [&](b2Fixture* f) {
    if (!f->TestPoint(p)) return true;
    Collider* c = RecordOf(f)->collider;
    for (const RaycastHit& h : out)
      if (h.collider == c) return true;
    out.push_back(InsideHit(f, origin, dir));
    return true;
  });
}

// Every hit along the ray.
class RayCallback : public b2RayCastCallback {
 public:
  RayCallback(LayerMask mask, float length, std::vector<RaycastHit>& out)
      : mask_(mask), length_(length), out_(out) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (!Accept(f, mask_)) return -1;
    RaycastHit hit{RecordOf(f)->collider, FromB2(point), FromB2(normal), fraction * length_,
                   fraction};
    // One hit per collider (a chain or a split polygon has several shapes): the nearest.
    for (RaycastHit& h : out_)
      if (h.collider == hit.collider) {
        if (hit.fraction < h.fraction) h = hit;
        return 1;
      }
    out_.push_back(hit);
    return 1;
  }

 private:
  LayerMask mask_;
  float length_;
  std::vector<RaycastHit>& out_;
};

// The nearest hit only, in one walk of the broad phase: each shape the ray's box reaches is
// first tested for containing the origin (a cast that starts inside hits at distance 0), then
// cast against; every hit clips the ray.
class FirstRay {
 public:
  FirstRay(const b2BroadPhase& broadPhase, LayerMask mask, Vec2 origin, Vec2 dir, float length)
      : broadPhase_(broadPhase), mask_(mask), origin_(origin), dir_(dir), length_(length) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    if (!Accept(f, mask_)) return input.maxFraction;
    if (startInside_ && f->TestPoint(input.p1)) {
      hit = InsideHit(f, origin_, dir_);
      return 0;  // nothing can be nearer
    }
    b2RayCastOutput out;
    if (length_ <= 0 || !f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    b2Vec2 point = input.p1 + out.fraction * (input.p2 - input.p1);
    hit = {RecordOf(f)->collider, FromB2(point), FromB2(out.normal), out.fraction * length_,
           out.fraction};
    return out.fraction;
  }

  RaycastHit hit;
  bool startInside_ = true;

 private:
  const b2BroadPhase& broadPhase_;
  LayerMask mask_;
  Vec2 origin_, dir_;
  float length_;
};

RaycastHit CastFirstRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  b2World* world = World();
  Vec2 dir = direction.Normalized();
  if (!world || !ValidPoint(origin) || dir.SqrLength() == 0) return {};
  float length = CastLength(distance);
  if (length <= 0 && !S().startInColliders) return {};
  const b2BroadPhase& bp = world->GetContactManager().m_broadPhase;
  FirstRay ray(bp, mask, origin, dir, length);
  ray.startInside_ = S().startInColliders;
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  // A ray of no length still needs a segment for the tree walk: a tiny one finds the shapes
  // around the origin.
  input.p2 = ToB2(origin + dir * std::max(length, 1e-4f));
  input.maxFraction = 1;
  bp.RayCast(&ray, input);
  return ray.hit;
}

void CastRayAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                std::vector<RaycastHit>& out) {
  out.clear();
  b2World* world = World();
  Vec2 dir = direction.Normalized();
  if (!world || !ValidPoint(origin) || dir.SqrLength() == 0) return;
  if (S().startInColliders) PointHits(*world, origin, dir, mask, out);
  float length = CastLength(distance);
  if (length <= 0) return;
  RayCallback cb(mask, length, out);
  world->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Shape casts: the swept shape against every accepted fixture near its path.
void CastShape(const b2Shape& shape, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
               bool all, std::vector<RaycastHit>& out) {
  out.clear();
  b2World* world = World();
  if (!world) return;
  Vec2 dir = direction.Normalized();
  float length = dir.SqrLength() > 0 ? CastLength(distance) : 0;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box, end;
  shape.ComputeAABB(&box, identity, 0);
  end = box;
  end.lowerBound += ToB2(dir * length);
  end.upperBound += ToB2(dir * length);
  box.Combine(end);
  b2DistanceProxy cast;
  cast.Set(&shape, 0);
  ForEachFixture(*world, box, mask, [&](b2Fixture* f) {
    Collider* c = RecordOf(f)->collider;
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) {
      RaycastHit hit;
      if (b2TestOverlap(&shape, 0, f->GetShape(), i, identity, xf)) {
        if (!S().startInColliders) continue;
        hit = {c, origin, -dir, 0, 0};
      } else {
        if (length <= 0) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), i);
        in.proxyB = cast;
        in.transformA = xf;
        in.transformB = identity;
        in.translationB = ToB2(dir * length);
        b2ShapeCastOutput res;
        if (!b2ShapeCast(&res, &in)) continue;
        Vec2 normal = FromB2(res.normal);
        if (Vec2::Dot(normal, dir) > 0) normal = -normal;
        hit = {c, FromB2(res.point), normal, res.lambda * length, res.lambda};
      }
      auto same = std::find_if(out.begin(), out.end(),
                               [c](const RaycastHit& h) { return h.collider == c; });
      if (same == out.end())
        out.push_back(hit);
      else if (hit.distance < same->distance)
        *same = hit;
    }
    return true;
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (!all && out.size() > 1) out.resize(1);
}

RaycastHit First(const std::vector<RaycastHit>& hits) { return hits.empty() ? RaycastHit{} : hits[0]; }

// Colliders overlapping a query shape (first only unless all).
std::vector<Collider*> Overlap(const b2Shape& shape, LayerMask mask, bool all) {
  std::vector<Collider*> out;
  b2World* world = World();
  if (!world) return out;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  ForEachFixture(*world, box, mask, [&](b2Fixture* f) {
    Collider* c = RecordOf(f)->collider;
    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
    for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i)
      if (b2TestOverlap(&shape, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) {
        out.push_back(c);
        return all;
      }
    return true;
  });
  return out;
}

std::vector<Collider*> OverlapPointImpl(Vec2 point, LayerMask mask, bool all) {
  std::vector<Collider*> out;
  b2World* world = World();
  if (!world || !ValidPoint(point)) return out;
  b2Vec2 p = ToB2(point);
  ForEachFixture(*world, PointBox(p), mask, [&](b2Fixture* f) {
    Collider* c = RecordOf(f)->collider;
    if (!f->TestPoint(p) || std::find(out.begin(), out.end(), c) != out.end()) return true;
    out.push_back(c);
    return all;
  });
  return out;
}

bool MakeCircle(Vec2 center, float radius, b2CircleShape& circle) {
  if (!ValidPoint(center) || !(radius >= 0) || !std::isfinite(radius)) return false;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  return true;
}

bool MakeBox(Vec2 center, Vec2 size, float angle, b2PolygonShape& box) {
  if (!ValidPoint(center) || !(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) ||
      !std::isfinite(size.y) || !std::isfinite(angle))
    return false;
  box.SetAsBox(size.x / 2, size.y / 2, ToB2(center), angle * kDeg2Rad);
  return true;
}

Collider* FirstOf(const std::vector<Collider*>& v) { return v.empty() ? nullptr : v[0]; }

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

void Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit>& out) {
  CastRayAll(origin, direction, distance, mask, out);
}

RaycastHit Physics::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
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
std::vector<Collider*> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                              LayerMask mask) {
  b2PolygonShape box;
  return MakeBox(center, size, angle, box) ? Overlap(box, mask, true) : std::vector<Collider*>{};
}

// ---- layer matrix ---------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  auto& m = S().masks;
  uint32_t before = m[layerA];
  if (ignore) {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  } else {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  }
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
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount)
    return true;
  return (S().masks[layerA] & (1u << layerB)) != 0;
}

// ---- settings -------------------------------------------------------------------------------

Vec2 Physics::gravity() { return S().gravity; }

void Physics::SetGravity(Vec2 gravity) {
  if (!ValidPoint(gravity)) {
    Log::Error("PHYSICS: gravity must be two finite numbers");
    return;
  }
  S().gravity = gravity;
  if (auto* s = PhysicsSystem::Current()) s->GravityChanged();
}

bool Physics::queriesHitTriggers() { return S().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { S().hitTriggers = on; }
bool Physics::queriesStartInColliders() { return S().startInColliders; }
void Physics::SetQueriesStartInColliders(bool on) { S().startInColliders = on; }

void Physics::SyncTransforms() {
  if (auto* s = PhysicsSystem::Current()) s->SyncTransforms();
}

void Physics::ResetSettings() {
  S() = Settings{};
  if (auto* s = PhysicsSystem::Current()) {
    s->GravityChanged();
    s->RefilterLayers(-1, -1);
  }
}

namespace {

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
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = j[key].get<bool>();
  return true;
}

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
  s.masks.fill(0xffffffffu);
  for (const auto& pair : m.value("ignore", nlohmann::json::array())) {
    int a = 0, b = 0;
    if (!pair.is_array() || pair.size() != 2) {
      error = "each \"ignore\" entry must be a pair of layers, not " + pair.dump();
      return false;
    }
    if (!LayerOf(pair[0], a, error) || !LayerOf(pair[1], b, error)) return false;
    s.masks[a] &= ~(1u << b);
    s.masks[b] &= ~(1u << a);
  }
  return true;
}

}  // namespace

bool Physics::LoadSettings(const nlohmann::json& settings, std::string* error) {
  Settings next = S();
  std::string why;
  if (!ReadSettings(settings, next, why)) {
    Log::Error("PHYSICS: project settings not applied: " + why);
    if (error) *error = why;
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
