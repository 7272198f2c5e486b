// The three scroll stars of the level's head-up display: each shows lit once the display knows
// its scroll collected (Menu_GUI's flags, set by the scroll or by the level start for scrolls of
// earlier plays), and pops briefly when a scroll is taken during play (not for the scrolls of
// earlier plays, which light as the level starts).
// Depends on: platform ui, platformer Menu_GUI.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platformer/IListener.h"

namespace platformer {

class HudScrollStars : public sd::Behaviour, public IListener {
 public:
  sd::Ref<sd::Image> star1, star2, star3;
  std::shared_ptr<sd::Sprite> emptySprite, fullSprite;
  float popScale = 1.4f;     // size when a star lights
  float popSeconds = 0.35f;  // time back to normal size

  static void Describe(sd::TypeInfo<HudScrollStars>& t);

  void Update() override;
  void IPlay() override;

 private:
  bool lit_[3] = {false, false, false};
  float pop_[3] = {0, 0, 0};
  int64_t quietUntilFrame_ = 0;  // stars lit up to this frame (the level start) do not pop
};

}  // namespace platformer
