// Contact pair bookkeeping and the delivery of contact calls to behaviours.
#include "platform/physics/ContactTracker.h"

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldState.h"

namespace sd::physics_detail {

namespace {

ContactData Flipped(const ContactData& d) {
  ContactData f = d;
  f.normal = -d.normal;
  f.relativeVelocity = -d.relativeVelocity;
  return f;
}

Collision MakeCollision(Collider& ours, Collider& other, const ContactData& fromOurs,
                        ContactPhase phase) {
  Collision c;
  c.collider = &other;
  c.otherCollider = &ours;
  c.relativeVelocity = fromOurs.relativeVelocity;
  if (phase == ContactPhase::Exit || fromOurs.count == 0) return c;
  // The stored normal points from ours toward the other; receivers get it pointing at themselves.
  c.normal = -fromOurs.normal;
  for (int i = 0; i < fromOurs.count; ++i)
    c.contacts.push_back({fromOurs.points[i], c.normal, fromOurs.separations[i], &other, &ours});
  return c;
}

void Call(Behaviour& b, ContactPhase phase, bool trigger, Collider& other, const Collision* c) {
  if (trigger) {
    if (phase == ContactPhase::Enter) b.OnTriggerEnter(other);
    if (phase == ContactPhase::Stay) b.OnTriggerStay(other);
    if (phase == ContactPhase::Exit) b.OnTriggerExit(other);
    return;
  }
  if (phase == ContactPhase::Enter) b.OnCollisionEnter(*c);
  if (phase == ContactPhase::Stay) b.OnCollisionStay(*c);
  if (phase == ContactPhase::Exit) b.OnCollisionExit(*c);
}

}  // namespace

uint64_t ContactTracker::Key(const Collider& a, const Collider& b) {
  uint64_t x = a.handleSlot(), y = b.handleSlot();
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, const ContactData& data,
                           bool foundByOverlapPass) {
  bool swapped = a.handleSlot() > b.handleSlot();
  auto [it, inserted] = pairs_.try_emplace(Key(a, b));
  Pair& p = it->second;
  if (inserted) {
    p.a = swapped ? &b : &a;
    p.b = swapped ? &a : &b;
  }
  if (p.seenStep == step_) {
    // Another shape of the same two colliders (a chain's segments): gather its points too.
    ContactData add = swapped ? Flipped(data) : data;
    for (int i = 0; i < add.count && p.data.count < ContactData::kMaxPoints; ++i) {
      p.data.points[p.data.count] = add.points[i];
      p.data.separations[p.data.count++] = add.separations[i];
    }
    if (p.data.count == 0) p.data.normal = add.normal;
    return;
  }
  p.seenStep = step_;
  p.trigger = trigger;
  p.byOverlapPass = foundByOverlapPass;
  p.data = swapped ? Flipped(data) : data;
}

bool ContactTracker::TouchedThisStep(const Collider& a, const Collider& b) const {
  auto it = pairs_.find(Key(a, b));
  return it != pairs_.end() && it->second.seenStep == step_;
}

bool ContactTracker::HasReceivers(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return true;  // leaving the world: look it up the slow way
  if (r->heardStep == step_) return r->heard;
  BodyRecord* body = r->body;
  r->heardStep = step_;
  r->heard = !r->receivers.For(c.gameObject()).empty() ||
             (body->component && body->transform != &c.transform() &&
              !body->receivers.For(body->component->gameObject()).empty());
  return r->heard;
}

void ContactTracker::EndStep() {
  events_.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    bool heard = a && b && (HasReceivers(*a) || HasReceivers(*b));
    if (p.seenStep != step_) {
      if (heard) events_.push_back({ContactPhase::Exit, it->first, p.a, p.b, p.trigger, p.data});
      it = pairs_.erase(it);
      continue;
    }
    // Pairs nobody listens to still change state, but cost no call.
    if (heard)
      events_.push_back({p.isNew ? ContactPhase::Enter : ContactPhase::Stay, it->first, p.a, p.b,
                         p.trigger, p.data});
    p.isNew = false;
    ++it;
  }
  // Index loop: calls may remove colliders (their exits go out at once, outside this list).
  for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
}

void ContactTracker::Remove(Collider& collider) {
  std::vector<Event> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.a.get() == &collider || p.b.get() == &collider) {
      // A pair that never got its enter call has nothing to end.
      if (!p.isNew) exits.push_back({ContactPhase::Exit, it->first, p.a, p.b, p.trigger, p.data});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Event& e : exits) Deliver(e);
}

void ContactTracker::Deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  // A pair ended by a call earlier in this step has had its exit already.
  if (e.phase != ContactPhase::Exit && !pairs_.contains(e.key)) return;
  DeliverSide(*a, *b, e, false);
  if (e.a.get() && e.b.get()) DeliverSide(*b, *a, e, true);
}

void ContactTracker::DeliverSide(Collider& ours, Collider& other, const Event& e, bool flip) {
  if (!ours.record_) return;
  ColliderRecord& record = *ours.record_;
  BodyRecord& body = *record.body;
  struct Receivers {
    SceneObject* object;
    ReceiverCache* cache;
  } receivers[2] = {{&ours.gameObject(), &record.receivers}, {nullptr, nullptr}};
  if (body.component && body.transform != &ours.transform())
    receivers[1] = {&body.component->gameObject(), &body.receivers};
  Ref<Collider> oursRef(&ours), otherRef(&other);
  Collision collision;
  bool built = false;
  for (auto [object, cache] : receivers) {
    // Objects being torn down (a scene unloading) get no calls.
    if (!object || object->destroyPending()) continue;
    // A copy: calls may add or remove components.
    std::vector<Ref<Behaviour>> behaviours = cache->For(*object);
    for (const Ref<Behaviour>& ref : behaviours) {
      Behaviour* b = ref.get();
      if (!b || !b->isActiveAndEnabled()) continue;
      if (!e.trigger && !built) {
        collision = MakeCollision(ours, other, flip ? Flipped(e.data) : e.data, e.phase);
        built = true;
      }
      Call(*b, e.phase, e.trigger, other, &collision);
      if (!oursRef || !otherRef || !ours.record_) return;
    }
  }
}

}  // namespace sd::physics_detail
