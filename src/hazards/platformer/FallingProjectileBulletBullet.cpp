// One bullet of the boss's falling row.
#include "hazards/platformer/FallingProjectileBulletBullet.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace hazards {

// Runs a bullet through two states told apart by allowMoving: hanging, when movement, contacts and
// damage do nothing, and flying, which Action begins. Action stores the owner, speed and heading;
// Update then moves the bullet along its rotation until a contact on a target layer or a hit ends
// it in Burst. Start clears allowMoving, so Action has to come after it.
void FallingProjectileBulletBullet::Describe(sd::TypeInfo<FallingProjectileBulletBullet>& t) {
  t.Field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
      .Field("speed", &FallingProjectileBulletBullet::speed)
      .Field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
      .Field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
      .Field("damageToGive", &FallingProjectileBulletBullet::damageToGive);
}

void FallingProjectileBulletBullet::Start() {
  allowMoving = false;
}

void FallingProjectileBulletBullet::Action(sd::Vec2 _direction, float _speed,
                                           sd::SceneObject* owner) {
  Owner = owner;
  speed = _speed;
  direction = _direction;
  allowMoving = true;
  // Dividing by kDeg2Rad turns the radians of atan2 into degrees: a direction of (0, -1) gives
  // -90.
  transform().SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) / sd::kDeg2Rad});
}

void FallingProjectileBulletBullet::Update() {
  if (!allowMoving) return;
  const float angle = transform().eulerAngles().z * sd::kDeg2Rad;
  const sd::Vec3 right{std::cos(angle), std::sin(angle), 0};
  // Flight follows the z rotation, not the direction field, so turning the object bends its
  // course. At -90 degrees and speed 30, a frame of 0.1 s moves it 3 units down.
  transform().SetPosition(transform().position() + right * (speed * sd::Time::deltaTime()));
}

void FallingProjectileBulletBullet::OnTriggerEnter(sd::Collider& other) {
  if (!allowMoving || !targetLayer.Contains(other.gameObject().layer)) return;
  // Bullets of one row share the owner handed to Action, which keeps neighbours from bursting each
  // other.
  if (auto* sibling = other.gameObject().GetComponent<FallingProjectileBulletBullet>();
      sibling && sibling->Owner.get() == Owner.get())
    return;
  if (soundExplosion) platformer::SoundManager::PlaySfx(soundExplosion);
  if (auto* target = other.gameObject().GetComponent<platformer::ICanTakeDamage>()) {
    auto* game = platformer::GameManager::Instance;
    // The damage is credited to the player, not to Owner, or to nobody when there is no player.
    sd::SceneObject* player = game && game->Player ? &game->Player->gameObject() : nullptr;
    target->TakeDamage(damageToGive, {}, player, {});
  }
  Burst();
}

void FallingProjectileBulletBullet::TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) {
  if (allowMoving) Burst();
}

void FallingProjectileBulletBullet::Burst() {
  if (ExplosionFX) sd::Instantiate(*ExplosionFX, transform().position()).SetActive(true);
  sd::Destroy(&gameObject());
}

}  // namespace hazards
