// Colour fades over a time, as timed routines: the behaviour that starts one owns it, so
// stopping that behaviour's routines (or deactivating its object) stops the fade where it is.
//
//   StartRoutine(ColorFade::To(ColorFade::Of(*sprite), Color{1, 1, 1, 0}, 0.5f));
#pragma once

#include "platform/core/Routine.h"
#include "platform/fx/ColorTarget.h"

namespace sd {

class SpriteRenderer;
class TileMap;
class CanvasGroup;

enum class FadeTime { Scaled, Unscaled };

class ColorFade {
 public:
  // From the target's colour when the fade starts to `to`, over `seconds`.
  static Routine To(ColorTarget target, Color to, float seconds, FadeTime time = FadeTime::Scaled);
  // From `from` (set at once) to `to`, over `seconds`. 0 seconds or less sets `to` at once.
  static Routine FromTo(ColorTarget target, Color from, Color to, float seconds,
                        FadeTime time = FadeTime::Scaled);

  // The colour of a sprite renderer as a fade target.
  static ColorTarget Of(SpriteRenderer& sprite);
  // The colour of a tile map as a fade target.
  static ColorTarget Of(TileMap& tiles);
  // A canvas group's opacity as a fade target (only the alpha channel is used).
  static ColorTarget Of(CanvasGroup& group);

  // Shorthands: a sprite's or tile map's colour, a canvas group's opacity, from where they are.
  static Routine Sprite(SpriteRenderer& sprite, Color to, float seconds,
                        FadeTime time = FadeTime::Scaled);
  static Routine Tiles(TileMap& tiles, Color to, float seconds, FadeTime time = FadeTime::Scaled);
  static Routine Alpha(CanvasGroup& group, float to, float seconds,
                       FadeTime time = FadeTime::Scaled);
};

}  // namespace sd
