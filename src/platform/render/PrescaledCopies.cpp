// Stretching a copy once through a render target, with SDL's own nearest sampling.
#include "platform/render/PrescaledCopies.h"

namespace sd {

namespace {
// Worth it from an eighth of the view; all kept copies together stay within three views.
constexpr int kMinViewShare = 8;
constexpr int kMaxViews = 3;
}  // namespace

PrescaledCopies::~PrescaledCopies() {
  for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

bool PrescaledCopies::Worthwhile(int width, int height, int viewPixels) {
  const long long pixels = static_cast<long long>(width) * height;
  return pixels * kMinViewShare >= viewPixels &&
         pixels <= static_cast<long long>(viewPixels) * kMaxViews;
}

SDL_Texture* PrescaledCopies::Find(uint64_t textureId, SDL_Texture* texture, const SDL_Rect& source,
                                   int width, int height, uint32_t format, int viewPixels) {
  const Key key{textureId, source.x, source.y, source.w, source.h, width, height, format};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.used = true;
    return it->second.texture;
  }
  const int pixels = width * height;
  if (pixels_ + pixels > static_cast<long long>(viewPixels) * kMaxViews) return nullptr;
  SDL_Texture* made = Make(texture, source, width, height, format);
  if (!made) return nullptr;
  copies_[key] = {made, pixels, true};
  pixels_ += pixels;
  return made;
}

SDL_Texture* PrescaledCopies::Make(SDL_Texture* texture, const SDL_Rect& source, int width,
                                   int height, uint32_t format) {
  SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!out) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, out) != 0) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  // The texels as they are: no tint, no blending into the new texture.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const bool copied = SDL_RenderCopy(renderer_, texture, &source, nullptr) == 0;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetRenderTarget(renderer_, previous);
  if (!copied) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

void PrescaledCopies::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    pixels_ -= it->second.pixels;
    it = copies_.erase(it);
  }
}

}  // namespace sd
