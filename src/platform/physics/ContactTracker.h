// Private to the physics module: which collider pairs touch, step by step, and the enter/stay/exit
// calls that follow from the difference to the previous step. Calls go out after the simulation
// step, never from inside it; a collider that leaves the world sends its exits at once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sd {
class Collider;
}

namespace sd::physics_detail {

struct ContactData {
  static constexpr int kMaxPoints = 4;
  Vec2 points[kMaxPoints];
  float separations[kMaxPoints] = {};
  int count = 0;
  Vec2 normal;            // from the first collider toward the second
  Vec2 relativeVelocity;  // second body's velocity minus the first's
};

enum class ContactPhase { Enter, Stay, Exit };

class ContactTracker {
 public:
  // A new step: pairs not touched again before EndStep have ended.
  void BeginStep() { ++step_; }
  // A touching pair; data is seen from a. foundByOverlapPass marks pairs the simulation does not
  // track itself (neither body dynamic), which the overlap pass must test again next step.
  void Touch(Collider& a, Collider& b, bool trigger, const ContactData& data,
             bool foundByOverlapPass);
  bool TouchedThisStep(const Collider& a, const Collider& b) const;
  // Pairs the overlap pass found last step (to test again whether they still touch).
  template <class F>
  void ForEachOverlapPair(F&& visit) const {
    for (const auto& [key, p] : pairs_)
      if (p.byOverlapPass)
        if (Collider* a = p.a.get(); a && p.b.get()) visit(*a, *p.b.get());
  }
  // Whether any behaviour would hear of the collider's contacts (on its object or its body's).
  // Checked once per step and collider (no game code runs between the checks of one step).
  bool HasReceivers(Collider& collider);
  // Sends enter, stay and exit calls for this step.
  void EndStep();
  // The collider leaves the world: every pair it is in ends now, with exit calls.
  void Remove(Collider& collider);
  void Clear() { pairs_.clear(); }
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool byOverlapPass = false;
    bool isNew = true;
    uint32_t seenStep = 0;
    ContactData data;
  };
  struct Event {
    ContactPhase phase;
    uint64_t key;
    Ref<Collider> a, b;
    bool trigger;
    ContactData data;
  };
  static uint64_t Key(const Collider& a, const Collider& b);
  void Deliver(const Event& e);
  void DeliverSide(Collider& ours, Collider& other, const Event& e, bool flip);

  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<Event> events_;
  uint32_t step_ = 0;
};

}  // namespace sd::physics_detail
