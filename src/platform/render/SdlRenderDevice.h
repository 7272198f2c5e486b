// Private to the render module: RenderDevice over an SDL_Renderer, drawing either into a window
// or into an off-screen software surface (headless runs, screenshots, tests).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/render/CopyClip.h"
#include "platform/render/PrescaledCopies.h"
#include "platform/render/RenderDevice.h"

namespace sd {

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height);
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;
  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* handle() const { return texture_; }
  uint64_t id() const { return id_; }  // unique for the process, unlike the handle

 private:
  SDL_Texture* texture_;
  int width_, height_;
  uint64_t id_;
};

class SdlRenderDevice : public RenderDevice {
 public:
  // Takes ownership of the renderer and of the target surface (null when drawing to a window).
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // An off-screen software target of that size; null (with SDL's reason logged) on failure.
  static std::unique_ptr<SdlRenderDevice> CreateSoftware(int width, int height);

  int outputWidth() const override;
  int outputHeight() const override;
  std::unique_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
  std::unique_ptr<Texture> LoadTexture(const std::string& pngPath, std::string& error) override;
  void Clear(Color color) override;
  void Draw(const DrawQuad& quad) override;
  void DrawLine(Vec2 from, Vec2 to, float width, Color color) override;
  void SetClip(Rect clip) override;
  bool ReadPixels(std::string& rgbaOut, int& width, int& height) override;
  void Present() override;
  bool drawsPixelsOnCpu() const override { return software_; }
  bool BeginLayer(int width, int height) override;
  void EndLayer() override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  void FillQuad(const SDL_FPoint corners[4], Color color);
  void DrawTurned(const SdlTexture& texture, const DrawQuad& q);
  void DrawClipped(const SdlTexture& texture, const DrawQuad& q);
  // Draws a large blended copy from its kept stretch; false when none can be kept.
  bool DrawStretched(const SdlTexture& texture, const DrawQuad& q, const SDL_Rect& src, int w,
                     int h, const PixelRect& view);
  void CopyPieces(SDL_Texture* t, const CopyPiece* pieces, int n, bool flipX, bool flipY);
  // Where copies may land: the clip rectangle within the output.
  PixelRect View() const;
  // Runs a clear that Clear() held back over what is still bare of it, unless `replaced` (the
  // pixels an opaque copy is about to replace) leaves a rectangle still bare, which waits on.
  void SettleClear(const PixelRect* replaced);
  // The pixels the renderer draws into: the off-screen target or the window's surface.
  SDL_Surface* OutputSurface() const;
  // Whether the device copies `t` into the output's pixels itself, which is cheaper than SDL's
  // software blits (those pick their loop per copy and stretch or tint in the slowest one).
  bool ReachesPixels(SDL_Texture* t) const;
  // Whether the output's pixels are 32-bit with ARGB's colour bits, for the device to write.
  bool OutputIsArgb() const;
  // Fills `dest` with `c` in the output's pixels itself (SDL's software fills blend pixel by
  // pixel even where the colour is opaque); false when the pixels cannot be reached.
  bool FillIntoOutput(const Rect& dest, SDL_Color c);
  struct LockedPixels {
    SDL_Surface* surface = nullptr;
    uint32_t* texels = nullptr;
    int texelPitch = 0;  // in pixels, as is outPitch
    uint32_t* out = nullptr;
    int outPitch = 0;
  };
  // The texels of `t` (none when null) and the output's pixels, for the device to write itself
  // once what SDL has queued has landed; false when either cannot be locked.
  bool LockPixels(SDL_Texture* t, LockedPixels& locked);
  void UnlockPixels(SDL_Texture* t, const LockedPixels& locked);
  // Copies the pieces of `t` into the output's pixels as `q` asks; false when they cannot be
  // reached.
  bool CopyIntoOutput(SDL_Texture* t, const CopyPiece* pieces, int n, const DrawQuad& q,
                      bool replaces);
  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::optional<PixelRect> clip_;
  std::optional<Color> pendingClear_;
  PixelRect clearArea_;  // what the pending clear has still to fill
  std::unique_ptr<PrescaledCopies> prescaled_;
  uint32_t outputFormat_;  // of the window surface or the off-screen target
  bool software_;
  std::optional<SDL_Rect> layer_;  // the output's corner the world is drawn into, while it is
};

}  // namespace sd
