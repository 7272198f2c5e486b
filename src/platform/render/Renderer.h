// Base of everything drawn in the world (sprites, lines, particles, tile maps, scrolling
// quads): its sorting layer and order, and its membership in the render system while it is
// active and enabled.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/RenderFrame.h"

namespace sd {

class Renderer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;  // within the layer, higher draws later (in front)

  int sortingLayerIndex() const;
  // Depth for the last tie-break: larger z is farther from the camera and draws first.
  float depth() const;
  virtual void Draw(const RenderFrame& frame) = 0;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<Renderer>& t);

 private:
  friend class RenderSystem;
  mutable int layerIndex_ = 0;
  mutable unsigned layerVersion_ = 0;
  mutable std::string layerName_;  // the name layerIndex_ was found for
  int slot_ = -1;                  // place in the render system's list
  uint64_t sequence_ = 0;          // registration order, keeps equal keys stable
};

}  // namespace sd
