// Dart thrower.
#include "platformer/RangeAttack.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/DefaultValue.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/Player.h"
#include "platformer/Projectile.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Turns a fire request into pooled darts in two stages. Fire checks stock and fire rate and pays
// for the throw at once; Throw, run directly or after fireDelay, places and launches the darts.
// Normal and power throws share nextFire, so either kind holds back the other, but they draw on
// separate stocks.
constexpr float kFanStep = 0.1f;
}  // namespace

void RangeAttack::Describe(sd::TypeInfo<RangeAttack>& t) {
  t.Field("FirePoint", &RangeAttack::FirePoint)
      .Field("standToFire", &RangeAttack::standToFire)
      .Field("standTime", &RangeAttack::standTime)
      .Field("fireDelay", &RangeAttack::fireDelay)
      .Field("fireRate", &RangeAttack::fireRate)
      .Field("inverseDirection", &RangeAttack::inverseDirection)
      .Field("bulletSpeed", &RangeAttack::bulletSpeed)
      .Field("normalSpeadBullet", &RangeAttack::normalSpeadBullet)
      .Field("Projectile", &RangeAttack::Projectile)
      .Field("normalDamage", &RangeAttack::normalDamage)
      .Field("useTrack", &RangeAttack::useTrack)
      .Field("speadBullet", &RangeAttack::speadBullet)
      .Field("ProjectilePower", &RangeAttack::ProjectilePower)
      .Field("powerDamage", &RangeAttack::powerDamage)
      .Field("soundAttack", &RangeAttack::soundAttack);
}

// Reads the upgrade once and drops any fraction; Throw adds the result to the damage of both dart
// kinds.
void RangeAttack::Start() {
  extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("dart"));
}

bool RangeAttack::UnlimitedDarts() {
  // Without a DefaultValue instance the stock counts as limited.
  return DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax;
}

bool RangeAttack::Fire(bool power) {
  const float now = sd::Time::time();
  if (power) {
    // The comparison includes equality, so even with fireRate 0 a second call at the same time
    // value is refused.
    if (GlobalValue::powerBullet() <= 0 || now <= nextFire) return false;
    nextFire = now + fireRate;
    GlobalValue::powerBullet(GlobalValue::powerBullet() - 1);
  } else {
    const bool unlimited = UnlimitedDarts();
    const bool hudShown = !(GameManager::Instance && GameManager::Instance->hideGUI);
    // An empty stock blocks the throw only while the display is shown; a missing GameManager
    // counts as shown.
    if (!unlimited && GlobalValue::Bullets() <= 0 && hudShown) return false;
    if (now <= nextFire) return false;
    nextFire = now + fireRate;
    if (!unlimited) GlobalValue::Bullets(GlobalValue::Bullets() - 1);
  }
  if (fireDelay > 0)
    StartRoutine(DelayedThrow(power));
  else
    Throw(power);
  return true;
}

sd::Routine RangeAttack::DelayedThrow(bool power) {
  // Facing, wall sliding and fire point are read after the wait, so the throw follows the
  // character's state at that moment.
  co_await sd::Seconds{fireDelay};
  Throw(power);
}

void RangeAttack::Throw(bool power) {
  const auto* thrower = GetComponent<Player>();
  const bool sliding = thrower && thrower->wallSliding;
  sd::Vec2 direction{transform().localScale().x > 0 ? 1.0f : -1.0f, 0};
  // One flip covers both conditions: inverseDirection during a wall slide does not turn the dart
  // back again.
  if (inverseDirection || sliding) direction.x = -direction.x;
  sd::Vec3 position = FirePoint ? FirePoint->position() : transform().position();
  // On a wall the dart starts at the body's own x and keeps only the height of the fire point.
  if (sliding) position.x = transform().position().x;
  const sd::Ref<sd::SceneObject>& dartTemplate = power ? ProjectilePower : Projectile;
  if (!dartTemplate) return;
  const int count = power ? speadBullet : normalSpeadBullet;
  for (int i = 0; i < count; ++i) {
    // The offsets add up on the same direction, alternating in sign: five darts get y of 0, 0.1,
    // -0.1, 0.2 and -0.2.
    direction.y += static_cast<float>(i) * kFanStep * (i % 2 == 1 ? 1.0f : -1.0f);
    sd::SceneObject& dart = sd::ObjectPool::GetNextObject(*dartTemplate, false);
    // Position and flight data are set before SetActive, so the dart is enabled at its new place
    // and its sweep starts there.
    dart.transform().SetPosition(position);
    if (auto* projectile = dart.GetComponent<platformer::Projectile>())
      projectile->Initialize(&gameObject(), direction, {0, 0}, power, power && useTrack,
                             (power ? powerDamage : normalDamage) + extraDamage, bulletSpeed);
    dart.SetActive(true);
  }
  // Played once per throw, however many darts the fan holds.
  SoundManager::PlaySfx(soundAttack);
}

}  // namespace platformer
