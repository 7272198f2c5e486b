// Private to the physics module: grid cell -> list of shape entries, an open-addressing table.
// Cells are never taken out (an emptied cell keeps its empty list), so lookups need no
// tombstones; the table holds at most every cell the level's shapes ever covered.
#pragma once

#include <cstdint>
#include <vector>

namespace sd::physics_detail {

class CellTable {
 public:
  // The cell's list, or null for a cell that never held anything.
  std::vector<uint32_t>* Find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &lists_[s.list];
    }
  }

  std::vector<uint32_t>& Get(uint64_t key) {
    if (std::vector<uint32_t>* list = Find(key)) return *list;
    if ((lists_.size() + 1) * 2 > slots_.size()) Grow();
    lists_.emplace_back();
    Place(key, static_cast<uint32_t>(lists_.size() - 1));
    return lists_.back();
  }

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t list = 0;
    bool used = false;
  };

  size_t Home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
  }
  void Place(uint64_t key, uint32_t list) {
    size_t i = Home(key);
    while (slots_[i].used) i = (i + 1) & mask_;
    slots_[i] = {key, list, true};
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    shift_ = 64;
    for (size_t s = size; s > 1; s >>= 1) --shift_;
    for (const Slot& s : old)
      if (s.used) Place(s.key, s.list);
  }

  std::vector<Slot> slots_;
  std::vector<std::vector<uint32_t>> lists_;
  size_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace sd::physics_detail
