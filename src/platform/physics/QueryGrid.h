// Private to the physics module: a uniform grid over every collider shape, for ray casts and
// area queries. Level geometry is static and dense, and a grid walk along a ray touches only the
// few cells it crosses; the simulation's own tree costs several times more per short ray.
// Static shapes are kept up to date as they change; shapes on moving bodies are re-binned
// lazily, once per step, by the first query that needs them.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/CellTable.h"

namespace sd::physics_detail {

struct ColliderRecord;

class QueryGrid {
 public:
  static constexpr float kCellSize = 2.0f;  // world units
  // Cell indices stay within this, however far out a shape is (beyond it, shapes share the edge
  // cells); a shape over more cells than kMaxBinnedCells is kept on a list that every query reads.
  static constexpr int kMaxCell = 1 << 24;
  static constexpr int64_t kMaxBinnedCells = 4096;

  // Every shape of the collider's fixtures is entered (or removed) at its current place.
  void Add(ColliderRecord& collider);
  void Remove(ColliderRecord& collider);
  void Update(ColliderRecord& collider);
  // Marks shapes on moving bodies stale; the next query re-bins them.
  void StepDone() { moversFresh_ = false; }
  // One moving collider was put somewhere else between steps: only its shapes are binned again.
  void MoverMoved(const ColliderRecord& collider);

  // visit(fixture, childIndex) for each shape whose box overlaps; return false to stop.
  template <class F>
  void Query(const b2AABB& box, F&& visit);
  // visit(fixture, childIndex, p1, p2, maxFraction) -> new max fraction for shapes whose box the
  // segment reaches, nearest cells first: less clips the ray, 0 ends the walk, -1 ignores.
  template <class F>
  void RayCast(b2Vec2 p1, b2Vec2 p2, F&& visit);

  size_t entryCount() const { return entries_.size() - free_.size(); }

 private:
  struct Entry {
    b2Fixture* fixture = nullptr;
    int child = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells it is binned in
    b2AABB box;
    uint32_t stamp = 0;
    bool moving = false;  // on a dynamic or kinematic body
    bool large = false;   // on large_ instead of in cells
  };
  static int Cell(float v) {
    float c = std::floor(v / kCellSize);
    if (!(c > -kMaxCell)) return -kMaxCell;  // NaN too
    return c < kMaxCell ? static_cast<int>(c) : kMaxCell;
  }
  static int64_t CellCount(int x0, int y0, int x1, int y1) {
    return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
  }
  template <class F>
  bool VisitOverlaps(const std::vector<uint32_t>& ids, const b2AABB& box, F& visit);
  static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  // Whether p + t d for some t in [0, maxT] lies in the box (the start may be inside it).
  static bool SegmentReaches(const b2AABB& box, b2Vec2 p, b2Vec2 d, b2Vec2 inv, float maxT) {
    float tmin = 0, tmax = maxT;
    for (int axis = 0; axis < 2; ++axis) {
      float o = axis ? p.y : p.x, v = axis ? d.y : d.x, iv = axis ? inv.y : inv.x;
      float lo = axis ? box.lowerBound.y : box.lowerBound.x;
      float hi = axis ? box.upperBound.y : box.upperBound.x;
      if (v == 0) {
        if (o < lo || o > hi) return false;
        continue;
      }
      float a = (lo - o) * iv, b = (hi - o) * iv;
      if (a > b) std::swap(a, b);
      tmin = std::max(tmin, a);
      tmax = std::min(tmax, b);
      if (tmin > tmax) return false;
    }
    return true;
  }
  void Bin(uint32_t id);
  void Unbin(uint32_t id);
  void RefreshMovers();
  void Rebin(uint32_t id);
  bool Visit(uint32_t id);  // stamps; false if already seen in this query

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> movers_;
  std::vector<uint32_t> large_;
  std::vector<uint32_t> all_;  // scratch: every entry, for a query too large to walk
  CellTable cells_;
  b2AABB bounds_{{0, 0}, {0, 0}};
  bool hasBounds_ = false;
  bool moversFresh_ = false;
  uint32_t stamp_ = 0;
};

// ---- templates ------------------------------------------------------------------------------

template <class F>
bool QueryGrid::VisitOverlaps(const std::vector<uint32_t>& ids, const b2AABB& box, F& visit) {
  for (uint32_t id : ids) {
    if (!Visit(id)) continue;
    const Entry& e = entries_[id];
    if (!b2TestOverlap(e.box, box) || !e.fixture->GetBody()->IsEnabled()) continue;
    if (!visit(e.fixture, e.child)) return false;
  }
  return true;
}

template <class F>
void QueryGrid::Query(const b2AABB& box, F&& visit) {
  RefreshMovers();
  ++stamp_;
  if (!VisitOverlaps(large_, box, visit)) return;
  int x0 = Cell(box.lowerBound.x), y0 = Cell(box.lowerBound.y);
  int x1 = Cell(box.upperBound.x), y1 = Cell(box.upperBound.y);
  if (hasBounds_) {
    x0 = std::max(x0, Cell(bounds_.lowerBound.x));
    y0 = std::max(y0, Cell(bounds_.lowerBound.y));
    x1 = std::min(x1, Cell(bounds_.upperBound.x));
    y1 = std::min(y1, Cell(bounds_.upperBound.y));
  }
  // A box over more cells than there are shapes: reading every shape is cheaper than the walk.
  if (CellCount(x0, y0, x1, y1) > static_cast<int64_t>(entries_.size()) + kMaxBinnedCells) {
    all_.clear();
    for (uint32_t id = 0; id < entries_.size(); ++id)
      if (entries_[id].fixture) all_.push_back(id);
    VisitOverlaps(all_, box, visit);
    return;
  }
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      std::vector<uint32_t>* list = cells_.Find(Key(x, y));
      if (list && !VisitOverlaps(*list, box, visit)) return;
    }
}

template <class F>
void QueryGrid::RayCast(b2Vec2 p1, b2Vec2 p2, F&& visit) {
  RefreshMovers();
  if (!hasBounds_) return;
  ++stamp_;
  b2Vec2 d = p2 - p1;
  float maxFraction = 1;
  b2Vec2 inv{d.x != 0 ? 1 / d.x : b2_maxFloat, d.y != 0 ? 1 / d.y : b2_maxFloat};
  // Offers the shapes the segment reaches; false once the caller has ended the cast.
  auto offer = [&](const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) {
      if (!Visit(id)) continue;
      const Entry& e = entries_[id];
      if (!SegmentReaches(e.box, p1, d, inv, maxFraction)) continue;
      if (!e.fixture->GetBody()->IsEnabled()) continue;
      float f = visit(e.fixture, e.child, p1, p2, maxFraction);
      if (f == 0) return false;
      if (f >= 0 && f < maxFraction) maxFraction = f;
    }
    return true;
  };
  if (!offer(large_)) return;
  // Walk only where shapes are: clip the segment to the grid's bounds.
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis ? p1.y : p1.x, v = axis ? d.y : d.x;
    float lo = axis ? bounds_.lowerBound.y : bounds_.lowerBound.x;
    float hi = axis ? bounds_.upperBound.y : bounds_.upperBound.x;
    if (std::fabs(v) < 1e-12f) {
      if (o < lo || o > hi) return;
      continue;
    }
    float a = (lo - o) / v, b = (hi - o) / v;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  b2Vec2 start = p1 + t0 * d;
  int x = Cell(start.x), y = Cell(start.y);
  int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0), stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  auto boundary = [](int cell, int step, float origin, float dir) {
    if (step == 0) return b2_maxFloat;
    float edge = static_cast<float>(cell + (step > 0 ? 1 : 0)) * kCellSize;
    return (edge - origin) / dir;
  };
  float tMaxX = boundary(x, stepX, p1.x, d.x), tMaxY = boundary(y, stepY, p1.y, d.y);
  float tDeltaX = stepX ? kCellSize / std::fabs(d.x) : b2_maxFloat;
  float tDeltaY = stepY ? kCellSize / std::fabs(d.y) : b2_maxFloat;
  for (int guard = 0; guard < 1 << 20; ++guard) {
    std::vector<uint32_t>* list = cells_.Find(Key(x, y));
    if (list && !offer(*list)) return;
    float next = std::min(tMaxX, tMaxY);
    if (next > maxFraction || next > t1) return;
    if (tMaxX < tMaxY) {
      x += stepX;
      tMaxX += tDeltaX;
    } else {
      y += stepY;
      tMaxY += tDeltaY;
    }
  }
}

}  // namespace sd::physics_detail
