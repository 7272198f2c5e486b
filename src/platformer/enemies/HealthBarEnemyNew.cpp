// Enemy health bar.
#include "platformer/enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace platformer {

// Keeps a health bar over its target, showing it on each health change and fading it out
// afterwards. UpdateValue restarts the timer and switches the frame call on; Update follows the
// target, works out the opacity and switches itself off once the bar is invisible.
void HealthBarEnemyNew::Describe(sd::TypeInfo<HealthBarEnemyNew>& t) {
  t.Field("healthBar", &HealthBarEnemyNew::healthBar)
      .Field("showTime", &HealthBarEnemyNew::showTime)
      .Field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
      .Field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
      .Field("barImage", &HealthBarEnemyNew::barImage)
      .Field("offset", &HealthBarEnemyNew::offset);
}

void HealthBarEnemyNew::Awake() {
  // The colours must be saved before SetAlpha, which rebuilds the images' colours from them.
  if (backgroundImage) backgroundImageColor = backgroundImage->color;
  if (barImage) barImageColor = barImage->color;
  SetAlpha(0);
  SetEnabled(false);
}

void HealthBarEnemyNew::Init(sd::Transform* newTarget, sd::Vec3 newOffset) {
  target = newTarget;
  offset = newOffset;
  Follow();
}

void HealthBarEnemyNew::UpdateValue(float value) {
  value_ = value;
  if (healthBar) {
    sd::Vec3 scale = healthBar->localScale();
    // Overkill is cut to an empty bar, as a negative scale would mirror it.
    scale.x = std::max(value, 0.0f);
    healthBar->SetLocalScale(scale);
  }
  if (value <= 0) {
    sd::Destroy(&gameObject());
    return;
  }
  shownFor_ = 0;
  SetAlpha(1);
  // The bar has not followed its target while switched off, so it is moved before it shows again.
  Follow();
  SetEnabled(true);
}

void HealthBarEnemyNew::Update() {
  Follow();
  shownFor_ += sd::Time::deltaTime();
  const float fading = shownFor_ - showTime;
  if (fading <= 0) return;
  // hideSpeed is a duration in seconds, not a speed. With showTime 1 and hideSpeed 0.5, the
  // opacity is 0.5 at 1.25 s and 0 at 1.5 s. Zero hides the bar at once and avoids the division.
  SetAlpha(hideSpeed > 0 ? 1 - fading / hideSpeed : 0);
  if (alpha_ <= 0) SetEnabled(false);
}

void HealthBarEnemyNew::Follow() {
  if (target) transform().SetPosition(target->position() + offset);
}

void HealthBarEnemyNew::SetAlpha(float a) {
  alpha_ = std::clamp(a, 0.0f, 1.0f);
  if (backgroundImage) {
    backgroundImage->color = backgroundImageColor;
    // Scales the saved alpha rather than the current one, so repeated calls do not compound and a
    // half-transparent background returns to half.
    backgroundImage->color.a = backgroundImageColor.a * alpha_;
  }
  if (barImage) {
    barImage->color = barImageColor;
    barImage->color.a = barImageColor.a * alpha_;
  }
}

}  // namespace platformer
