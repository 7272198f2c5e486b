// Spider on its thread.
#include "hazards/platformer/EnemySpider.h"

#include <algorithm>

#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LineRenderer.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/HealthBarEnemyNew.h"

namespace hazards {

namespace {
// Moves a spider between two world points, takes damage for it and draws its thread. Start fixes
// both ends; DropCycle then runs at once for Auto, or when the target check made from Update
// succeeds for DetectPlayer, and moves the spider through Travel. LateUpdate draws the thread to
// wherever the spider then is. Update looks for a target only while isMoving is false, and isDead
// shuts out further damage and clears the thread.
constexpr float kDeadGravityScale = 2;
constexpr sd::Vec2 kDeadHop{0, 5};
constexpr float kRemoveDeadAfter = 1.5f;  // seconds: by then it has fallen off the screen
constexpr const char* kSpiderHealthBar = "HealthBar";
// The character counts as out of the detector's reach when its centre is farther than the reach
// plus this much (the character's own half size, with room to spare).
constexpr float kSpiderReachMargin = 1.5f;
}  // namespace

void EnemySpider::Describe(sd::TypeInfo<EnemySpider>& t) {
  t.Field("attackType", &EnemySpider::attackType)
      .Field("speedDown", &EnemySpider::speedDown, sd::FieldRange::Positive)
      .Field("speedUp", &EnemySpider::speedUp, sd::FieldRange::Positive)
      .Field("waitAtBottom", &EnemySpider::waitAtBottom, sd::FieldRange::NonNegative)
      .Field("waitAtTop", &EnemySpider::waitAtTop, sd::FieldRange::NonNegative)
      .Field("health", &EnemySpider::health, sd::FieldRange::Positive)
      .Field("healthBarOffset", &EnemySpider::healthBarOffset)
      .Field("localUpPoint", &EnemySpider::localUpPoint)
      .Field("localDownPoint", &EnemySpider::localDownPoint)
      .Field("soundAttack", &EnemySpider::soundAttack)
      .Field("soundHit", &EnemySpider::soundHit)
      .Field("soundDie", &EnemySpider::soundDie)
      .Field("lineRen", &EnemySpider::lineRen);
}

void EnemySpider::Start() {
  currentHealth = health;
  // A spider starting at (4, 6) with the default local points gets upPoint (4, 6) and downPoint
  // (4, 3). Both stay fixed afterwards, however the spider moves.
  const sd::Vec2 start = transform().position().xy();
  upPoint = start + localUpPoint;
  downPoint = start + localDownPoint;
  if (attackType == AttackType::Auto) StartRoutine(DropCycle());
  MakeHealthBar();
  if (attackType == AttackType::DetectPlayer)
    checkTargetHelper = GetComponent<platformer::CheckTargetHelper>();
}

// The bar is made without a parent and is given the spider's transform and the offset instead. If
// the resource or the copy cannot be had, healthBar stays empty, so its users test it first.
void EnemySpider::MakeHealthBar() {
  auto bar = sd::Resources::Load<sd::ObjectTemplate>(kSpiderHealthBar);
  if (!bar) return;
  const sd::Vec3 offset{healthBarOffset.x, healthBarOffset.y, 0};
  sd::SceneObject* made = sd::InstantiateTemplate(*bar, transform().position() + offset);
  if (!made) return;
  healthBar = made->GetComponent<platformer::HealthBarEnemyNew>();
  if (healthBar) healthBar->Init(&transform(), offset);
}

void EnemySpider::OnEnable() {
  // upPoint is zero until Start has run, and the test keeps the spider from being put at the world
  // origin before that. On a later enabling it goes back to the top of its thread.
  if (upPoint.x != 0 || upPoint.y != 0) PlaceAt(upPoint);
}

void EnemySpider::OnDisable() {
  StopAllRoutines();
  // The drop cycle has no end of its own that would clear this flag; left set, it would keep a
  // DetectPlayer spider from looking for a target after it is enabled again.
  isMoving = false;
}

void EnemySpider::OnDestroy() {
  // The bar is a separate object, so it has to be removed along with the spider.
  if (healthBar) sd::Destroy(&healthBar->gameObject());
}

void EnemySpider::Update() {
  if (attackType == AttackType::DetectPlayer && !isMoving) WatchForTarget();
}

void EnemySpider::WatchForTarget() {
  if (!checkTargetHelper) return;
  // No detection for a character far out of reach (an off-screen spider casts nothing).
  const platformer::GameManager* game = platformer::GameManager::Instance;
  // With a reach of 5, a character 6.6 away from the detector's origin is skipped and one 6.4 away
  // is passed on to the detector. Without a game manager or player the detector decides alone.
  if (game && game->Player) {
    const sd::Vec2 to = game->Player->transform().position().xy() - checkTargetHelper->Origin();
    if (to.Length() > checkTargetHelper->Reach() + kSpiderReachMargin) return;
  }
  if (checkTargetHelper->CheckTarget(1)) StartRoutine(DropCycle());
}

void EnemySpider::LateUpdate() {
  DrawThread();
}

void EnemySpider::DrawThread() {
  if (!lineRen) return;
  if (isDead) {
    lineRen->SetPositionCount(0);
    return;
  }
  lineRen->SetPositionCount(2);
  lineRen->SetPosition(0, {upPoint.x, upPoint.y, 0});
  lineRen->SetPosition(1, transform().position());
}

sd::Routine EnemySpider::DropCycle() {
  // Set before the first wait, so that the next Update does not start a second cycle.
  isMoving = true;
  for (;;) {
    platformer::SoundManager::PlaySfx(soundAttack);
    co_await Travel(upPoint, downPoint, speedDown);
    co_await sd::Seconds{waitAtBottom};
    co_await Travel(downPoint, upPoint, speedUp);
    co_await sd::Seconds{waitAtTop};
  }
}

sd::Routine EnemySpider::Travel(sd::Vec2 from, sd::Vec2 to, float rate) {
  // At rate 5 and frames of 0.02 s, t grows by 0.1 a frame, so the way takes about ten frames or
  // 0.2 s. The cap at 1 puts the last step exactly on the end point even when t overshoots.
  for (float t = 0; t < 1;) {
    t += sd::Time::deltaTime() * rate;
    PlaceAt(from + (to - from) * std::min(t, 1.0f));
    co_await sd::NextFrame{};
  }
}

void EnemySpider::PlaceAt(sd::Vec2 point) {
  transform().SetPosition({point.x, point.y, 0});
}

void EnemySpider::TakeDamage(int damage, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  // Hits on a dead spider are ignored, so Die runs only once.
  if (isDead) return;
  currentHealth -= static_cast<float>(damage);
  // With 50 health, a hit of 20 passes 30 / 50 = 0.6. A killing hit can pass a value below 0, as
  // the health is not clamped.
  if (healthBar) healthBar->UpdateValue(currentHealth / health);
  if (currentHealth > 0) {
    platformer::SoundManager::PlaySfx(soundHit);
    return;
  }
  Die();
}

void EnemySpider::Die() {
  isDead = true;
  // The drop must end first, or Travel would go on setting the position each frame and override
  // the fall.
  StopAllRoutines();
  auto* body = GetComponent<sd::PhysicsBody>();
  if (!body) body = &gameObject().AddComponent<sd::PhysicsBody>();
  body->SetBodyType(sd::BodyType::Dynamic);
  body->SetGravityScale(kDeadGravityScale);
  body->SetVelocity(kDeadHop);
  // With isDead already set, this clears the thread. It has to happen here because disabling the
  // component below ends the LateUpdate calls that would otherwise do it.
  DrawThread();
  sd::Destroy(&gameObject(), kRemoveDeadAfter);
  // With its box and circle colliders off, the body is not held up by the ground on its way down.
  if (auto* box = GetComponent<sd::BoxCollider>()) box->SetEnabled(false);
  if (auto* circle = GetComponent<sd::CircleCollider>()) circle->SetEnabled(false);
  platformer::SoundManager::PlaySfx(soundDie);
  // Only the component is switched off; the object and its physics body carry on falling until the
  // delayed removal.
  SetEnabled(false);
}

}  // namespace hazards
