// A quad covered by a repeating texture whose offset can scroll: the backdrops that move with
// the runner. Background code changes `offset` every frame (1 = one whole texture) and may
// swap `texture` for another look.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sd {

class TextureScroller : public Renderer {
 public:
  std::shared_ptr<Sprite> texture;
  Vec2 size;          // world units of the quad; zero: the texture's own size
  Vec2 tiling{1, 1};  // texture repeats across the quad
  Vec2 offset;        // texture units; growing x moves the picture left
  Color color = Color::White();

  void SetTexture(std::shared_ptr<Sprite> sprite) { texture = std::move(sprite); }
  // World rectangle of the quad (centred on the object, scaled by it).
  Rect worldRect() const;
  void Draw(const RenderFrame& frame) override;

  static void Describe(TypeInfo<TextureScroller>& t);
};

}  // namespace sd
