// Decides the platformer boss's next move and when: its steps play in a loop, each a random
// pause, a wait for the character in range (and the boss not striking, alive, the level being
// played), one move drawn from the step's list, and a wait for that move's end.
// Depends on: platformer BOSS_1, GameManager.
#pragma once

#include <vector>

#include "hazards/platformer/AttackOrder.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/bosses/IBossAttackOrder.h"

namespace platformer {
class BOSS_1;
}

namespace hazards {

class Boss1AttackOrder : public sd::Behaviour, public platformer::IBossAttackOrder {
 public:
  sd::Ref<platformer::BOSS_1> BossTarget;
  std::vector<AttackOrder> attackOrders;
  sd::RoutineId AttackCoWork = 0;  // the running order routine; 0 for none
  int current = 0;

  void Play() override;
  // Starts the move on the boss; the wait for its end follows in the routine.
  static void StartMove(platformer::BOSS_1& boss, Attacks attack);
  // Whether the move started by StartMove is still under way.
  static bool MoveBusy(const platformer::BOSS_1& boss, Attacks attack);

  static void Describe(sd::TypeInfo<Boss1AttackOrder>& t);

  void OnEnable() override;

 private:
  sd::Routine AttackCo();
  sd::Routine StepCo(const AttackOrder& step);
};

}  // namespace hazards
