// Draws one sprite at its object's position, turned by the object's z rotation and sized by
// its scale (a negative scale mirrors, like a flip).
#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sd {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;  // null draws nothing
  Color color = Color::White();    // tint and alpha
  bool flipX = false;
  bool flipY = false;

  // World rectangle the sprite covers when unrotated (for culling and tests).
  Rect worldRect() const;
  void Draw(const RenderFrame& frame) override;

  static void Describe(TypeInfo<SpriteRenderer>& t);
};

}  // namespace sd
