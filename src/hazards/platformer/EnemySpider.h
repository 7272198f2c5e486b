// A spider on its thread: it drops from a fixed top point to a bottom point and climbs back, all
// the time or once it has seen the character. It has health and a small health bar; killed, it
// hops up, falls off the screen and is gone 1.5 s later. The thread is its line renderer, drawn
// from the top point to the spider late in every frame, after the drop has moved it.
// Depends on: platform core/physics/render, platformer ICanTakeDamage, SoundManager, the enemy
// health bar and target detector.
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platformer/ICanTakeDamage.h"

namespace sd {
class LineRenderer;
}

namespace platformer {
class CheckTargetHelper;
class HealthBarEnemyNew;
}  // namespace platformer

namespace hazards {

class EnemySpider : public sd::Behaviour, public platformer::ICanTakeDamage {
 public:
  // Auto: drops all the time; DetectPlayer: starts dropping once it has seen the character.
  enum class AttackType { Auto = 0, DetectPlayer = 1 };

  AttackType attackType = AttackType::Auto;
  float speedDown = 5;     // the drop takes 1 / speedDown seconds
  float speedUp = 2;       // the climb takes 1 / speedUp seconds
  float waitAtBottom = 1;  // seconds
  float waitAtTop = 0.5f;  // seconds at the top before the next drop
  float health = 50;
  float currentHealth = 0;  // health at start
  sd::Vec2 healthBarOffset{0, 1.5f};
  sd::Ref<platformer::HealthBarEnemyNew> healthBar;  // made at start from the resource "HealthBar"
  sd::Vec2 localUpPoint{0, 0};                       // top of the thread, from the start position
  sd::Vec2 localDownPoint{0, -3};                    // bottom of the drop, from the start position
  std::shared_ptr<sd::AudioClip> soundAttack;        // at the start of every drop
  std::shared_ptr<sd::AudioClip> soundHit;           // a hit that does not kill
  std::shared_ptr<sd::AudioClip> soundDie;
  sd::Vec2 upPoint, downPoint;  // the thread's ends in the world (start position + local points)
  sd::Ref<sd::LineRenderer> lineRen;                         // the thread, set in the scene
  sd::Ref<platformer::CheckTargetHelper> checkTargetHelper;  // found at start for DetectPlayer
  bool isMoving = false;                                     // the drop cycle has been started
  bool isDead = false;

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<EnemySpider>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void MakeHealthBar();
  // DetectPlayer: starts the drop cycle once the detector finds the character.
  void WatchForTarget();
  sd::Routine DropCycle();
  // Moves the spider from one end to the other, t growing by frame time x rate until it reaches 1.
  sd::Routine Travel(sd::Vec2 from, sd::Vec2 to, float rate);
  void PlaceAt(sd::Vec2 point);
  void DrawThread();
  void Die();
};

}  // namespace hazards

template <>
struct sd::EnumMembers<hazards::EnemySpider::AttackType> {
  static constexpr std::pair<const char*, hazards::EnemySpider::AttackType> list[] = {
      {"Auto", hazards::EnemySpider::AttackType::Auto},
      {"DetectPlayer", hazards::EnemySpider::AttackType::DetectPlayer}};
};
