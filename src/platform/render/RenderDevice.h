// What drawing code (sprites, tile maps, particles, UI) needs of the renderer, in screen pixels.
// The SDL implementation sits behind it; headless runs draw into an off-screen software surface
// through the same interface, so screenshots show what a window would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sd {

// A texture owned by the device. Game code holds it through Sprite/atlas assets.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

struct DrawQuad {
  const Texture* texture = nullptr;  // null: a plain coloured rectangle
  Rect source;                       // texels of the texture (ignored without texture)
  Rect dest;                         // screen pixels, y down, before rotation
  Vec2 pivot;                        // rotation centre in dest pixels, from dest's top-left
  float angleDegrees = 0;            // clockwise on screen
  bool flipX = false, flipY = false;
  Color color = Color::White();  // tint and alpha
  bool opaque = false;           // the source texels have no transparency
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // RGBA8 pixels, rows top to bottom.
  virtual std::unique_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  // A texture read from a PNG file; null with a sentence in error when it cannot be read.
  virtual std::unique_ptr<Texture> LoadTexture(const std::string& pngPath, std::string& error) = 0;
  // Fills the frame; a device may skip it when the next copy is opaque and covers the frame.
  virtual void Clear(Color color) = 0;
  virtual void Draw(const DrawQuad& quad) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, float width, Color color) = 0;
  // Limits drawing to a screen rectangle; an empty rect (width 0) removes the limit.
  virtual void SetClip(Rect clip) = 0;
  // Reads back the current frame as RGBA8 (for screenshots and tests).
  virtual bool ReadPixels(std::string& rgbaOut, int& width, int& height) = 0;
  virtual void Present() = 0;

  // Whether every drawn pixel costs CPU time (a software renderer): the render system may then
  // draw the world smaller and stretch it once.
  virtual bool drawsPixelsOnCpu() const { return false; }
  // Draws what follows into an off-screen layer of width x height pixels (the output size reads
  // as the layer's) until EndLayer stretches it over the whole output. False when the device
  // cannot; drawing then goes on to the output.
  virtual bool BeginLayer(int /*width*/, int /*height*/) { return false; }
  virtual void EndLayer() {}
};

}  // namespace sd
