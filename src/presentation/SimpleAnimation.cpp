// Sprite flip-book.
#include "presentation/SimpleAnimation.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"

namespace presentation {

// Cycles a sprite renderer through a sprite list: Start launches the Flip routine, which calls
// ShowNext and then waits ratePerSprite seconds, over and over.
void SimpleAnimation::Describe(sd::TypeInfo<SimpleAnimation>& t) {
  t.Field("ownerSpriteRenderer", &SimpleAnimation::ownerSpriteRenderer)
      .Field("ratePerSprite", &SimpleAnimation::ratePerSprite)
      .Field("spriters", &SimpleAnimation::spriters);
}

void SimpleAnimation::Start() {
  // ShowNext divides by the list size, so an empty list must not start the routine.
  if (ownerSpriteRenderer && !spriters.empty()) StartRoutine(Flip());
}

sd::Routine SimpleAnimation::Flip() {
  co_await sd::Seconds{sd::Random::Range(0.0f, 0.1f)};
  while (true) {
    ShowNext();
    co_await sd::Seconds{ratePerSprite};
  }
}

void SimpleAnimation::ShowNext() {
  if (!ownerSpriteRenderer) return;
  if (currentPos < 0 || currentPos >= static_cast<int>(spriters.size())) currentPos = 0;
  ownerSpriteRenderer->sprite = spriters[static_cast<size_t>(currentPos)];
  // With three sprites the index runs 0, 1, 2, 0.
  currentPos = (currentPos + 1) % static_cast<int>(spriters.size());
}

}  // namespace presentation
