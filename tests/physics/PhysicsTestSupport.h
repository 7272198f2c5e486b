// Shared pieces of the physics tests: an engine with a physics system and a behaviour that
// records the contact calls it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace sd::test {

// Attach it to an object under test, step the world, then read the calls back in the order they
// arrived. Names and numbers are copied out of the arguments, so a record stays readable after the
// other object is gone.
class ContactRecorder : public Behaviour {
 public:
  struct Call {
    std::string kind;  // "CollisionEnter", "TriggerExit", ...
    std::string other;
    Vec2 normal;
    int points = 0;
  };
  std::vector<Call> calls;

  int Count(const std::string& kind) const {
    int n = 0;
    // The comparison yields 0 or 1, so adding it counts the matches. The kind must match exactly;
    // a misspelt one simply counts 0.
    for (const auto& c : calls) n += c.kind == kind;
    return n;
  }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
  // Trigger calls carry only the other collider, so the points stay 0 in these three.
  void OnTriggerEnter(Collider& c) override { calls.push_back({"TriggerEnter", c.name()}); }
  void OnTriggerStay(Collider& c) override { calls.push_back({"TriggerStay", c.name()}); }
  void OnTriggerExit(Collider& c) override { calls.push_back({"TriggerExit", c.name()}); }

 private:
  void Add(const char* kind, const Collision& c) {
    calls.push_back({kind, c.gameObject().name, c.normal, c.contactCount()});
  }
};

// A fresh engine with a physics system and default physics settings.
struct PhysicsWorld {
  // The settings are static and outlive any one engine, so they are reset both here and in the
  // destructor; neither an earlier test nor this one can leak changes.
  PhysicsWorld() {
    Physics::ResetSettings();
    engine.AddSystem(std::make_unique<PhysicsSystem>());
  }
  ~PhysicsWorld() { Physics::ResetSettings(); }

  void Step(int frames = 1) {
    // Each frame lasts exactly one fixed time step, so results do not depend on real time.
    for (int i = 0; i < frames; ++i) engine.Frame(Time::fixedDeltaTime());
  }
  // No PhysicsBody is added, so the box stays where it is put; DynamicBox adds one and falls.
  SceneObject& Box(const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
    SceneObject& o = engine.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  SceneObject& DynamicBox(const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
    SceneObject& o = engine.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(position);
    o.AddComponent<PhysicsBody>();
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  Engine engine;
};

}  // namespace sd::test
