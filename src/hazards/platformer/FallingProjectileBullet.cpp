// The boss's falling row.
#include "hazards/platformer/FallingProjectileBullet.h"

#include "platform/core/Reflection.h"

#include "hazards/platformer/FallingProjectileBulletBullet.h"
#include "platform/core/World.h"

namespace hazards {

// Builds a horizontal row of bullets centred on the object and drops them together after a wait.
// Init only stores settings; the count, spacing and delay must be set before Start, which uses
// them to place the copies and to queue Release by name. The bullets vector carries the copies
// from Start to Release, which sends them straight down.
void FallingProjectileBullet::Describe(sd::TypeInfo<FallingProjectileBullet>& t) {
  t.Field("bullet", &FallingProjectileBullet::bullet)
      .Field("speed", &FallingProjectileBullet::speed)
      .Field("delay", &FallingProjectileBullet::delay)
      .Field("space", &FallingProjectileBullet::space)
      .Field("numberBullet", &FallingProjectileBullet::numberBullet)
      .Method("Release", &FallingProjectileBullet::Release);
}

void FallingProjectileBullet::Init(int _numberBulet, float _delay, float _speed, float _space) {
  numberBullet = _numberBulet;
  delay = _delay;
  speed = _speed;
  space = _space;
}

void FallingProjectileBullet::Start() {
  sd::Vec3 at = transform().position();
  // Moves left by half the row's width: 4 bullets spaced 2 apart span 6, so they stand at -3, -1,
  // 1 and 3 from the centre.
  at.x -= space * static_cast<float>(numberBullet - 1) * 0.5f;
  transform().SetPosition(at);
  if (bullet)
    for (int i = 0; i < numberBullet; ++i) {
      sd::SceneObject& copy = sd::Instantiate(*bullet, at + sd::Vec3(space * i, 0, 0));
      copy.SetActive(true);
      if (auto* b = copy.GetComponent<FallingProjectileBulletBullet>()) bullets.emplace_back(b);
    }
  CallLater("Release", delay);
}

void FallingProjectileBullet::Release() {
  for (const auto& b : bullets)
    if (b) b->Action({0, -1}, speed, &gameObject());
}

}  // namespace hazards
