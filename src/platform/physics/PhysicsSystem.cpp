// The physics world in the frame loop: bodies and colliders in and out, transform sync around
// each step, the overlap pass for pairs the simulation does not track, and the contact calls.
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/NonFiniteGuard.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/WorldState.h"

namespace sd {

using namespace physics_detail;

namespace {

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

// The nearest registered body on the collider's object or above it.
BodyRecord* NearestBody(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    std::vector<PhysicsBody*> bodies;
    t->gameObject().GetComponents<PhysicsBody>(bodies);
    for (PhysicsBody* b : bodies)
      if (b->isActiveAndEnabled()) return PhysicsSystem::RecordOf(*b);
  }
  return nullptr;
}

// Colliders found by an AABB query, for the overlap pass.
class CollectFixtures : public b2QueryCallback {
 public:
  explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// The mass, centre and inertia (about the body's origin) of the body's shapes at density 1, summed
// in double. Fixtures carry no density, so the simulation never sums them in float itself.
b2MassData ShapeMass(const b2Body& body) {
  double mass = 0, cx = 0, cy = 0, inertia = 0;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    b2MassData m;
    f->GetShape()->ComputeMass(&m, 1);
    mass += m.mass;
    cx += double(m.mass) * m.center.x;
    cy += double(m.mass) * m.center.y;
    inertia += m.I;
  }
  b2MassData md;
  md.mass = static_cast<float>(mass);
  md.center.SetZero();
  if (mass > 0) md.center.Set(static_cast<float>(cx / mass), static_cast<float>(cy / mass));
  md.I = static_cast<float>(inertia);
  return md;
}

bool NonDynamic(const BodyRecord& r) {
  return r.body->GetType() != b2_dynamicBody && r.body->IsEnabled();
}

}  // namespace

PhysicsSystem::PhysicsSystem() : state_(std::make_unique<WorldState>()) {
  current_ = this;
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system forget their records.
  for (auto& c : state_->colliders) c->collider->record_ = nullptr;
  for (auto& b : state_->bodies)
    if (b->component) b->component->record_ = nullptr;
  for (HingeJoint* j : state_->joints) j->joint_ = nullptr;
  if (current_ == this) current_ = nullptr;
}

BodyRecord* PhysicsSystem::RecordOf(PhysicsBody& body) {
  return body.record_;
}

size_t PhysicsSystem::bodyCount() const {
  return state_->bodies.size();
}
size_t PhysicsSystem::contactPairCount() const {
  return state_->contacts.size();
}

void PhysicsSystem::GravityChanged() {
  state_->world.SetGravity(physics_detail::ToB2(Physics::gravity()));
}

// ---- bodies ---------------------------------------------------------------------------------

void PhysicsSystem::AddBody(PhysicsBody& pb) {
  if (pb.record_) return;
  Transform& t = pb.transform();
  b2BodyDef def;
  def.type = ToB2(pb.bodyType_);
  def.position = physics_detail::ToB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = physics_detail::ToB2(pb.velocity_);
  def.angularVelocity = pb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = pb.linearDrag_;
  def.angularDamping = pb.angularDrag_;
  def.fixedRotation = pb.freezeRotation_;
  def.bullet = pb.continuous_;
  def.enabled = pb.simulated_;
  def.gravityScale = pb.gravityScale_;
  BodyRecord& r = state_->NewBody(def, t);
  r.component = &pb;
  pb.record_ = &r;
  if (!r.body->IsEnabled()) pb.simulated_ = false;  // also when it could not be placed
  // Colliders below that belonged to a body further up, or to nothing, move onto this one.
  std::vector<Collider*> colliders;
  pb.gameObject().GetComponentsInChildren<Collider>(colliders);
  for (Collider* c : colliders)
    if (c->record_ && NearestBody(*c) == &r) Rehome(*c->record_, &r);
  ApplyMass(r);
}

void PhysicsSystem::RemoveBody(PhysicsBody& pb) {
  if (!pb.record_) return;
  BodyRecord& r = *pb.record_;
  pb.velocity_ = physics_detail::FromB2(r.body->GetLinearVelocity());
  pb.angularVelocity_ = r.body->GetAngularVelocity() * kRad2Deg;
  pb.record_ = nullptr;
  std::vector<ColliderRecord*> colliders = r.colliders;
  for (ColliderRecord* c : colliders) Rehome(*c, NearestBody(*c->collider));
  state_->DeleteBody(r);
}

void PhysicsSystem::ApplyMass(BodyRecord& r) {
  if (!r.component || r.body->GetType() != b2_dynamicBody) return;
  b2MassData md = ShapeMass(*r.body);
  float mass = r.component->mass_ > 0 && Finite(r.component->mass_) ? r.component->mass_ : 1e-4f;
  if (md.mass > 0) md.I *= mass / md.mass;
  md.mass = mass;
  // The simulation takes the inertia about the centre of mass as I - m |c|^2, in float, and
  // asserts that it is above 0: for shapes far off the body's origin that difference cancels out.
  // Such a body (and one whose inertia is no float) does not turn.
  float centred = md.I - md.mass * b2Dot(md.center, md.center);
  if (!Finite(md.I) || !Finite(md.center) || !(centred > 1e-6f * md.I)) {
    md.I = 0;
    if (!Finite(md.center)) md.center.SetZero();
  }
  r.body->SetMassData(&md);
}

BodyRecord& PhysicsSystem::NewOwnBody(Collider& c) {
  Transform& t = c.transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = physics_detail::ToB2(t.position().xy());
  def.angle = t.rotation() * kDeg2Rad;
  return state_->NewBody(def, t);
}

void PhysicsSystem::Rehome(ColliderRecord& cr, BodyRecord* target) {
  DestroyFixtures(cr);
  BodyRecord* old = cr.body;
  std::erase(old->colliders, &cr);
  if (cr.ownBody)
    state_->DeleteBody(*old);
  else
    ApplyMass(*old);
  cr.ownBody = target == nullptr;
  cr.body = target ? target : &NewOwnBody(*cr.collider);
  cr.body->colliders.push_back(&cr);
  cr.body->moved = true;
  BuildFixtures(cr);
  ApplyMass(*cr.body);
}

// ---- colliders ------------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& c) {
  if (c.record_) return;
  ColliderRecord& cr = state_->NewCollider(c);
  c.record_ = &cr;
  BodyRecord* body = NearestBody(c);
  cr.ownBody = body == nullptr;
  cr.body = body ? body : &NewOwnBody(c);
  cr.body->colliders.push_back(&cr);
  cr.body->moved = true;
  BuildFixtures(cr);
  ApplyMass(*cr.body);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  if (!c.record_) return;
  // Exit calls first, while both sides still exist.
  state_->contacts.Remove(c);
  ColliderRecord* cr = c.record_;
  if (!cr) return;
  DestroyFixtures(*cr);
  BodyRecord* body = cr->body;
  std::erase(body->colliders, cr);
  if (cr->ownBody)
    state_->DeleteBody(*body);
  else
    ApplyMass(*body);
  c.record_ = nullptr;
  state_->DeleteCollider(*cr);
}

void PhysicsSystem::RebuildCollider(Collider& c) {
  if (!c.record_) return;
  BuildFixtures(*c.record_);
  c.record_->body->moved = true;
  ApplyMass(*c.record_->body);
}

void PhysicsSystem::RefilterLayers(int layerA, int layerB) {
  for (auto& cr : state_->colliders) {
    int layer = cr->collider->gameObject().layer;
    bool all = layerA < 0 && layerB < 0;
    if (!all && layer != layerA && layer != layerB) continue;
    for (b2Fixture* f : cr->fixtures) f->Refilter();
    // A resting body sleeps; wake it so that it falls through (or stops) at the next step.
    cr->body->body->SetAwake(true);
    cr->body->moved = true;
  }
}

// ---- joints ---------------------------------------------------------------------------------

void PhysicsSystem::AddJoint(HingeJoint& joint) {
  if (std::find(state_->joints.begin(), state_->joints.end(), &joint) == state_->joints.end())
    state_->joints.push_back(&joint);
  // Connected at the next step, once code that added the joint has set its anchor and partner.
}

void PhysicsSystem::RemoveJoint(HingeJoint& joint) {
  std::erase(state_->joints, &joint);
  if (!joint.joint_) return;
  state_->world.DestroyJoint(static_cast<b2Joint*>(joint.joint_));
  joint.joint_ = nullptr;
}

void PhysicsSystem::JointGone(HingeJoint& joint) {
  joint.joint_ = nullptr;
}

void PhysicsSystem::TryConnect(HingeJoint& joint) {
  // A joint whose anchor or partner was changed in code is made again.
  if (joint.joint_ && joint.anchor == joint.connectedAnchor_ &&
      joint.connectedBody.get() == joint.connectedTo_.get())
    return;
  if (joint.joint_) {
    state_->world.DestroyJoint(static_cast<b2Joint*>(joint.joint_));
    joint.joint_ = nullptr;
  }
  PhysicsBody* own = joint.GetComponent<PhysicsBody>();
  if (!own && !joint.warnedNoBody_) {
    joint.warnedNoBody_ = true;
    Log::Warning("PHYSICS: HingeJoint on \"" + joint.gameObject().name +
                 "\" needs a PhysicsBody on its object; it holds nothing");
  }
  if (!own || !own->record_) return;
  b2Body* other = state_->ground;
  if (PhysicsBody* connected = joint.connectedBody.get()) {
    if (!connected->record_) return;  // waits until that body is in the world
    other = connected->record_->body;
  }
  // The simulation cannot join a body to itself (it asserts).
  if (other == own->record_->body) {
    if (!joint.warnedSelf_)
      Log::Warning("PHYSICS: HingeJoint on \"" + joint.gameObject().name +
                   "\" is connected to its own body; it holds nothing");
    joint.warnedSelf_ = true;
    return;
  }
  if (!Finite(physics_detail::ToB2(joint.worldAnchor()))) return;
  b2RevoluteJointDef def;
  def.Initialize(other, own->record_->body, physics_detail::ToB2(joint.worldAnchor()));
  def.collideConnected = joint.enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
  joint.joint_ = state_->world.CreateJoint(&def);
  joint.connectedAnchor_ = joint.anchor;
  joint.connectedTo_ = joint.connectedBody;
  joint.ApplySettings();
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
  SyncToBodies(false);
}

void PhysicsSystem::SyncCollider(Collider& collider) {
  if (!collider.record_ || !collider.record_->body) return;
  BodyRecord& r = *collider.record_->body;
  if (!SyncPose(r) || r.isStatic) return;  // a static body's shapes were binned again already
  for (ColliderRecord* c : r.colliders) state_->grid.MoverMoved(*c);
}

// A code-moved transform to its body; false when the place is not a number (the body is off).
bool PhysicsSystem::SyncPose(BodyRecord& r) {
  const Transform& t = *r.transform;
  b2Vec2 p = physics_detail::ToB2(t.position().xy());
  float angle = t.rotation();
  if (!Finite(p) || !Finite(angle)) {
    if (r.body->IsEnabled()) SwitchOff(r, "was moved to a place that is not a finite number");
    return false;
  }
  if (p != r.syncedPosition || angle != r.syncedAngle) {
    r.body->SetTransform(p, angle * kDeg2Rad);
    r.body->SetAwake(true);
    r.syncedPosition = p;
    r.syncedAngle = angle;
    r.moved = true;
    if (r.isStatic)
      for (ColliderRecord* c : r.colliders) state_->grid.Update(*c);
  }
  Vec3 scale = t.lossyScale();
  if (!(scale == r.syncedScale)) {
    r.syncedScale = scale;
    for (ColliderRecord* c : r.colliders) BuildFixtures(*c);
    ApplyMass(r);
    r.moved = true;
  }
  return true;
}

// One pass over every body: code-moved transforms to bodies and, before a step, the velocities
// and the movers the overlap pass needs.
void PhysicsSystem::SyncToBodies(bool beforeStep) {
  if (beforeStep) state_->movers.clear();
  for (auto& rp : state_->bodies) {
    BodyRecord& r = *rp;
    if (!SyncPose(r) || !beforeStep) continue;
    if (!r.isStatic) r.preStepVelocity = r.body->GetLinearVelocity();
    if (r.moved || r.isKinematic)
      if (NonDynamic(r)) state_->movers.push_back(&r);
    r.moved = false;
  }
  state_->grid.StepDone();
}

void PhysicsSystem::SetBodyType(BodyRecord& r, BodyType type) {
  // A body turning dynamic sums its shapes' mass at once: its shapes are made again for it, as
  // shapes too large for a dynamic body are left out.
  bool dynamic = type == BodyType::Dynamic;
  if (dynamic)
    for (ColliderRecord* c : r.colliders) DestroyFixtures(*c);
  r.body->SetType(ToB2(type));
  r.isStatic = type == BodyType::Static;
  r.isKinematic = type == BodyType::Kinematic;
  r.preStepVelocity.SetZero();
  state_->movingDirty = true;
  r.moved = true;
  for (ColliderRecord* c : r.colliders) {
    if (dynamic) BuildFixtures(*c);
    state_->grid.Update(*c);
  }
  ApplyMass(r);
}

void PhysicsSystem::FixedStep(float stepSeconds) {
  SyncToBodies(true);
  for (HingeJoint* j : state_->joints) TryConnect(*j);
  state_->world.Step(stepSeconds, velocityIterations, positionIterations);
  state_->grid.StepDone();
  WriteBackTransforms();
  FindContacts();
}

void PhysicsSystem::WriteBackTransforms() {
  for (BodyRecord* rp : state_->MovingBodies()) {
    BodyRecord& r = *rp;
    if (!r.body->IsEnabled() || !r.body->IsAwake()) continue;
    b2Vec2 p = r.body->GetPosition();
    float angle = r.body->GetAngle() * kRad2Deg;
    if (!Finite(p) || !Finite(angle) || !Finite(r.body->GetLinearVelocity())) {
      SwitchOff(r, "left the range of finite numbers");
      continue;
    }
    if (p == r.syncedPosition && angle == r.syncedAngle) continue;
    Transform& t = *r.transform;
    t.SetPosition({p.x, p.y, t.position().z});
    if (angle != r.syncedAngle) t.SetRotation(angle);
    // Keep what the transform reports, so that rounding in a parent's space is no "move".
    r.syncedPosition = physics_detail::ToB2(t.position().xy());
    r.syncedAngle = t.rotation();
  }
}

void PhysicsSystem::FindContacts() {
  ContactTracker& tracker = state_->contacts;
  tracker.BeginStep();
  for (b2Contact* c = state_->world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderRecord* a = physics_detail::RecordOf(c->GetFixtureA());
    ColliderRecord* b = physics_detail::RecordOf(c->GetFixtureB());
    if (!a || !b) continue;
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    ContactData d;
    // Contact points only for pairs someone will hear of.
    if (!trigger && (tracker.HasReceivers(*a->collider) || tracker.HasReceivers(*b->collider))) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      int n = std::min(c->GetManifold()->pointCount, ContactData::kMaxPoints);
      for (int i = 0; i < n; ++i) {
        d.points[i] = physics_detail::FromB2(wm.points[i]);
        d.separations[i] = wm.separations[i];
      }
      d.count = n;
      d.normal = physics_detail::FromB2(wm.normal);
    }
    d.relativeVelocity =
        physics_detail::FromB2(b->body->preStepVelocity - a->body->preStepVelocity);
    tracker.Touch(*a->collider, *b->collider, trigger, d, false);
  }
  OverlapPass();
  tracker.EndStep();
}

// The simulation makes no contacts between two bodies that are not dynamic (a kinematic mover,
// a collider moved by its transform, and what they run into); this pass finds them. Two colliders
// that both lack a PhysicsBody never touch, however they came to overlap (moved, or enabled
// late): scenery, triggers and other fixed shapes meet only what carries a body.
void PhysicsSystem::OverlapPass() {
  std::vector<std::pair<ColliderRecord*, ColliderRecord*>> candidates;
  state_->contacts.ForEachOverlapPair([&](Collider& a, Collider& b) {
    if (a.record_ && b.record_) candidates.emplace_back(a.record_, b.record_);
  });
  std::vector<b2Fixture*> found;
  CollectFixtures collect(found);
  for (BodyRecord* mover : state_->movers)
    for (ColliderRecord* cr : mover->colliders)
      for (b2Fixture* f : cr->fixtures)
        for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) {
          found.clear();
          state_->world.QueryAABB(&collect, f->GetAABB(i));
          for (b2Fixture* g : found) {
            ColliderRecord* other = physics_detail::RecordOf(g);
            if (other && other->body != mover) candidates.emplace_back(cr, other);
          }
        }
  ContactTracker& tracker = state_->contacts;
  for (auto [a, b] : candidates) {
    if (!NonDynamic(*a->body) || !NonDynamic(*b->body) || a->body == b->body) continue;
    if (a->ownBody && b->ownBody) continue;
    if (tracker.TouchedThisStep(*a->collider, *b->collider)) continue;
    if (!Physics::LayersCollide(a->collider->gameObject().layer, b->collider->gameObject().layer))
      continue;
    bool sensor = a->collider->isTrigger() || b->collider->isTrigger();
    ContactData d;
    if (!TestPair(*a, *b, sensor, d)) continue;
    d.relativeVelocity =
        physics_detail::FromB2(b->body->preStepVelocity - a->body->preStepVelocity);
    tracker.Touch(*a->collider, *b->collider, sensor, d, true);
  }
}

}  // namespace sd
