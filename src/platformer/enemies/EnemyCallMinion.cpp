// Enemy minion call.
#include "platformer/enemies/EnemyCallMinion.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace platformer {

namespace {
// Places copies of a minion template on the ground ahead of the caller, with a random pause
// between calls. CanCallMinion is the question to ask first, since CallMinion itself checks
// neither the count nor the pause. CallMinion starts CallRoutine, which repeats TryPlaceMinion
// until ground is found and then draws the next pause. isSpawning ties them together and stays
// true through the retries.
constexpr float kGroundProbeRise = 1;     // the probe starts this far above the caller
// Measured from the raised start: a caller at y 5 probes from 6 down to -4, which is 9 below
// itself.
constexpr float kGroundProbeLength = 10;  // and looks this far down
constexpr float kStandAboveGround = 0.1f;
constexpr float kRetryDelay = 0.1f;
}  // namespace

void EnemyCallMinion::Describe(sd::TypeInfo<EnemyCallMinion>& t) {
  t.Field("minion", &EnemyCallMinion::minion)
      .Field("layerAsGround", &EnemyCallMinion::layerAsGround)
      .Field("delayCallMin", &EnemyCallMinion::delayCallMin, sd::FieldRange::NonNegative)
      .Field("delayCallMax", &EnemyCallMinion::delayCallMax, sd::FieldRange::NonNegative)
      .Field("distanceMin", &EnemyCallMinion::distanceMin)
      .Field("distanceMax", &EnemyCallMinion::distanceMax)
      .Field("numberMinionMax", &EnemyCallMinion::numberMinionMax, sd::FieldRange::NonNegative)
      .Method("CallMinion", &EnemyCallMinion::CallMinion);
}

void EnemyCallMinion::Start() {
  delaySpawn = sd::Random::Range(delayCallMin, delayCallMax);
  listEnemy.clear();
}

// Minions that exist but are switched off stay in the list without counting towards the limit.
int EnemyCallMinion::numberEnemyLive() const {
  return static_cast<int>(std::count_if(listEnemy.begin(), listEnemy.end(),
                                        [](const auto& m) { return m && m->activeInHierarchy(); }));
}

bool EnemyCallMinion::CanCallMinion() const {
  return !isSpawning && numberEnemyLive() < numberMinionMax &&
         sd::Time::time() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
  if (isSpawning) return;  // one call at a time: a second event while retrying adds nothing
  StartRoutine(CallRoutine(isFacingRight));
}

sd::Routine EnemyCallMinion::CallRoutine(bool isFacingRight) {
  isSpawning = true;
  while (!TryPlaceMinion(isFacingRight)) co_await sd::Seconds{kRetryDelay};
  isSpawning = false;
  // The pause runs from the placing, not from the request: asked at 10 s, placed at 10.3 s with a
  // pause of 4, the next call is due at 14.3 s.
  lastCallTime = sd::Time::time();
  delaySpawn = sd::Random::Range(delayCallMin, delayCallMax);
}

bool EnemyCallMinion::TryPlaceMinion(bool isFacingRight) {
  const sd::Vec3 caller = transform().position();
  const float side = isFacingRight ? 1.0f : -1.0f;
  const float nearX = caller.x + side * distanceMin, farX = caller.x + side * distanceMax;
  // Facing left puts farX below nearX, so the bounds are sorted: at x 10 with distances 1 and 3
  // the range is 7 to 9.
  const float x = sd::Random::Range(std::min(nearX, farX), std::max(nearX, farX));
  const sd::RaycastHit ground = sd::Physics::Raycast({x, caller.y + kGroundProbeRise}, {0, -1},
                                                     kGroundProbeLength, layerAsGround);
  if (!ground) return false;
  // Reported as placed although nothing is made; false would keep CallRoutine retrying for good.
  if (!minion) return true;
  // Minions that are gone leave the list, so a long fight does not grow it.
  std::erase_if(listEnemy, [](const auto& m) { return !m; });
  sd::SceneObject& called =
      sd::Instantiate(*minion, {ground.point.x, ground.point.y + kStandAboveGround, caller.z});
  called.SetActive(true);  // templates kept in a level wait switched off
  listEnemy.push_back(&called);
  return true;
}

}  // namespace platformer
