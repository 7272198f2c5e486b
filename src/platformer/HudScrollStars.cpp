// Scroll stars of the head-up display.
#include "platformer/HudScrollStars.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platformer/Menu_GUI.h"

namespace platformer {

// Polls the display's three collected flags each frame and compares them with lit_ to notice a
// star that has just lit. That change starts a countdown in pop_, which sets the star's scale.
// IPlay marks a short quiet window in which stars light without the countdown.
void HudScrollStars::Describe(sd::TypeInfo<HudScrollStars>& t) {
  t.Field("star1", &HudScrollStars::star1)
      .Field("star2", &HudScrollStars::star2)
      .Field("star3", &HudScrollStars::star3)
      .Field("emptySprite", &HudScrollStars::emptySprite)
      .Field("fullSprite", &HudScrollStars::fullSprite)
      .Field("popScale", &HudScrollStars::popScale)
      .Field("popSeconds", &HudScrollStars::popSeconds);
}

void HudScrollStars::IPlay() {
  // Scrolls of earlier plays light in the frame the level starts (or the next).
  quietUntilFrame_ = sd::Time::frameCount() + 1;
}

void HudScrollStars::Update() {
  const Menu_GUI* hud = Menu_GUI::Instance;
  const bool collected[3] = {hud && hud->isScroll1Collected, hud && hud->isScroll2Colltected,
                             hud && hud->isScroll3Collected};
  sd::Image* stars[3] = {star1.get(), star2.get(), star3.get()};
  // Unscaled time lets a pop finish even when game time is slowed or stopped.
  const float dt = sd::Time::unscaledDeltaTime();
  for (int i = 0; i < 3; ++i) {
    if (!stars[i]) continue;
    // Only the change from unlit to lit sets the countdown, so lit_ must be updated after this
    // test.
    if (collected[i] && !lit_[i])
      pop_[i] = sd::Time::frameCount() > quietUntilFrame_ ? popSeconds : 0;
    lit_[i] = collected[i];
    stars[i]->sprite = lit_[i] ? fullSprite : emptySprite;
    pop_[i] = pop_[i] > dt ? pop_[i] - dt : 0;
    const float k = popSeconds > 0 ? pop_[i] / popSeconds : 0;
    // With popScale 1.4, a countdown half gone gives 1 + 0.4 * 0.5 = 1.2, and at 0 the scale is
    // exactly 1.
    const float scale = 1 + (popScale - 1) * k;
    stars[i]->transform().SetLocalScale({scale, scale, 1});
  }
}

}  // namespace platformer
