// The boss's thrown stone.
#include "platformer/bosses/ChasingStone.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Moves a thrown stone each frame, either along a unit direction or toward the player's present
// position, until a hit switches it off. Init stores a direction and the radar choice, Start aims
// only if the direction is still zero and draws the speed, and Update uses all three. While
// homing, Update keeps rewriting the direction, so the stone flies on along its last heading once
// the chase ends.
constexpr float kStoneReached = 0.1f;
constexpr float kStoneBreakVolume = 0.7f;
}  // namespace

void ChasingStone::Describe(sd::TypeInfo<ChasingStone>& t) {
  t.Field("speedMin", &ChasingStone::speedMin)
      .Field("speedMax", &ChasingStone::speedMax)
      .Field("ExplosionFx", &ChasingStone::ExplosionFx)
      .Field("destroySound", &ChasingStone::destroySound)
      .Field("radarRadius", &ChasingStone::radarRadius)
      .Field("isUseRadar", &ChasingStone::isUseRadar)
      .Field("isChasingPlayer", &ChasingStone::isChasingPlayer);
}

// Without a game manager or player the result is zero, which Start takes as not yet aimed. From
// (0, 0) at a player on (3, 3) with YOffset 1, the difference (3, 4) becomes (0.6, 0.8).
sd::Vec2 ChasingStone::AimFrom(float YOffset, float XOffset) const {
  const Player* target = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (!target) return {};
  const sd::Vec3 p = target->transform().position();
  return (sd::Vec2(p.x + XOffset, p.y + YOffset) - transform().position().xy()).Normalized();
}

void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
  direction = AimFrom(YOffset, XOffset);
  isUseRadar = _isUseRadar;
}

void ChasingStone::Start() {
  if (GameManager::Instance) player = GameManager::Instance->Player;
  if (direction.x == 0 && direction.y == 0) direction = AimFrom(0, 0);
  speed = sd::Random::Range(speedMin, speedMax);
}

void ChasingStone::Update() {
  const float step = speed * sd::Time::deltaTime();
  sd::Vec3 at = transform().position();
  if (isUseRadar && isChasingPlayer && player) {
    const sd::Vec3 target = player->transform().position();
    // The target borrows the stone's own z, so the whole step is spent in the plane and the depth
    // stays put.
    at = sd::Vec3::MoveTowards(at, {target.x, target.y, at.z}, step);
    const sd::Vec2 toward = target.xy() - at.xy();
    if (toward.Length() > 0) direction = toward.Normalized();
    transform().SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) / sd::kDeg2Rad});
    // Ends the homing for good, as nothing here sets the flag again.
    if (toward.Length() < kStoneReached) isChasingPlayer = false;
  } else {
    at += sd::Vec3(direction.x, direction.y, 0) * step;
  }
  transform().SetPosition(at);
}

void ChasingStone::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  if (ExplosionFx) sd::Instantiate(*ExplosionFx, transform().position()).SetActive(true);
  if (destroySound) SoundManager::PlaySfx(destroySound, kStoneBreakVolume);
  gameObject().SetActive(false);
}

}  // namespace platformer
