// Drawing through SDL_Renderer. Unturned copies are cut to the view in whole texels first (see
// CopyClip): SDL's software renderer sends a scaled copy crossing the target's edge, and any
// flipped one, through an intermediate surface, so what is drawn is only the visible part. With
// the software renderer the device draws those pieces into the output's pixels itself
// (NearestStretch, BlendStretch); a GPU renderer gets them as SDL copies.
#include "platform/render/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/core/Heap.h"
#include "platform/core/Log.h"
#include "platform/render/BlendStretch.h"
#include "platform/render/NearestStretch.h"
#include "platform/render/TurnedCopy.h"

namespace sd {

namespace {
// Out-of-range values are clamped before scaling, so the cast to a byte cannot wrap. The product
// is rounded, not truncated: 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Takes `covered` out of `area` when what is left is still one rectangle (or nothing); false
// when it would not be.
bool Uncover(PixelRect& area, const PixelRect& covered) {
  // Right and bottom edges are exclusive, so rectangles that merely touch do not overlap.
  const int ax1 = area.x + area.w, ay1 = area.y + area.h;
  const int cx1 = covered.x + covered.w, cy1 = covered.y + covered.h;
  // No overlap also counts as success: `area` is left as it was, and the caller may go on holding
  // the clear back.
  if (cx1 <= area.x || covered.x >= ax1 || cy1 <= area.y || covered.y >= ay1) return true;
  const bool allRows = covered.y <= area.y && cy1 >= ay1;
  const bool allColumns = covered.x <= area.x && cx1 >= ax1;
  // Example: area {0,0,100,50} with covered {0,0,40,50} spans all rows and reaches the left edge,
  // so {40,0,60,50} is left. The other three branches do the same from the right, the top and the
  // bottom.
  if (allRows && allColumns) {
    area = {};
  } else if (allRows && covered.x <= area.x) {
    area = {cx1, area.y, ax1 - cx1, area.h};
  } else if (allRows && cx1 >= ax1) {
    area.w = covered.x - area.x;
  } else if (allColumns && covered.y <= area.y) {
    area = {area.x, cy1, area.w, ay1 - cy1};
  } else if (allColumns && cy1 >= ay1) {
    area.h = covered.y - area.y;
  } else {
    // A bite from a corner or the middle, or a strip that splits the area in two, leaves no single
    // rectangle. `area` is unchanged here, so the caller can still clear the whole of it.
    return false;
  }
  return true;
}

// The smallest rectangle holding the pieces' destinations. It reads pieces[0] unconditionally, so
// n must be at least 1; DrawClipped returns on zero pieces before calling it.
PixelRect Bounds(const CopyPiece* pieces, int n) {
  int x0 = pieces[0].dest.x, y0 = pieces[0].dest.y;
  int x1 = x0 + pieces[0].dest.w, y1 = y0 + pieces[0].dest.h;
  for (int i = 1; i < n; ++i) {
    const PixelRect& d = pieces[i].dest;
    x0 = std::min(x0, d.x), y0 = std::min(y0, d.y);
    x1 = std::max(x1, d.x + d.w), y1 = std::max(y1, d.y + d.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Colour, alpha and blend mode are state kept on the SDL texture, not arguments of a copy. They
// have to be set again before a draw, or the copy would take whatever the last draw of that
// texture left behind.
void Tint(SDL_Texture* t, Color color, SDL_BlendMode mode) {
  const SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, mode);
}
}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height) {
  // The counter is shared by the process and atomic, so textures made on different threads still
  // get different ids. The prescaled copies are looked up by this id, since SDL may give a new
  // texture the address of a destroyed one.
  static std::atomic<uint64_t> next{1};
  id_ = next++;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      prescaled_(std::make_unique<PrescaledCopies>(renderer)),
      outputFormat_(target ? target->format->format : uint32_t{SDL_PIXELFORMAT_ARGB8888}) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The struct is zeroed and the call's result tested, so a renderer that will not describe itself
  // counts as not software and the device never writes pixels itself.
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // With a window, its own pixel format replaces the initial guess. DrawClipped compares this
  // format with ARGB8888 to decide whether a converted copy of a texture is worth looking up.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    const uint32_t format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_UNKNOWN) outputFormat_ = format;
  }
}

// The order matters: the software renderer draws into target_, so the surface is freed last.
// SDL_DestroyRenderer also frees the textures still attached to the renderer, so SdlTexture
// objects must be gone before the device is.
SdlRenderDevice::~SdlRenderDevice() {
  prescaled_.reset();  // its textures go before their renderer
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
    // No device exists yet to own the surface, so it is released here. On success both the
    // renderer and the surface pass to the device.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(r, surface);
}

// While a layer is open the output is the layer as far as callers can tell. Clear, View and the
// clipping built on them take their size from here, which keeps drawing inside the layer's corner.
int SdlRenderDevice::outputWidth() const {
  if (layer_) return layer_->w;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::outputHeight() const {
  if (layer_) return layer_->h;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

// `rgba` must hold width * height * 4 bytes, in R, G, B, A byte order with no padding between
// rows. A size of zero or less, or null pixels, gives null without a log entry.
std::unique_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height,
                                                        const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  // A software texture is a surface the device copies from itself (see CopyIntoOutput).
  SDL_Texture* t = SDL_CreateTexture(
      renderer_, SDL_PIXELFORMAT_ARGB8888,
      software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error(std::string("RENDER: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  // A streaming texture can be locked and converted into directly, using the pitch SDL reports,
  // which may be wider than width * 4. A static one cannot be locked, so it goes through a
  // temporary buffer below, as does a streaming one whose lock failed.
  if (software_ && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4,
                      SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    SDL_UnlockTexture(t);
  } else {
    std::vector<uint8_t> argb(static_cast<size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(t, width, height);
}

// `error` is written only when null is returned; on success the caller's string is left alone.
std::unique_ptr<Texture> SdlRenderDevice::LoadTexture(const std::string& pngPath,
                                                      std::string& error) {
  SDL_Surface* decoded = IMG_Load(pngPath.c_str());
  if (!decoded) {
    error = "cannot read image \"" + pngPath + "\": " + IMG_GetError();
    return nullptr;
  }
  // The size is read now because the decoded surface is freed before the texture object is built.
  const int w = decoded->w, h = decoded->h;
  SDL_Texture* t = nullptr;
  if (software_) {
    // A software texture is a surface: the decoded pixels are converted straight into it.
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
      SDL_ConvertPixels(w, h, decoded->format->format, decoded->pixels, decoded->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
      SDL_UnlockTexture(t);
    }
  } else {
    t = SDL_CreateTextureFromSurface(renderer_, decoded);
  }
  // Freed ahead of the null test so that success and failure both release it.
  SDL_FreeSurface(decoded);
  if (!t) {
    error = std::string("cannot make a texture of \"") + pngPath + "\": " + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(t, w, h);
}

// Nothing is drawn yet. The clear is only noted, so that opaque copies which follow can take over
// parts of it and those pixels are not written twice. A second Clear before any drawing simply
// replaces the first.
void SdlRenderDevice::Clear(Color color) {
  pendingClear_ = color;
  clearArea_ = {0, 0, outputWidth(), outputHeight()};
}

// Has to run before anything is drawn or read, or the late clear would wipe what was drawn.
// Example: on an 800x600 output an opaque copy over {0,0,800,560} shrinks clearArea_ to
// {0,560,800,40}; a blended draw afterwards passes null, and only that strip is filled.
void SdlRenderDevice::SettleClear(const PixelRect* replaced) {
  if (!pendingClear_) return;
  // When Uncover fails it has not touched clearArea_, so control falls through and all that is
  // still bare is filled, including what the copy will then overwrite.
  if (replaced && Uncover(clearArea_, *replaced)) {
    if (clearArea_.w <= 0 || clearArea_.h <= 0) pendingClear_.reset();
    return;  // the clear waits on what is still bare
  }
  const SDL_Color c = ToSdl(*pendingClear_);
  pendingClear_.reset();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // SDL_RenderClear fills the whole target whatever the viewport, so it is used only when no layer
  // is open and nothing has yet been taken out of the area.
  if (!layer_ && clearArea_.w == outputWidth() && clearArea_.h == outputHeight()) {
    SDL_RenderClear(renderer_);
    return;
  }
  // Only part of the frame is still bare, or the frame is the layer's corner of the output; the
  // clear ignores the clip rectangle, as a whole clear does.
  const SDL_Rect area{clearArea_.x, clearArea_.y, clearArea_.w, clearArea_.h};
  // Unlike SDL_RenderClear, a rectangle fill obeys the clip, so the clip is lifted for the fill
  // and put back after it.
  if (clip_) SDL_RenderSetClipRect(renderer_, nullptr);
  // Blending is off so that a translucent clear colour replaces the pixels. It is switched back at
  // once, because the constructor sets blending just once and the other fills and lines count on
  // it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (clip_) {
    const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
    SDL_RenderSetClipRect(renderer_, &r);
  }
}

// The result is never negative in size: a clip wholly outside the output gives zero width or
// height. Example: output 800x600 with clip {700,500,200,200} gives {700,500,100,100}.
PixelRect SdlRenderDevice::View() const {
  PixelRect out{0, 0, outputWidth(), outputHeight()};
  if (!clip_) return out;
  const int x0 = std::max(out.x, clip_->x), y0 = std::max(out.y, clip_->y);
  const int x1 = std::min(out.w, clip_->x + clip_->w), y1 = std::min(out.h, clip_->y + clip_->h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The corners must follow one another around the outline, since the quad is split into triangles
// 0-1-2 and 0-2-3 along the diagonal from corner 0.
void SdlRenderDevice::FillQuad(const SDL_FPoint corners[4], Color color) {
  SettleClear(nullptr);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], ToSdl(color), {0, 0}};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void SdlRenderDevice::Draw(const DrawQuad& q) {
  // Returning before SettleClear leaves a waiting clear untouched, so an invisible quad costs
  // nothing.
  if (q.dest.width <= 0 || q.dest.height <= 0 || q.color.a <= 0) return;
  if (q.texture) {
    // The cast is unchecked: the texture must be an SdlTexture, as made by CreateTexture or
    // LoadTexture here.
    const auto& t = *static_cast<const SdlTexture*>(q.texture);
    if (q.angleDegrees == 0)
      DrawClipped(t, q);
    else
      DrawTurned(t, q);
    return;
  }
  const SDL_Color c = ToSdl(q.color);
  if (q.angleDegrees == 0) {
    // FillIntoOutput deals with the waiting clear itself. If it gives up, the lines below settle
    // what is left of the clear and let SDL do the fill.
    if (FillIntoOutput(q.dest, c)) return;
    SettleClear(nullptr);
    const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SettleClear(nullptr);
  // The corners are taken relative to the pivot, turned, then moved to the pivot's place on
  // screen. As y grows downwards, a positive angle turns clockwise: at 90 degrees with the pivot
  // at the corner, the local point (10,0) lands at (0,10).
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
}

// Picks the cheapest route for an unturned copy: a kept stretch for large blended scaling, the
// device's own pixel loops when both sides are reachable, else SDL copies of the visible pieces.
// Each route that fails falls through to a later one, so none may leave the clear half handled.
void SdlRenderDevice::DrawClipped(const SdlTexture& texture, const DrawQuad& q) {
  const PixelRect source{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                         static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
  const SDL_Rect src{source.x, source.y, source.w, source.h};
  const PixelRect view = View();
  const int w = static_cast<int>(std::lround(q.dest.width));
  const int h = static_cast<int>(std::lround(q.dest.height));
  const int outputPixels = outputWidth() * outputHeight();
  // Opaque texels at full alpha replace what is below: no blending, and no clear under them.
  const bool replaces = q.opaque && q.color.a >= 1;
  SDL_Texture* t = texture.handle();
  const bool direct = ReachesPixels(t);
  // Tried only for blended, unflipped copies that change size and that the device cannot write
  // itself. A false return comes before anything is drawn or cleared, so the ordinary route can
  // start afresh.
  if (!direct && !q.opaque && !q.flipX && !q.flipY && (w != source.w || h != source.h) &&
      PrescaledCopies::Worthwhile(w, h, outputPixels))
    if (DrawStretched(texture, q, src, w, h, view)) return;
  PixelRect from = source;
  // No tint and no blending, so the texels reach the output with their colours unchanged.
  const bool plain = replaces && q.color.r >= 1 && q.color.g >= 1 && q.color.b >= 1;
  if (plain && !direct && outputFormat_ != SDL_PIXELFORMAT_ARGB8888) {
    // Asks for a copy at the source's own size but in the output's pixel format, so the conversion
    // need not be repeated with each draw. If there is none, the original texture is used.
    const auto same =
        prescaled_->Find({texture.id(), t, src, source.w, source.h, outputFormat_}, outputPixels);
    if (same.texture) {
      t = same.texture;
      // The kept copy holds just the source rectangle, so the cut starts from its corner rather
      // than from the place in the full texture.
      from = {0, 0, source.w, source.h};
    }
  }
  CopyPiece pieces[CopyClip::kMaxPieces];
  const int n = CopyClip::Cut(from, q.dest, q.flipX, q.flipY, view, pieces);
  // Nothing is visible, so the clear goes on waiting. Bounds also needs at least one piece.
  if (n == 0) return;
  // The pieces tile the visible part of the copy: opaque texels there stand in for the clear.
  const PixelRect covered = Bounds(pieces, n);
  SettleClear(replaces ? &covered : nullptr);
  // If the lock fails, the same pieces go through SDL below. They cover the same pixels, so the
  // part already taken out of the clear is still painted.
  if (direct && CopyIntoOutput(t, pieces, n, q, replaces)) return;
  Tint(t, q.color, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  CopyPieces(t, pieces, n, q.flipX, q.flipY);
}

// The texels must be ARGB8888 to be used as output pixels without conversion, and streaming
// because SDL_LockTexture refuses other textures.
bool SdlRenderDevice::ReachesPixels(SDL_Texture* t) const {
  uint32_t format = 0;
  int access = 0;
  return OutputIsArgb() && SDL_QueryTexture(t, &format, &access, nullptr, nullptr) == 0 &&
         format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING;
}

bool SdlRenderDevice::OutputIsArgb() const {
  if (!software_) return false;
  // ARGB texels (and colours) are the output's pixels as they stand where its colour bits sit
  // alike.
  const SDL_Surface* out = OutputSurface();
  // The alpha mask is not compared, so a window surface without an alpha channel qualifies too.
  return out && out->format->BytesPerPixel == 4 && out->format->Rmask == 0x00ff0000 &&
         out->format->Gmask == 0x0000ff00 && out->format->Bmask == 0x000000ff;
}

// True means the fill is dealt with, even if nothing was visible. Example: dest {10.7, 5.2, 3.9,
// 0.4} starts at (10,5), its width truncates to 3 and its height is raised to 1, so it fills
// columns 10 to 12 of row 5.
bool SdlRenderDevice::FillIntoOutput(const Rect& dest, SDL_Color c) {
  if (!OutputIsArgb()) return false;
  // The pixels SDL's software renderer fills for that rectangle: its corner truncated, its size
  // truncated but at least a pixel; then cut to the view (a rectangle out of all range fills what
  // it reaches, one not a number nothing).
  const double x = std::trunc(dest.x), y = std::trunc(dest.y);
  const double x1 = x + std::max(std::trunc(double{dest.width}), 1.0);
  const double y1 = y + std::max(std::trunc(double{dest.height}), 1.0);
  const PixelRect view = View();
  // Both edges are clamped to the same range, so a rectangle wholly to one side of the view ends
  // with left equal to right and is dropped below as empty.
  const int left = mathf::ClampToInt(x, view.x, view.x + view.w);
  const int right = mathf::ClampToInt(x1, view.x, view.x + view.w);
  const int top = mathf::ClampToInt(y, view.y, view.y + view.h);
  const int bottom = mathf::ClampToInt(y1, view.y, view.y + view.h);
  const PixelRect area{left, top, right - left, bottom - top};
  if (area.w <= 0 || area.h <= 0) return true;
  // Only a fully opaque colour may stand in for the clear; a translucent one needs the cleared
  // pixels beneath it. This must come before LockPixels, whose flush is what puts a settled clear
  // into the surface.
  SettleClear(c.a == 255 ? &area : nullptr);
  LockedPixels px;
  if (!LockPixels(nullptr, px)) return false;
  // Packed as 0xAARRGGBB, so opaque red is 0xffff0000.
  const uint32_t argb = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  BlendStretch::Fill(
      {px.out + static_cast<std::ptrdiff_t>(top) * px.outPitch + left, px.outPitch, area.w, area.h},
      argb);
  UnlockPixels(nullptr, px);
  return true;
}

// On true, the caller must call UnlockPixels with the same `t`. On false nothing stays locked: the
// surface is released again if the texture's lock fails.
bool SdlRenderDevice::LockPixels(SDL_Texture* t, LockedPixels& locked) {
  SDL_Surface* out = OutputSurface();
  void* texels = nullptr;
  int texturePitch = 0;
  if (!out || SDL_LockSurface(out) != 0) return false;
  if (t && SDL_LockTexture(t, nullptr, &texels, &texturePitch) != 0) {
    SDL_UnlockSurface(out);
    return false;
  }
  SDL_RenderFlush(renderer_);  // what is queued lands before these pixels
  // SDL gives pitches in bytes and the pixel loops step in 32-bit pixels, hence the division: a
  // pitch of 3200 bytes becomes 800.
  locked = {out, static_cast<uint32_t*>(texels), texturePitch / 4,
            static_cast<uint32_t*>(out->pixels), out->pitch / 4};
  return true;
}

void SdlRenderDevice::UnlockPixels(SDL_Texture* t, const LockedPixels& locked) {
  if (t) SDL_UnlockTexture(t);
  SDL_UnlockSurface(locked.surface);
}

bool SdlRenderDevice::CopyIntoOutput(SDL_Texture* t, const CopyPiece* pieces, int n,
                                     const DrawQuad& q, bool replaces) {
  LockedPixels px;
  if (!LockPixels(t, px)) return false;
  const SDL_Color c = ToSdl(q.color);
  const PixelTint tint{c.r, c.g, c.b, c.a};
  // NearestStretch takes neither tint nor mirroring, so it gets just the copies that need neither;
  // the rest go to BlendStretch, which is told through `replaces` whether to blend.
  const bool plain = replaces && tint.plain() && !q.flipX && !q.flipY;
  const int from = px.texelPitch, to = px.outPitch;
  uint32_t* source = px.texels;
  uint32_t* dest = px.out;
  for (int i = 0; i < n; ++i) {
    const PixelRect& s = pieces[i].source;
    const PixelRect& d = pieces[i].dest;
    // The row offset is widened before multiplying, so it is not computed in plain int.
    const PixelBlock texelBlock{source + static_cast<std::ptrdiff_t>(s.y) * from + s.x, from, s.w,
                                s.h};
    const PixelBlock pixelBlock{dest + static_cast<std::ptrdiff_t>(d.y) * to + d.x, to, d.w, d.h};
    if (plain)
      NearestStretch::Run(texelBlock.pixels, from, s.w, s.h, pixelBlock.pixels, to, d.w, d.h);
    else
      BlendStretch::Run(texelBlock, pixelBlock, q.flipX, q.flipY, tint, replaces);
  }
  UnlockPixels(t, px);
  return true;
}

bool SdlRenderDevice::DrawStretched(const SdlTexture& texture, const DrawQuad& q,
                                    const SDL_Rect& src, int w, int h, const PixelRect& view) {
  const auto stretched =
      prescaled_->Find({texture.id(), texture.handle(), src, w, h, SDL_PIXELFORMAT_ARGB8888},
                       outputWidth() * outputHeight());
  if (!stretched.texture) return false;
  SettleClear(nullptr);
  Tint(stretched.texture, q.color, SDL_BLENDMODE_BLEND);
  // The kept copy at its own size; where it is a pixel short of the size asked for, its last
  // column or row is repeated over that pixel, as the stretch would have.
  const float x0 = std::round(q.dest.x), y0 = std::round(q.dest.y);
  // Example: asked for 1001 pixels across with a kept copy of 1000, cw is 1000 and the second part
  // draws kept column 999 once more at x0 + 1000. The third part does this for the last row and
  // the fourth for the corner; when the kept copy is full size, these three have no area.
  const int cw = std::min(w, stretched.width), ch = std::min(h, stretched.height);
  const struct {
    PixelRect source;
    Rect dest;
  } parts[] = {
      {{0, 0, cw, ch}, {x0, y0, float(cw), float(ch)}},
      {{cw - 1, 0, 1, ch}, {x0 + cw, y0, float(w - cw), float(ch)}},
      {{0, ch - 1, cw, 1}, {x0, y0 + ch, float(cw), float(h - ch)}},
      {{cw - 1, ch - 1, 1, 1}, {x0 + cw, y0 + ch, float(w - cw), float(h - ch)}},
  };
  for (const auto& part : parts) {
    CopyPiece pieces[CopyClip::kMaxPieces];
    const int n = CopyClip::Cut(part.source, part.dest, false, false, view, pieces);
    CopyPieces(stretched.texture, pieces, n, false, false);
  }
  return true;
}

// The caller must have called Tint on `t` first. SDL_RenderCopyEx is used only for mirrored
// pieces, with angle 0, as it is the slower call in software.
void SdlRenderDevice::CopyPieces(SDL_Texture* t, const CopyPiece* pieces, int n, bool flipX,
                                 bool flipY) {
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  for (int i = 0; i < n; ++i) {
    const SDL_Rect src{pieces[i].source.x, pieces[i].source.y, pieces[i].source.w,
                       pieces[i].source.h};
    const SDL_Rect dst{pieces[i].dest.x, pieces[i].dest.y, pieces[i].dest.w, pieces[i].dest.h};
    if (flip)
      SDL_RenderCopyEx(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopy(renderer_, t, &src, &dst);
  }
}

void SdlRenderDevice::DrawTurned(const SdlTexture& texture, const DrawQuad& q) {
  // A turned copy does not cover an upright rectangle of pixels, so it cannot stand in for the
  // clear even if its texture is opaque.
  SettleClear(nullptr);
  SDL_Texture* t = texture.handle();
  LockedPixels px;
  if (ReachesPixels(t) && LockPixels(t, px)) {
    const SDL_Color c = ToSdl(q.color);
    const PixelRect s{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                      static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
    // Writing pixels directly bypasses SDL's clip rectangle, so the view is passed for the copy to
    // keep to.
    TurnedCopy::Run({px.texels + static_cast<std::ptrdiff_t>(s.y) * px.texelPitch + s.x,
                     px.texelPitch, s.w, s.h},
                    {q.dest, q.pivot, q.angleDegrees, q.flipX, q.flipY}, {c.r, c.g, c.b, c.a},
                    px.out, px.outPitch, View());
    UnlockPixels(t, px);
    return;
  }
  Tint(t, q.color, SDL_BLENDMODE_BLEND);
  const SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                     static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
  const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
  // SDL measures the centre from the destination's top-left corner, as the pivot is, so it passes
  // through unchanged.
  const SDL_FPoint centre{q.pivot.x, q.pivot.y};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, q.angleDegrees, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::DrawLine(Vec2 from, Vec2 to, float width, Color color) {
  if (color.a <= 0) return;
  const Vec2 d = to - from;
  // Thin lines go to SDL's own line drawing. So do lines shorter than about a thousandth of a
  // pixel, which have no usable direction to build the thick outline from.
  if (width <= 1.5f || d.SqrLength() < 1e-6f) {
    SettleClear(nullptr);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
    return;
  }
  // Half the width, at right angles to the line. From (0,0) to (10,0) with width 4, n is (0,2) and
  // the corners are (0,2), (10,2), (10,-2) and (0,-2).
  const Vec2 n = Vec2{-d.y, d.x}.Normalized() * (width / 2);
  const SDL_FPoint p[4] = {{from.x + n.x, from.y + n.y},
                           {to.x + n.x, to.y + n.y},
                           {to.x - n.x, to.y - n.y},
                           {from.x - n.x, from.y - n.y}};
  FillQuad(p, color);
}

// A width of zero or less lifts the clip, which is how SetClip({}) is used below. A waiting clear
// need not be settled first, since SettleClear ignores the clip.
void SdlRenderDevice::SetClip(Rect clip) {
  if (clip.width <= 0) {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                   static_cast<int>(std::ceil(clip.width)),
                   static_cast<int>(std::ceil(clip.height))};
  clip_ = PixelRect{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderDevice::ReadPixels(std::string& rgbaOut, int& width, int& height) {
  // The frame is read from the renderer, so a clear still held back would be missing from it.
  SettleClear(nullptr);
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

// The window's surface belongs to SDL and is invalidated when the window is resized, so it is
// fetched anew for each use and must be neither stored nor freed.
SDL_Surface* SdlRenderDevice::OutputSurface() const {
  if (target_) return target_;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

// Layers do not nest, and the size must fit inside the output. Four bytes per pixel are required
// because EndLayer enlarges the picture as 32-bit pixels.
bool SdlRenderDevice::BeginLayer(int width, int height) {
  if (!software_ || layer_ || width <= 0 || height <= 0) return false;
  const SDL_Surface* out = OutputSurface();
  if (!out || out->format->BytesPerPixel != 4 || width > out->w || height > out->h) return false;
  // A waiting clear was meant for the whole output, so it must land before layer_ changes the size
  // and viewport it is measured against. The caller's clip is dropped too and is not restored by
  // EndLayer.
  SettleClear(nullptr);
  SetClip({});
  // The layer is the output's own top-left corner: EndLayer enlarges it over the rest in place.
  const SDL_Rect corner{0, 0, width, height};
  if (SDL_RenderSetViewport(renderer_, &corner) != 0) return false;
  layer_ = corner;
  return true;
}

void SdlRenderDevice::EndLayer() {
  if (!layer_) return;
  // Done while layer_ is still set, so a clear made inside the layer fills just its corner.
  SettleClear(nullptr);
  SetClip({});
  SDL_RenderSetViewport(renderer_, nullptr);
  const SDL_Rect layer = *layer_;
  layer_.reset();
  SDL_RenderFlush(renderer_);  // the queued copies reach the pixels before they are moved
  SDL_Surface* out = OutputSurface();
  if (!out || SDL_LockSurface(out) != 0) return;
  auto* pixels = static_cast<uint32_t*>(out->pixels);
  // Source and destination begin at the same pixel, so the stretch must not overwrite layer pixels
  // it has yet to read. A 400x300 layer on an 800x600 output turns each pixel into a 2x2 block.
  NearestStretch::Run(pixels, out->pitch / 4, layer.w, layer.h, pixels, out->pitch / 4, out->w,
                      out->h, /*streamed=*/true);
  SDL_UnlockSurface(out);
}

void SdlRenderDevice::Present() {
  // A frame that was cleared and then left partly or wholly bare still has its clear waiting;
  // without this the old pixels would be shown there.
  SettleClear(nullptr);
  // A dropped copy (the view changed size) is megabytes the C library would otherwise keep.
  if (prescaled_->EndFrame()) Heap::ReturnFreeMemory();
  SDL_RenderPresent(renderer_);
}

}  // namespace sd
