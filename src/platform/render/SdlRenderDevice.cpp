// Drawing through SDL_Renderer. Unrotated, unflipped quads take the plain copy path: in the
// software renderer a rotated or flipped copy goes through an intermediate surface and costs
// about twice as much, so only what turns pays for it.
#include "platform/render/SdlRenderDevice.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace sd {

namespace {
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateSoftware(int width, int height) {
  // ARGB8888 matches the textures below, so blits take SDL's same-format paths.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, width > 0 ? width : 1, height > 0 ? height : 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("RENDER: cannot make an off-screen target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Error(std::string("RENDER: cannot make a software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(r, surface);
}

int SdlRenderDevice::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

std::unique_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height,
                                                        const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) {
    Log::Error(std::string("RENDER: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> argb(static_cast<size_t>(width) * height * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
  SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(t, width, height);
}

void SdlRenderDevice::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::FillQuad(const SDL_FPoint corners[4], Color color) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], ToSdl(color), {0, 0}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void SdlRenderDevice::Draw(const DrawQuad& q) {
  if (q.dest.width <= 0 || q.dest.height <= 0 || q.color.a <= 0) return;
  const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
  const SDL_Color c = ToSdl(q.color);
  if (!q.texture) {
    if (q.angleDegrees == 0) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    const float rad = q.angleDegrees * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 o{q.dest.x + q.pivot.x, q.dest.y + q.pivot.y};
    const Vec2 local[4] = {{-q.pivot.x, -q.pivot.y},
                           {q.dest.width - q.pivot.x, -q.pivot.y},
                           {q.dest.width - q.pivot.x, q.dest.height - q.pivot.y},
                           {-q.pivot.x, q.dest.height - q.pivot.y}};
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i)
      p[i] = {o.x + local[i].x * cs - local[i].y * sn, o.y + local[i].x * sn + local[i].y * cs};
    FillQuad(p, q.color);
    return;
  }
  SDL_Texture* t = static_cast<const SdlTexture*>(q.texture)->handle();
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                     static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
  if (q.angleDegrees == 0 && !q.flipX && !q.flipY) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  const SDL_FPoint centre{q.pivot.x, q.pivot.y};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angleDegrees, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
  if (color.a <= 0) return;
  const Vec2 d = to - from;
  if (width <= 1.5f || d.SqrLength() < 1e-6f) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
    return;
  }
  const Vec2 n = Vec2{-d.y, d.x}.Normalized() * (width / 2);
  const SDL_FPoint p[4] = {{from.x + n.x, from.y + n.y},
                           {to.x + n.x, to.y + n.y},
                           {to.x - n.x, to.y - n.y},
                           {from.x - n.x, from.y - n.y}};
  FillQuad(p, color);
}

void SdlRenderDevice::SetClip(Rect clip) {
  if (clip.width <= 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                   static_cast<int>(std::ceil(clip.width)),
                   static_cast<int>(std::ceil(clip.height))};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderDevice::ReadPixels(std::string& rgbaOut, int& width, int& height) {
  width = outputWidth();
  height = outputHeight();
  rgbaOut.assign(static_cast<size_t>(width) * height * 4, '\0');
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgbaOut.data(), width * 4) !=
      0) {
    Log::Error(std::string("RENDER: cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderDevice::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace sd
