// The runner troll's chase, charge and swing.
#include "hazards/Boss1Movement.h"

#include "platform/core/Reflection.h"

#include "hazards/Boss1Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace hazards {

// Drives the troll horizontally: Update refreshes the targets and the charge timer, and
// FixedUpdate turns them into a velocity. Normally it steers towards the midpoint between the
// character and the left screen edge. When the timer fills, Charge runs it at attackingSpeed up to
// the character, plays the swing and returns to the chase. isAttacking ties these together by
// choosing the speed and holding the timer.
void Boss1Movement::Describe(sd::TypeInfo<Boss1Movement>& t) {
  t.Field("normalSpeed", &Boss1Movement::normalSpeed)
      .Field("boostSpeed", &Boss1Movement::boostSpeed)
      .Field("slowSpeed", &Boss1Movement::slowSpeed)
      .Field("attackingSpeed", &Boss1Movement::attackingSpeed)
      .Field("attackDistance", &Boss1Movement::attackDistance)
      .Field("attackEverySeconds", &Boss1Movement::attackEverySeconds)
      .Field("attackOffset", &Boss1Movement::attackOffset)
      .Field("rb", &Boss1Movement::rb)
      .Field("playerPosition", &Boss1Movement::playerPosition)
      .Method("ColliderManage_AttackAnimation", &Boss1Movement::ColliderManage_AttackAnimation);
}

void Boss1Movement::Awake() {
  animator_ = GetComponent<sd::Animator>();
  attackCollider_ = GetComponent<sd::CircleCollider>();
  if (attackCollider_) isAttackCircleColliderEnabled = attackCollider_->enabled();
}

void Boss1Movement::Start() {
  // Must come before UpdateTargets, which reads the camera.
  mainCamera = sd::Camera::main();
  UpdateTargets();
  // Starting below zero delays only the first charge: with a delay of 2 and a charge every 5
  // seconds, it comes after about 7.
  attackTimer = -START_DELAY;
  if (animator_) animator_->SetBool("walk", true);
}

void Boss1Movement::Update() {
  UpdateTargets();
  CountTowardsCharge();
}

void Boss1Movement::FixedUpdate() {
  if (!rb) return;
  const float factor = isAttacking ? attackingSpeed : ChaseSpeed();
  // The factor is multiplied by the fixed step, so the speed fields are not units per second: 300
  // with a step of 0.02 s gives a velocity of 6.
  rb->SetVelocity({factor * sd::Time::fixedDeltaTime(), 0});
}

// A deactivation (the fight's reset) ends the charge routine before it could clear the flag;
// left set, the troll would come back charging and never count towards another charge.
void Boss1Movement::OnDisable() {
  isAttacking = false;
}

void Boss1Movement::OnCollisionEnter(const sd::Collision& collision) {
  if (!collision.gameObject().CompareTag("Pit")) return;
  if (auto* manager = sd::FindObjectOfType<Boss1Manager>())
    manager->ResetBoss();
  else
    sd::Log::Warning("Boss1Movement: no Boss1Manager in the scene; the troll stays in the pit");
}

void Boss1Movement::ColliderManage_AttackAnimation() {
  if (!attackCollider_) {
    sd::Log::Warning("Boss1Movement: the troll has no attack circle collider to switch");
    return;
  }
  // Flips the state instead of setting it, so two calls are needed to get back to where it was.
  attackCollider_->SetEnabled(!attackCollider_->enabled());
  isAttackCircleColliderEnabled = attackCollider_->enabled();
}

void Boss1Movement::UpdateTargets() {
  if (!playerPosition || !mainCamera) {
    if (!warnedMissing_)
      sd::Log::Warning("Boss1Movement: no character or no main camera; the troll keeps its place");
    warnedMissing_ = true;
    return;
  }
  const sd::Vec3 player = playerPosition->transform().position();
  const float leftEdge = mainCamera->ViewportToWorldPoint({0, 0}).x;
  // With the character at x 10 and the left edge at 2, the chase aims for 6; an attackDistance of
  // 3 puts the charge target at 7.
  normalPosition = {(player.x + leftEdge) * 0.5f, transform().position().y, 0};
  attackTargetPosition = {player.x - attackDistance, player.y};
}

void Boss1Movement::CountTowardsCharge() {
  if (attackTimer >= attackEverySeconds) {
    attackTimer = 0;
    // Set before the routine starts, because the routine clears it at its end.
    isAttacking = true;
    StartRoutine(Charge());
  } else if (!isAttacking) {
    attackTimer += sd::Time::deltaTime();
  }
}

float Boss1Movement::ChaseSpeed() const {
  const float x = transform().position().x;
  if (x < normalPosition.x) return boostSpeed;
  if (x > normalPosition.x) return slowSpeed;
  return normalSpeed;
}

sd::Routine Boss1Movement::Charge() {
  // The target is read afresh at each check, so it follows the character. With a target of 7 and
  // an attackOffset of 1, the swing starts at x 6.
  co_await sd::Until{
      [this] { return transform().position().x >= attackTargetPosition.x - attackOffset; }};
  PlaySwing();
  isAttacking = false;
}

// Plays the swing from ATTACK_START_FRACTION of its clip: the wind-up is skipped because the
// charge itself was the run-up.
void Boss1Movement::PlaySwing() {
  if (!animator_) return;
  animator_->Play(ATTACK_STATE);
  // Confirms that the attack state is current before its index is used below without a check.
  if (!animator_->IsCurrentState(ATTACK_STATE) || !animator_->controller) return;
  const int index = animator_->controller->FindState(ATTACK_STATE);
  const sd::AnimatorState& state = animator_->controller->states[static_cast<size_t>(index)];
  // Converts a share of the clip into playing time: a quarter of a 1.2 s clip at rate 1.5 is 0.2
  // s. A rate of zero skips the step and the division.
  const float rate = animator_->speed * state.speed;
  if (rate > 0) animator_->Advance(state.length() * ATTACK_START_FRACTION / rate);
}

}  // namespace hazards
