// Base of the UI elements that draw something (Image, Text): a colour, whether touches on it count
// as touching UI, and the tint that a button or other control lays over it for its current look.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class RenderDevice;
class Texture;
struct AtlasPage;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
  RenderDevice& device;
  Rect rect;        // the element's screen rectangle (pixels, y down)
  float alpha = 1;  // product of the enclosing canvas groups' alphas
  float scale = 1;  // screen pixels per canvas unit
  // The device texture of a sprite's atlas page (null when it cannot be made).
  std::function<const Texture*(const std::shared_ptr<const AtlasPage>&)> textureOf;
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // touches on it are touches on UI

  // The colour drawn: color times the control tint times the group alpha.
  Color DrawColor(float groupAlpha) const;
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }

  virtual void Draw(const UiDrawContext& ctx) = 0;

  static void Describe(TypeInfo<Graphic>& t);

 private:
  Color tint_ = Color::White();
};

}  // namespace sd
