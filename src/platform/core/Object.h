// Base of everything that lives in a scene (scene objects and components) and the handle
// table behind Ref<T>: a reference to a destroyed object reads as null instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Slot map from handles to live objects. Slot 0 is never used, so a zero handle is null.
class ObjectTable {
 public:
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeSlots();
};

// A weak, checked reference to an Object of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as nullptr
  Ref(T* object) {        // NOLINT: taking a reference from a pointer is the normal use
    if (object) {
      slot_ = object->handleSlot();
      generation_ = object->handleGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT: upcast

  T* get() const { return static_cast<T*>(ObjectTable::Lookup(slot_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Comparisons (with pointers, nullptr or other references) go through this conversion.
  operator T*() const { return get(); }  // NOLINT: use where a pointer is wanted

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sd
