// Binning of collider shapes into grid cells.
#include "platform/physics/QueryGrid.h"

#include <algorithm>

#include "platform/physics/WorldState.h"

namespace sd::physics_detail {

// Gives each child shape of a collider a slot in entries_ and lists its id in the grid cells its
// box covers, or in large_ when it covers too many. The ids kept in collider.gridEntries lead back
// to those slots for removal and re-binning, and freed slots are reused. Shapes on non-static
// bodies are also in movers_, which RefreshMovers bins again once after each StepDone.
void QueryGrid::Add(ColliderRecord& collider) {
  for (b2Fixture* f : collider.fixtures)
    for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) {
      uint32_t id;
      if (free_.empty()) {
        id = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
      } else {
        id = free_.back();
        free_.pop_back();
      }
      Entry& e = entries_[id];
      e = Entry{};
      e.fixture = f;
      e.child = i;
      // Read only here, so a body that changes type needs its colliders added again to join or
      // leave movers_.
      e.moving = f->GetBody()->GetType() != b2_staticBody;
      f->GetShape()->ComputeAABB(&e.box, f->GetBody()->GetTransform(), i);
      Bin(id);
      if (e.moving) movers_.push_back(id);
      collider.gridEntries.push_back(id);
    }
}

void QueryGrid::Remove(ColliderRecord& collider) {
  for (uint32_t id : collider.gridEntries) {
    Unbin(id);
    if (entries_[id].moving) std::erase(movers_, id);
    // The null fixture marks a free slot, which Query skips when it reads every entry.
    entries_[id] = Entry{};
    free_.push_back(id);
  }
  collider.gridEntries.clear();
}

void QueryGrid::Update(ColliderRecord& collider) {
  Remove(collider);
  Add(collider);
}

void QueryGrid::Bin(uint32_t id) {
  Entry& e = entries_[id];
  e.x0 = Cell(e.box.lowerBound.x);
  e.y0 = Cell(e.box.lowerBound.y);
  e.x1 = Cell(e.box.upperBound.x);
  e.y1 = Cell(e.box.upperBound.y);
  // A box from 0 to 127 on both axes covers 64 x 64 = 4096 cells and is still binned; up to 128 it
  // covers 65 x 65 and goes to large_.
  e.large = CellCount(e.x0, e.y0, e.x1, e.y1) > kMaxBinnedCells;
  if (e.large) {
    large_.push_back(id);
  } else {
    for (int x = e.x0; x <= e.x1; ++x)
      for (int y = e.y0; y <= e.y1; ++y) cells_.Get(Key(x, y)).push_back(id);
  }
  // Bounds only grow; unbinning never shrinks them.
  if (hasBounds_) {
    bounds_.Combine(e.box);
  } else {
    bounds_ = e.box;
    hasBounds_ = true;
  }
}

void QueryGrid::Unbin(uint32_t id) {
  Entry& e = entries_[id];
  if (e.large) {
    std::erase(large_, id);
    e.large = false;
    return;
  }
  // Relies on the cell range Bin stored, not on the box, which Rebin has already overwritten.
  for (int x = e.x0; x <= e.x1; ++x)
    for (int y = e.y0; y <= e.y1; ++y) {
      std::vector<uint32_t>* list = cells_.Find(Key(x, y));
      if (!list) continue;
      auto pos = std::find(list->begin(), list->end(), id);
      if (pos != list->end()) {
        *pos = list->back();
        list->pop_back();
      }
    }
}

void QueryGrid::RefreshMovers() {
  if (moversFresh_) return;
  moversFresh_ = true;
  for (uint32_t id : movers_) Rebin(id);
}

void QueryGrid::MoverMoved(const ColliderRecord& collider) {
  if (!moversFresh_) return;  // every mover is binned again before the next query anyway
  for (uint32_t id : collider.gridEntries)
    if (entries_[id].moving) Rebin(id);
}

void QueryGrid::Rebin(uint32_t id) {
  Entry& e = entries_[id];
  e.fixture->GetShape()->ComputeAABB(&e.box, e.fixture->GetBody()->GetTransform(), e.child);
  // A lower x going from 2.1 to 3.9 stays in cell 1, so the lists need no change.
  bool sameCells = Cell(e.box.lowerBound.x) == e.x0 && Cell(e.box.lowerBound.y) == e.y0 &&
                   Cell(e.box.upperBound.x) == e.x1 && Cell(e.box.upperBound.y) == e.y1;
  if (sameCells) {
    bounds_.Combine(e.box);
    return;
  }
  Unbin(id);
  Bin(id);
}

bool QueryGrid::Visit(uint32_t id) {
  Entry& e = entries_[id];
  // A shape listed in several cells is offered once per query, since each query raises stamp_
  // first.
  if (e.stamp == stamp_) return false;
  e.stamp = stamp_;
  return true;
}

}  // namespace sd::physics_detail
