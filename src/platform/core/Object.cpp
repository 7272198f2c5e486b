// Handle slots for scene objects and components.
#include "platform/core/Object.h"

namespace sd {

// Each Object takes a slot here for its lifetime and gives it back for reuse, while the slot's
// generation tells old handles from new; the one entry made up front keeps slot 0 unused.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

Object::Object() {
  auto& slots = ObjectTable::Slots();
  auto& free = ObjectTable::FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  auto& s = slots[slot_];
  s.object = this;
  // A fresh slot goes to generation 1, to 2 when its object dies and to 3 on reuse, so a handle
  // holding 1 no longer matches.
  generation_ = ++s.generation;
}

Object::~Object() {
  auto& s = ObjectTable::Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  ObjectTable::FreeSlots().push_back(slot_);
}

}  // namespace sd
