// Pieces of the enemy tests: the play scene with a small health-bar resource, and enemies made
// in code on its ground strip (top at y 0, a wall at x -6, a ledge from x 10 to 14).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/CombatSupport.h"
#include "platformer/Controller2D.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/Enemy.h"
#include "platformer/enemies/HealthBarEnemyNew.h"

namespace platformertest {

inline const char* kHealthBarJson = R"({"name": "HealthBar", "components": [
  {"type": "HealthBarEnemyNew", "healthBar": "#fill", "backgroundImage": "#back/SpriteRenderer",
   "barImage": "#fill/SpriteRenderer"}],
 "children": [
  {"id": "back", "name": "Back", "components": [{"type": "SpriteRenderer"}]},
  {"id": "fill", "name": "Fill", "components": [{"type": "SpriteRenderer"}]}]})";

class EnemyTest : public CombatTest {
 protected:
  EnemyTest() { WriteFile("HealthBar.json", kHealthBarJson); }

  // An enemy of type T standing on the ground at x, with a solver and a body box of 0.8 × 1.
  template <class T>
  static T& Spawn(float x, float y = 0.51f) {
    sd::SceneObject& o = sd::CreateObject("Enemy");
    o.layer = sd::Layers::NameToLayer("Enemies");
    o.transform().SetPosition({x, y, 0});
    o.AddComponent<sd::BoxCollider>().SetSize({0.8f, 1.0f});
    auto& solver = o.AddComponent<platformer::Controller2D>();
    solver.collisionMask = sd::LayerMask::GetMask({"Foreground", "Platform"});
    auto& enemy = o.AddComponent<T>();
    sd::Physics::SyncTransforms();
    return enemy;
  }
  // The live, active objects of that name (copies of a template keep its name).
  static std::vector<sd::SceneObject*> Live(const std::string& name) {
    std::vector<sd::SceneObject*> out;
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& o : scene->objects())
        if (o->name == name && o->activeInHierarchy() && !o->destroyPending())
          out.push_back(o.get());
    return out;
  }
};

}  // namespace platformertest
