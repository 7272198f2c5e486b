// Colour fades: a linear blend stepped once per frame, ending exactly on the final colour.
#include "platform/fx/ColorFade.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMap.h"
#include "platform/ui/CanvasGroup.h"

namespace sd {

// Drives a colour through a ColorTarget's getter and setter, one step per frame. To reads the
// starting colour when the routine first runs and leaves the stepping to FromTo, while the Of
// overloads adapt each kind of object. A target that is gone ends the fade without an error.
Routine ColorFade::To(ColorTarget target, Color to, float seconds, FadeTime time) {
  if (!target.alive()) co_return;
  Color from = target.get();
  co_await FromTo(std::move(target), from, to, seconds, time);
}

Routine ColorFade::FromTo(ColorTarget target, Color from, Color to, float seconds, FadeTime time) {
  if (!target.alive()) co_return;
  // An infinite time would keep the loop below running without ever moving the colour.
  if (!std::isfinite(seconds)) {
    Log::Warning("FX: colour fade time is not a number; the colour is set at once");
    seconds = 0;
  }
  target.set(from);
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame{};
    // The target may have been destroyed while the routine was waiting.
    if (!target.alive()) co_return;
    elapsed += time == FadeTime::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
    // 0.1 s into a 0.5 s fade gives 0.2 of the way; the clamp stops a long last frame from
    // overshooting.
    target.set(Color::Lerp(from, to, mathf::Clamp01(elapsed / seconds)));
  }
  target.set(to);
}

ColorTarget ColorFade::Of(SpriteRenderer& sprite) {
  // The closures hold a Ref, not the plain reference, so they can tell when the sprite is gone.
  Ref<SpriteRenderer> ref(&sprite);
  return {[ref] { return ref ? ref->color : Color::Clear(); },
          [ref](Color c) {
            if (ref) ref->color = c;
          },
          ref, true};
}

ColorTarget ColorFade::Of(TileMap& tiles) {
  Ref<TileMap> ref(&tiles);
  return {[ref] { return ref ? ref->color : Color::Clear(); },
          [ref](Color c) {
            if (ref) ref->color = c;
          },
          ref, true};
}

ColorTarget ColorFade::Of(CanvasGroup& group) {
  Ref<CanvasGroup> ref(&group);
  return {[ref] {
            // Red, green and blue are fillers; the setter uses only alpha.
            return Color{1, 1, 1, ref ? ref->alpha : 0};
          },
          [ref](Color c) {
            if (ref) ref->alpha = c.a;
          },
          ref, true};
}

// Not a coroutine itself: Of wraps the reference during the call, so no suspended routine holds a
// bare one.
Routine ColorFade::Sprite(SpriteRenderer& sprite, Color to, float seconds, FadeTime time) {
  return To(Of(sprite), to, seconds, time);
}

Routine ColorFade::Tiles(TileMap& tiles, Color to, float seconds, FadeTime time) {
  return To(Of(tiles), to, seconds, time);
}

Routine ColorFade::Alpha(CanvasGroup& group, float to, float seconds, FadeTime time) {
  return To(Of(group), Color{1, 1, 1, to}, seconds, time);
}

}  // namespace sd
