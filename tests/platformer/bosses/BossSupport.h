// A platformer boss made in code beside the test play scene: the boss with its attack order, and
// the screen boss bar with its fill.
#pragma once

#include <string>
#include <vector>

#include "hazards/platformer/Boss1AttackOrder.h"
#include "hazards/platformer/BossHealthbar.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/bosses/BOSS_1.h"
#include "platformer/enemies/CheckTargetHelper.h"

namespace platformertest {

class BossTest : public PlaySceneTest {
 protected:
  static float HeroX() { return Hero().transform().position().x; }
  // A boss standing at x, its melee point at its feet, and its order's steps.
  platformer::BOSS_1& MakeBoss(float x, std::vector<hazards::AttackOrder> steps = {}) {
    sd::SceneObject& o = sd::CreateObject("Boss");
    o.layer = sd::Layers::NameToLayer("Enemies");
    o.transform().SetPosition({x, 1, 0});
    o.AddComponent<sd::BoxCollider>().SetSize({1, 2});
    o.AddComponent<sd::SpriteRenderer>();
    auto& order = o.AddComponent<hazards::Boss1AttackOrder>();
    order.attackOrders = std::move(steps);
    auto& eyes = o.AddComponent<platformer::CheckTargetHelper>();
    eyes.checkTargetType = platformer::CheckTargetHelper::CheckTargetType::Circle;
    eyes.radius = 8;
    eyes.targetLayer = sd::LayerMask::GetMask({"Player"});
    auto& boss = o.AddComponent<platformer::BOSS_1>();
    boss.layerGround = sd::LayerMask::GetMask({"Foreground"});
    boss.punchType = platformer::BOSS_1::PUNCHTYPE::None;
    sd::Physics::SyncTransforms();
    Step();
    return boss;
  }
  // The screen bar: a canvas group and a fill object.
  hazards::BossHealthbar& MakeBar() {
    sd::SceneObject& o = sd::CreateObject("BossBar");
    o.AddComponent<sd::CanvasGroup>();
    sd::SceneObject& fill = sd::CreateObject("Fill");
    fill.transform().SetParent(&o.transform());
    auto& bar = o.AddComponent<hazards::BossHealthbar>();
    bar.forceGroundSprite = &fill;
    return bar;
  }
  static hazards::AttackOrder StepOf(std::vector<hazards::Attacks> moves, float delay = 0.1f) {
    hazards::AttackOrder step;
    step.delayMin = step.delayMax = delay;
    step.attackRandomList = std::move(moves);
    return step;
  }
};

}  // namespace platformertest
