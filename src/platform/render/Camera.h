// The main camera: an orthographic view of the world. Its object's position is the view centre;
// orthographicSize is half the view height in world units. The logical view is extended or
// letterboxed to the screen's aspect without distortion.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // world units, half the view height
  Color backgroundColor{0.45f, 0.75f, 0.95f, 1};
  int depth = 0;
  // The narrowest view (width / height) before bars come above and below: 4:3 keeps a portrait
  // screen to a landscape band; a scene made for portrait play too sets less (0.42 takes 9:21).
  float minAspect = 4.0f / 3.0f;

  // The camera tagged "MainCamera" that is active (or any active camera), or null.
  static Camera* main();

  float aspect() const;                              // width / height of the viewport
  Vec2 ScreenToWorldPoint(Vec2 screenPixels) const;  // screen: pixels, y down from top-left
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;  // 0..1, y up
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  Rect worldBounds() const;  // the visible world rectangle

  static void Describe(TypeInfo<Camera>& t);
};

}  // namespace sd
