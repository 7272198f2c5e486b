// Pieces of the combat tests: a training dummy or wall made in code, a dart template, and the
// character armed with a dart thrower and a sword.
#pragma once

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/MeleeAttack.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/RangeAttack.h"
#include "platformer/SimpleProjectile.h"
#include "platformer/TrainingDummy.h"

namespace platformertest {

class CombatTest : public PlaySceneTest {
 protected:
  static sd::SceneObject& Block(const char* name, const char* layer, sd::Vec2 at, sd::Vec2 size) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.layer = sd::Layers::NameToLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<sd::BoxCollider>().SetSize(size);
    sd::Physics::SyncTransforms();
    return o;
  }
  static platformer::TrainingDummy& Dummy(sd::Vec2 at, int health = 100) {
    sd::SceneObject& o = Block("Dummy", "Enemies", at, {0.8f, 1.6f});
    auto& dummy = o.AddComponent<platformer::TrainingDummy>();
    dummy.health = health;
    return dummy;
  }
  // An inactive dart template; its break-up effect is a plain inactive marker template.
  sd::SceneObject& DartTemplate(const char* name) {
    sd::SceneObject& o = sd::CreateObject(name);
    auto& dart = o.AddComponent<platformer::SimpleProjectile>();
    dart.LayerCollision = sd::LayerMask::GetMask({"Enemies", "Foreground"});
    sd::SceneObject& fx = sd::CreateObject(std::string(name) + "Burst");
    fx.SetActive(false);
    dart.DestroyEffect = &fx;
    o.SetActive(false);
    return o;
  }
  // Gives the character both weapons (the scene's character carries none).
  platformer::RangeAttack& Arm() {
    auto& thrower = Hero().gameObject().AddComponent<platformer::RangeAttack>();
    thrower.Projectile = &DartTemplate("Dart");
    thrower.ProjectilePower = &DartTemplate("PowerDart");
    Hero().rangeAttack = &thrower;
    Hero().allowRangeAttack = true;
    auto& sword = Hero().gameObject().AddComponent<platformer::MeleeAttack>();
    sword.CollisionMask = sd::LayerMask::GetMask({"Enemies", "Enemy Fire"});
    sword.damageToGive = 20;
    sword.areaSize = 1;
    Hero().meleeAttack = &sword;
    Hero().allowMeleeAttack = true;
    return thrower;
  }
  static std::vector<platformer::SimpleProjectile*> LiveDarts() {
    return sd::FindObjectsOfType<platformer::SimpleProjectile>();
  }
};

}  // namespace platformertest
