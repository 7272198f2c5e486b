// The platformer boss's attack order.
#include "hazards/platformer/Boss1AttackOrder.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "hazards/platformer/AttacksNames.h"
#include "platform/core/Random.h"
#include "platformer/GameManager.h"
#include "platformer/bosses/BOSS_1.h"

namespace hazards {

using platformer::BOSS_1;

// Plays the boss's steps in a loop held by one routine. Play starts AttackCo, which awaits StepCo
// for one step at a time; StepCo draws a move, hands it to StartMove and then polls MoveBusy until
// the boss's flag for that move is down. The boss carries out the moves itself, and this code only
// calls its actions and reads its flags. StartMove and MoveBusy must therefore agree on which
// action belongs to which flag.
void Boss1AttackOrder::Describe(sd::TypeInfo<Boss1AttackOrder>& t) {
  t.Field("BossTarget", &Boss1AttackOrder::BossTarget)
      .Field("attackOrders", &Boss1AttackOrder::attackOrders)
      .Method("Play", &Boss1AttackOrder::Play);
}

void Boss1AttackOrder::OnEnable() {
  if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
}

void Boss1AttackOrder::Play() {
  // A boss added to the object after this component was enabled is taken here.
  if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
  // Ends the earlier loop first, so that two loops never drive the boss at once. The index current
  // is kept, so a second Play begins again with the step that was interrupted.
  if (AttackCoWork) StopRoutine(AttackCoWork);
  AttackCoWork = StartRoutine(AttackCo());
}

sd::Routine Boss1AttackOrder::AttackCo() {
  while (!attackOrders.empty() && BossTarget) {
    // Brings the index back to the first step if the list has become shorter than it was when
    // current was last set.
    if (current >= static_cast<int>(attackOrders.size())) current = 0;
    co_await StepCo(attackOrders[current]);
    current = (current + 1) % static_cast<int>(attackOrders.size());
  }
}

// The step is a reference into attackOrders, so that list must not be resized while a step is
// running.
sd::Routine Boss1AttackOrder::StepCo(const AttackOrder& step) {
  // A step written with its bounds the wrong way round still pauses between them.
  co_await sd::Seconds{sd::Random::Range(std::min(step.delayMin, step.delayMax),
                                         std::max(step.delayMin, step.delayMax))};
  co_await sd::Until{[this] {
    return BossTarget && BossTarget->isPlayerInRange && !BossTarget->isMeleeAttacking;
  }};
  // The range is not tested again here: a character who walks away while the game is not in the
  // Playing state still gets the move once play goes on.
  co_await sd::While{[this] {
    const auto* game = platformer::GameManager::Instance;
    return !BossTarget || BossTarget->isDead || !game ||
           game->State != platformer::GameState::Playing;
  }};
  if (step.attackRandomList.empty()) co_return;
  // Repeated entries raise a move's chance: with SpeedAttack listed twice and Boomerang once,
  // SpeedAttack comes up two times in three.
  const Attacks attack =
      step.attackRandomList[sd::Random::Range(0, static_cast<int>(step.attackRandomList.size()))];
  StartMove(*BossTarget, attack);
  if (attack == Attacks::None) co_return;
  // MoveBusy has no flag to read for a stone throw, so a fixed second takes the place of the wait.
  if (attack == Attacks::ThrowStone) {
    co_await sd::Seconds{1};
    co_return;
  }
  // Leaves the action one frame to raise its flag; a flag read too early would look like a
  // finished move and the next step would begin at once.
  co_await sd::NextFrame{};
  co_await sd::While{[this, attack] { return BossTarget && MoveBusy(*BossTarget, attack); }};
}

void Boss1AttackOrder::StartMove(BOSS_1& boss, Attacks attack) {
  switch (attack) {
    case Attacks::None:
      return;
    case Attacks::Disappear:
      return boss.DisappearShowAction();
    case Attacks::ThrowStone:
      return boss.ThrowStoneCoAction();
    case Attacks::SpeedAttack:
      return boss.SpeedAttackCoAction();
    case Attacks::SuperAttack:
      return boss.SuperAttackCoAction();
    case Attacks::FallingObjAttack:
      return boss.FallingObjectAttackCoAction();
    // The three flying moves share one action and differ only in its two arguments, which is why
    // MoveBusy reads the same flag for all three.
    case Attacks::FlyingAttack:
      return boss.FlyingAttackCoAction(false, false);
    case Attacks::FlyingThrow:
      return boss.FlyingAttackCoAction(true, false);
    case Attacks::FlyingSpreadBullet:
      return boss.FlyingAttackCoAction(false, true);
    case Attacks::TornadoAttack:
      return boss.TORNADOAttackCoAction();
    case Attacks::Boomerang:
      return boss.BoomerangAttackCoAction();
  }
}

bool Boss1AttackOrder::MoveBusy(const BOSS_1& boss, Attacks attack) {
  switch (attack) {
    case Attacks::Disappear:
      return boss.disapearing;
    case Attacks::SpeedAttack:
      return boss.isAttackSpeed;
    case Attacks::SuperAttack:
      return boss.isSuperAttacking;
    case Attacks::FallingObjAttack:
      return boss.isFallingObjectAttack;
    case Attacks::FlyingAttack:
    case Attacks::FlyingThrow:
    case Attacks::FlyingSpreadBullet:
      return boss.isFlyingAttack;
    case Attacks::TornadoAttack:
      return boss.isTornadoAttacking;
    case Attacks::Boomerang:
      return boss.isBoomerangeAttacking;
    case Attacks::None:
    case Attacks::ThrowStone:
      break;
  }
  return false;
}

}  // namespace hazards
