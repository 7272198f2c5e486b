// Stretching a copy once through a render target, with SDL's own nearest sampling.
#include "platform/render/PrescaledCopies.h"

namespace sd {

namespace {
// Worth it from an eighth of the view; all kept copies together stay within three views.
constexpr int kMinViewShare = 8;
constexpr int kMaxViews = 3;
}  // namespace

// The map owns its textures as raw pointers, so they are freed here. This must run while the
// renderer still lives, because destroying an SDL renderer also frees its textures.
PrescaledCopies::~PrescaledCopies() {
  for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

bool PrescaledCopies::Worthwhile(int width, int height, int viewPixels) {
  // Widened before multiplying so large sizes cannot overflow int. A 1280 x 720 view has 921600
  // pixels, so copies from 115200 (480 x 240) up to 2764800 pixels qualify.
  const long long pixels = static_cast<long long>(width) * height;
  return pixels * kMinViewShare >= viewPixels &&
         pixels <= static_cast<long long>(viewPixels) * kMaxViews;
}

PrescaledCopies::Key PrescaledCopies::KeyOf(const Request& r, int width, int height) {
  return {r.textureId, r.source.x, r.source.y, r.source.w, r.source.h, width, height, r.format};
}

PrescaledCopies::Found PrescaledCopies::Find(const Request& r, int viewPixels) {
  // Zero leads both lists, so an exact match wins over a neighbour. Asked for 640 x 360 with only
  // 640 x 361 kept, the third lookup hits and the caller gets 361 as the height.
  for (const int dw : {0, -1, 1})
    for (const int dh : {0, -1, 1}) {
      auto it = copies_.find(KeyOf(r, r.width + dw, r.height + dh));
      if (it == copies_.end()) continue;
      it->second.used = true;
      return {it->second.texture, r.width + dw, r.height + dh};
    }
  const int pixels = r.width * r.height;
  // A full budget evicts nothing; room comes back only when EndFrame drops unused copies.
  if (pixels_ + pixels > static_cast<long long>(viewPixels) * kMaxViews) return {};
  SDL_Texture* made = Make(r);
  if (!made) return {};
  copies_[KeyOf(r, r.width, r.height)] = {made, pixels, true};
  pixels_ += pixels;
  return {made, r.width, r.height};
}

SDL_Texture* PrescaledCopies::Make(const Request& r) {
  SDL_Texture* out =
      SDL_CreateTexture(renderer_, r.format, SDL_TEXTUREACCESS_TARGET, r.width, r.height);
  if (!out) return nullptr;
  // The caller may be drawing into a target of its own, so it is put back before returning.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, out) != 0) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  // The texels as they are: no tint, no blending into the new texture.
  Uint8 red = 255, green = 255, blue = 255, alpha = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(r.texture, &red, &green, &blue);
  SDL_GetTextureAlphaMod(r.texture, &alpha);
  SDL_GetTextureBlendMode(r.texture, &mode);
  SDL_SetTextureColorMod(r.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(r.texture, 255);
  // A new target's contents are undefined; without blending, the source's colour and alpha replace
  // them outright.
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
  const bool copied = SDL_RenderCopy(renderer_, r.texture, &r.source, nullptr) == 0;
  // Tint, alpha and blend mode belong to the shared source texture, so they are restored even when
  // the copy failed.
  SDL_SetTextureColorMod(r.texture, red, green, blue);
  SDL_SetTextureAlphaMod(r.texture, alpha);
  SDL_SetTextureBlendMode(r.texture, mode);
  SDL_SetRenderTarget(renderer_, previous);
  if (!copied) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

bool PrescaledCopies::EndFrame() {
  bool freed = false;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.used) {
      // Cleared so that the copy has to be found again next frame to survive that frame's end.
      it->second.used = false;
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    pixels_ -= it->second.pixels;
    it = copies_.erase(it);
    freed = true;
  }
  return freed;
}

}  // namespace sd
