// The screen boss bar.
#include "hazards/platformer/BossHealthbar.h"

#include "platform/core/Reflection.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hazards {

// Drives the boss bar through two calls: Init sets the icon and the full health and shows the bar,
// then UpdateHealth scales the fill. Awake publishes the bar as the shared instance and hides it
// through its canvas group.
void BossHealthbar::Describe(sd::TypeInfo<BossHealthbar>& t) {
  t.Field("bossIcon", &BossHealthbar::bossIcon)
      .Field("forceGroundSprite", &BossHealthbar::forceGroundSprite);
}

void BossHealthbar::Awake() {
  Instance = this;
  Current = this;
  canvasG = GetComponent<sd::CanvasGroup>();
  if (canvasG) canvasG->alpha = 0;
}

void BossHealthbar::OnDestroy() {
  // Clears the pointer only if it still names this bar, so a newer bar stays registered when an
  // older one goes.
  if (Instance == this) Instance = nullptr;
  if (Current == this) Current = nullptr;
}

void BossHealthbar::Init(const std::shared_ptr<sd::Sprite>& icon, int _maxHealth) {
  if (bossIcon) bossIcon->sprite = icon;
  maxHealth = static_cast<float>(_maxHealth);
  UpdateHealth(_maxHealth);
  if (canvasG) canvasG->alpha = 1;
}

void BossHealthbar::UpdateHealth(int current) {
  if (!Instance) return;
  // With 30 of 120 health left the fill's x scale is 0.25; a maximum of 0 gives 0, which also
  // hides the bar.
  const float fraction = maxHealth != 0 ? static_cast<float>(current) / maxHealth : 0;
  if (forceGroundSprite) forceGroundSprite->transform().SetLocalScale({fraction, 1, 1});
  if (canvasG) canvasG->alpha = fraction > 0 ? 1.0f : 0.0f;
}

}  // namespace hazards
