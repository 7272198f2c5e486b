// An in-memory drawing target for UI tests: rasterises quads (plain or textured, nearest texel,
// "over" blending, clip rectangle) into an RGBA buffer and records every draw call.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/RenderDevice.h"

namespace sd::uitest {

// Draws quads into a memory buffer that tests can read back pixel by pixel. Draw records the quad,
// then for each pixel whose centre is inside both quad and clip takes a colour from Source, and
// Blend lays it over the buffer through Store. Textures copy their bytes when created, and Source
// samples them through texel. The buffer starts transparent and keeps its content between frames
// until Clear or further drawing changes it.
class TestTexture : public Texture {
 public:
  TestTexture(int w, int h, const uint8_t* rgba)
      : w_(w), h_(h), rgba_(rgba, rgba + size_t(w) * h * 4) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  const uint8_t* texel(int x, int y) const {
    // Coordinates outside the image take the nearest edge texel, so sampling at the border cannot
    // index past the data.
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return &rgba_[(size_t(y) * w_ + x) * 4];
  }

 private:
  int w_, h_;
  std::vector<uint8_t> rgba_;
};

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

class TestRenderDevice : public RenderDevice {
 public:
  TestRenderDevice(int w, int h) : w_(w), h_(h), buffer_(size_t(w) * h * 4, 0) {}

  int outputWidth() const override { return w_; }
  int outputHeight() const override { return h_; }
  std::unique_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override {
    ++texturesCreated;
    return std::make_unique<TestTexture>(width, height, rgba);
  }
  std::unique_ptr<Texture> LoadTexture(const std::string& pngPath, std::string& error) override {
    PixelImage img;
    if (!PixelImage::LoadPng(pngPath, img, error)) return nullptr;
    // Going through CreateTexture means that loaded files count in texturesCreated too.
    return CreateTexture(img.width, img.height, img.rgba.data());
  }
  void Clear(Color c) override {
    for (int i = 0; i < w_ * h_; ++i) Store(i, c);
  }
  void Draw(const DrawQuad& q) override {
    // Recorded before any clipping, so draws also holds quads that leave no pixel.
    draws.push_back(q);
    // Rounding outwards visits partly covered pixels, and the centre test then decides: x 1.6 with
    // width 2 visits pixels 1 to 3 but fills only 2 and 3. The limits keep Blend inside the
    // buffer.
    int x0 = std::max(0, int(std::floor(q.dest.x))),
        x1 = std::min(w_, int(std::ceil(q.dest.x + q.dest.width)));
    int y0 = std::max(0, int(std::floor(q.dest.y))),
        y1 = std::min(h_, int(std::ceil(q.dest.y + q.dest.height)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float cx = x + 0.5f, cy = y + 0.5f;
        if (!q.dest.Contains({cx, cy}) || !InClip(cx, cy)) continue;
        Blend(x, y, Source(q, cx, cy));
      }
  }
  void DrawLine(Vec2, Vec2, float, Color) override {}
  void SetClip(Rect clip) override { clip_ = clip; }
  bool ReadPixels(std::string& out, int& width, int& height) override {
    out.assign(buffer_.begin(), buffer_.end());
    width = w_;
    height = h_;
    return true;
  }
  void Present() override {}

  // x and y must lie within the output size, as they go straight into the index.
  Pixel At(int x, int y) const {
    const uint8_t* p = &buffer_[(size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in a rectangle whose alpha is above zero.
  int CountCovered(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).a > 0 ? 1 : 0;
    return n;
  }

  std::vector<DrawQuad> draws;
  int texturesCreated = 0;

 private:
  bool InClip(float x, float y) const {
    // A clip without width means no clipping. The right and bottom edges are exclusive.
    return clip_.width <= 0 || (x >= clip_.x && x < clip_.x + clip_.width && y >= clip_.y &&
                                y < clip_.y + clip_.height);
  }
  static Color Source(const DrawQuad& q, float cx, float cy) {
    Color c = q.color;
    auto* t = dynamic_cast<const TestTexture*>(q.texture);
    // A quad without a texture is filled with its plain colour.
    if (!t) return c;
    float u = q.source.x + (cx - q.dest.x) / q.dest.width * q.source.width;
    float v = q.source.y + (cy - q.dest.y) / q.dest.height * q.source.height;
    const uint8_t* tx = t->texel(int(std::floor(u)), int(std::floor(v)));
    return {c.r * tx[0] / 255.0f, c.g * tx[1] / 255.0f, c.b * tx[2] / 255.0f, c.a * tx[3] / 255.0f};
  }
  void Blend(int x, int y, Color s) {
    uint8_t* d = &buffer_[(size_t(y) * w_ + x) * 4];
    // Colours are stored without alpha multiplied in, so the mix is divided by the resulting
    // alpha. Half-transparent red over opaque black gives alpha 1 and red 128; over an empty pixel
    // it gives alpha 128 and red stays 255. The oa test avoids dividing zero by zero when both are
    // transparent.
    float da = d[3] / 255.0f, oa = s.a + da * (1 - s.a);
    auto mix = [&](uint8_t dc, float sc) {
      return oa > 0 ? (sc * s.a + dc / 255.0f * da * (1 - s.a)) / oa : 0.0f;
    };
    Store((y * w_ + x), {mix(d[0], s.r), mix(d[1], s.g), mix(d[2], s.b), oa});
  }
  void Store(int i, Color c) {
    // Clamping comes first because a value above 1 would wrap round in the byte.
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    uint8_t* d = &buffer_[size_t(i) * 4];
    d[0] = b(c.r), d[1] = b(c.g), d[2] = b(c.b), d[3] = b(c.a);
  }

  int w_, h_;
  std::vector<uint8_t> buffer_;
  Rect clip_;
};

}  // namespace sd::uitest
