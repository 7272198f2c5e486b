// Health bar.
#include "platformer/HealthBar.h"

#include "platform/core/Reflection.h"

#include "platform/core/World.h"
#include "platformer/Player.h"

namespace platformer {

// Looks the character up once in Start, then rescales the foreground from its health each frame;
// nothing is drawn differently while a reference is missing.
void HealthBar::Describe(sd::TypeInfo<HealthBar>& t) {
  t.Field("forceGroundSprite", &HealthBar::forceGroundSprite);
}

void HealthBar::Start() {
  player = sd::FindObjectOfType<platformer::Player>();
}

void HealthBar::Update() {
  if (!player || !forceGroundSprite || player->maxHealth <= 0) return;
  // Both sides are cast because integer division would turn 30 of 100 into 0 instead of 0.3.
  const float fraction = static_cast<float>(player->Health) / static_cast<float>(player->maxHealth);
  forceGroundSprite->SetLocalScale({fraction, 1, 1});
}

}  // namespace platformer
