// Shared colour handling of the drawing UI elements.
#include "platform/ui/Graphic.h"

#include "platform/core/Reflection.h"

namespace sd {

void Graphic::Describe(TypeInfo<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace sd
