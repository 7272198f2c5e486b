// The small health bar floating over an enemy (made from the resource "HealthBar"): hidden until
// the enemy is hurt, then shown for a moment and faded out; removed when the health is gone.
// A hidden bar switches its frame call off, so bars of enemies nobody hurts cost nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class SpriteRenderer;
}

namespace platformer {

class HealthBarEnemyNew : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> healthBar;  // the filling part, scaled in x
  float showTime = 1;
  float hideSpeed = 0.5f;
  sd::Ref<sd::SpriteRenderer> backgroundImage, barImage;
  sd::Color backgroundImageColor, barImageColor;  // their colours at start
  sd::Ref<sd::Transform> target;
  sd::Vec3 offset;

  void Init(sd::Transform* target, sd::Vec3 offset);
  void UpdateValue(float value);
  // The fraction the bar shows.
  float value() const { return value_; }
  // The current opacity of the bar (0 hidden).
  float alpha() const { return alpha_; }

  static void Describe(sd::TypeInfo<HealthBarEnemyNew>& t);

  void Awake() override;
  void Update() override;

 private:
  void SetAlpha(float a);
  void Follow();

  float value_ = 1;
  float alpha_ = 0;
  float shownFor_ = 0;  // seconds since the last UpdateValue
};

}  // namespace platformer
