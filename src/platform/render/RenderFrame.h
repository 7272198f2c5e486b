// What a renderer sees while it draws: the device, the camera's view of the world in screen
// pixels, and the texture cache of the render system.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace sd {

class RenderSystem;
struct AtlasPage;

class RenderFrame {
 public:
  RenderFrame(RenderDevice& device, RenderSystem& system, Rect viewport, Rect world)
      : device_(device),
        system_(system),
        viewport_(viewport),
        world_(world),
        pixelsPerUnit_(world.height > 0 ? viewport.height / world.height : 1) {}

  RenderDevice& device() const { return device_; }
  RenderSystem& system() const { return system_; }
  Rect viewport() const { return viewport_; }  // screen pixels
  Rect world() const { return world_; }        // visible world rectangle, y up
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  Vec2 ToScreen(Vec2 world) const {
    return {viewport_.x + (world.x - world_.x) * pixelsPerUnit_,
            viewport_.y + viewport_.height - (world.y - world_.y) * pixelsPerUnit_};
  }
  // Whether a screen rectangle touches the viewport.
  bool OnScreen(Rect r) const {
    return r.x < viewport_.x + viewport_.width && r.x + r.width > viewport_.x &&
           r.y < viewport_.y + viewport_.height && r.y + r.height > viewport_.y;
  }
  // The device texture of an atlas page (made on first use); null if it cannot be made.
  const Texture* TextureOf(const std::shared_ptr<const AtlasPage>& page) const;

 private:
  RenderDevice& device_;
  RenderSystem& system_;
  Rect viewport_;
  Rect world_;
  float pixelsPerUnit_;
};

}  // namespace sd
