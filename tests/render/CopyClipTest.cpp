// Copies cut to the view: the pieces stay inside it, cover exactly the visible part of the copy,
// and show the texels the uncut copy showed there; a sprite half off the screen, or a large
// backdrop kept stretched at its on-screen size, draws the same picture as SDL drawing the whole
// copy; an opaque copy over the whole frame stands in for the clear.
#include "platform/render/CopyClip.h"

#include <SDL2/SDL.h>  // the uncut copy, drawn by SDL itself
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"

namespace sd {
namespace {

struct ClipCase {
  const char* what;
  PixelRect source;
  Rect dest;
  bool flipX, flipY;
  PixelRect view;
};

const ClipCase kCases[] = {
    {"inside, scaled",
     {0, 0, 40, 30},
     {10.3f, 20.6f, 41.2f, 30.9f},
     false,
     false,
     {0, 0, 320, 180}},
    {"half off the left, scaled",
     {8, 4, 40, 30},
     {-20.4f, 50, 82.4f, 61.8f},
     false,
     false,
     {0, 0, 320, 180}},
    {"off the bottom right corner",
     {0, 0, 25, 25},
     {300.2f, 170.7f, 77.5f, 77.5f},
     false,
     false,
     {0, 0, 320, 180}},
    {"backdrop far larger than the view",
     {0, 0, 400, 225},
     {-803.3f, -301.1f, 2880, 1157},
     false,
     false,
     {0, 0, 320, 180}},
    {"flipped both ways across two edges",
     {3, 5, 30, 20},
     {-11.6f, -7.2f, 45.3f, 30.1f},
     true,
     true,
     {0, 0, 320, 180}},
    {"shrunk, across a clip rectangle",
     {0, 0, 64, 64},
     {90.4f, 40.2f, 40, 40},
     false,
     false,
     {100, 50, 120, 80}},
    {"one texel seen, cut on both sides",
     {0, 0, 4, 4},
     {-30, -30, 380, 240},
     false,
     false,
     {0, 0, 320, 180}},
    {"unscaled after rounding",
     {0, 0, 32, 32},
     {-10.4f, 5.6f, 32.3f, 31.8f},
     false,
     false,
     {0, 0, 320, 180}},
};

// The texel (x or y, from the start of the full source) that the uncut copy shows at a pixel.
int FullTexel(float dest0, float destSize, int texels, bool flip, int pixel) {
  const int e0 = static_cast<int>(std::lround(dest0));
  const int e1 = static_cast<int>(std::lround(dest0 + destSize));
  int t = static_cast<int>(std::floor((pixel + 0.5 - e0) * texels / (e1 - e0)));
  t = std::clamp(t, 0, texels - 1);
  return flip ? texels - 1 - t : t;
}

// The texel a piece shows at a pixel, by nearest sampling over the piece.
int PieceTexel(int s0, int sw, int d0, int dw, bool flip, int pixel) {
  int t = static_cast<int>(std::floor((pixel + 0.5 - d0) * sw / dw));
  t = std::clamp(t, 0, sw - 1);
  return s0 + (flip ? sw - 1 - t : t);
}

TEST(CopyClip, PiecesTileTheVisiblePartAndShowTheSameTexels) {
  for (const ClipCase& c : kCases) {
    SCOPED_TRACE(c.what);
    CopyPiece pieces[CopyClip::kMaxPieces];
    const int n = CopyClip::Cut(c.source, c.dest, c.flipX, c.flipY, c.view, pieces);
    ASSERT_GT(n, 0);
    const int e0x = static_cast<int>(std::lround(c.dest.x));
    const int e1x = static_cast<int>(std::lround(c.dest.x + c.dest.width));
    const int e0y = static_cast<int>(std::lround(c.dest.y));
    const int e1y = static_cast<int>(std::lround(c.dest.y + c.dest.height));
    const int vx0 = std::max(e0x, c.view.x), vx1 = std::min(e1x, c.view.x + c.view.w);
    const int vy0 = std::max(e0y, c.view.y), vy1 = std::min(e1y, c.view.y + c.view.h);
    std::vector<int> owner(static_cast<size_t>(c.view.w + c.view.x) * (c.view.h + c.view.y), -1);
    const int stride = c.view.w + c.view.x;
    for (int i = 0; i < n; ++i) {
      const PixelRect& d = pieces[i].dest;
      const PixelRect& s = pieces[i].source;
      ASSERT_GT(d.w, 0);
      ASSERT_GT(d.h, 0);
      EXPECT_GE(d.x, c.view.x);
      EXPECT_GE(d.y, c.view.y);
      EXPECT_LE(d.x + d.w, c.view.x + c.view.w);
      EXPECT_LE(d.y + d.h, c.view.y + c.view.h);
      EXPECT_GE(s.x, c.source.x);
      EXPECT_GE(s.y, c.source.y);
      EXPECT_LE(s.x + s.w, c.source.x + c.source.w);
      EXPECT_LE(s.y + s.h, c.source.y + c.source.h);
      for (int y = d.y; y < d.y + d.h; ++y)
        for (int x = d.x; x < d.x + d.w; ++x) {
          int& o = owner[static_cast<size_t>(y) * stride + x];
          EXPECT_EQ(o, -1) << "pieces overlap at " << x << "," << y;
          o = i;
        }
      // Every pixel shows the texel the uncut copy showed there; rounding the texel edges to
      // pixels may move a boundary by one texel at most.
      for (int x = d.x; x < d.x + d.w; ++x) {
        const int want = c.source.x + FullTexel(c.dest.x, c.dest.width, c.source.w, c.flipX, x);
        EXPECT_LE(std::abs(PieceTexel(s.x, s.w, d.x, d.w, c.flipX, x) - want), 1) << "x " << x;
      }
      for (int y = d.y; y < d.y + d.h; ++y) {
        const int want = c.source.y + FullTexel(c.dest.y, c.dest.height, c.source.h, c.flipY, y);
        EXPECT_LE(std::abs(PieceTexel(s.y, s.h, d.y, d.h, c.flipY, y) - want), 1) << "y " << y;
      }
    }
    // Along each axis the pieces read consecutive texels, each once, in screen order.
    auto follows = [](int prev0, int prevSize, int next0, bool flip, int nextSize) {
      return flip ? next0 + nextSize == prev0 : next0 == prev0 + prevSize;
    };
    for (int i = 1; i < n; ++i) {
      const CopyPiece& prev = pieces[i - 1];
      const CopyPiece& next = pieces[i];
      if (next.dest.y == prev.dest.y) {
        EXPECT_TRUE(follows(prev.source.x, prev.source.w, next.source.x, c.flipX, next.source.w))
            << "columns of pieces " << i - 1 << " and " << i;
      } else {
        int k = i - 1;  // the first piece of the previous row
        while (k > 0 && pieces[k - 1].dest.y == prev.dest.y) --k;
        EXPECT_TRUE(
            follows(pieces[k].source.y, pieces[k].source.h, next.source.y, c.flipY, next.source.h))
            << "rows of pieces " << i - 1 << " and " << i;
      }
    }
    for (int y = vy0; y < vy1; ++y)
      for (int x = vx0; x < vx1; ++x)
        ASSERT_NE(owner[static_cast<size_t>(y) * stride + x], -1)
            << "visible pixel " << x << "," << y << " left out";
  }
}

TEST(CopyClip, NothingOutsideTheViewAndPlainCopiesWhereTheSizeRounds) {
  CopyPiece pieces[CopyClip::kMaxPieces];
  const PixelRect view{0, 0, 320, 180};
  EXPECT_EQ(CopyClip::Cut({0, 0, 20, 20}, {-40, 10, 39.6f, 20}, false, false, view, pieces), 0);
  EXPECT_EQ(CopyClip::Cut({0, 0, 20, 20}, {100, 180.2f, 20, 20}, false, false, view, pieces), 0);
  EXPECT_EQ(CopyClip::Cut({0, 0, 20, 20}, {100, 10, 0.2f, 20}, false, false, view, pieces), 0);
  // 20 texels over 20.4 px starting at 9.8: whole pixels 10..30, one unscaled copy.
  ASSERT_EQ(CopyClip::Cut({5, 6, 20, 20}, {9.8f, 10, 20.4f, 19.7f}, false, false, view, pieces), 1);
  EXPECT_EQ(pieces[0].dest.x, 10);
  EXPECT_EQ(pieces[0].dest.w, 20);
  EXPECT_EQ(pieces[0].dest.h, 20);
  EXPECT_EQ(pieces[0].source.w, 20);
  // Half off the left edge, unscaled: the left half of the texels is dropped, not squeezed.
  ASSERT_EQ(CopyClip::Cut({5, 6, 20, 20}, {-10, 10, 20, 20}, false, false, view, pieces), 1);
  EXPECT_EQ(pieces[0].source.x, 15);
  EXPECT_EQ(pieces[0].source.w, 10);
  EXPECT_EQ(pieces[0].dest.x, 0);
  EXPECT_EQ(pieces[0].dest.w, 10);
}

// A picture with detail in every texel, so a wrong texel shows.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      p[2] = static_cast<uint8_t>(((x / 3) + (y / 3)) % 2 ? 230 : 20);
      p[3] = static_cast<uint8_t>(x < 2 ? 128 : 255);  // a translucent margin on the left
    }
  return rgba;
}

// The frame as SDL draws the whole copy itself (how every copy was drawn before cutting).
std::string DrawnBySdl(int w, int h, const std::vector<uint8_t>& rgba, int tw, int th,
                       const DrawQuad& q) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
  SDL_UpdateTexture(t, nullptr, rgba.data(), tw * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, static_cast<Uint8>(std::lround(q.color.r * 255)),
                         static_cast<Uint8>(std::lround(q.color.g * 255)),
                         static_cast<Uint8>(std::lround(q.color.b * 255)));
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(q.color.a * 255)));
  SDL_SetRenderDrawColor(r, 10, 20, 200, 255);
  SDL_RenderClear(r);
  const SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                     static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
  // Edges at whole pixels, as the cut copies place them; a turned copy where it is.
  const float x0 = std::round(q.dest.x), y0 = std::round(q.dest.y);
  const SDL_FRect dst = q.angleDegrees != 0
                            ? SDL_FRect{q.dest.x, q.dest.y, q.dest.width, q.dest.height}
                            : SDL_FRect{x0, y0, std::round(q.dest.x + q.dest.width) - x0,
                                        std::round(q.dest.y + q.dest.height) - y0};
  const SDL_FPoint centre{q.pivot.x, q.pivot.y};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(r, t, &src, &dst, q.angleDegrees, &centre, static_cast<SDL_RendererFlip>(flip));
  std::string out(static_cast<size_t>(w) * h * 4, '\0');
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return out;
}

// Pixels of `ours` with no pixel within one step in `theirs` of nearly the same colour.
int Mismatches(const std::string& ours, const std::string& theirs, int w, int h) {
  auto near = [&](int x, int y, int tx, int ty) {
    if (tx < 0 || ty < 0 || tx >= w || ty >= h) return false;
    for (int ch = 0; ch < 4; ++ch) {
      const int a = static_cast<uint8_t>(ours[(static_cast<size_t>(y) * w + x) * 4 + ch]);
      const int b = static_cast<uint8_t>(theirs[(static_cast<size_t>(ty) * w + tx) * 4 + ch]);
      if (std::abs(a - b) > 6) return false;
    }
    return true;
  };
  int bad = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = near(x, y, x + dx, y + dy);
      bad += !found;
    }
  return bad;
}

uint32_t PixelAt(const std::string& rgba, int w, int x, int y) {
  const auto* p =
      reinterpret_cast<const uint8_t*>(rgba.data()) + (static_cast<size_t>(y) * w + x) * 4;
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

TEST(CopyClip, SpriteHalfOffTheViewDrawsThePictureSdlDrew) {
  constexpr int kW = 320, kH = 180, kTw = 48, kTh = 36;
  const std::vector<uint8_t> rgba = Pattern(kTw, kTh);
  struct Shot {
    const char* what;
    Rect source, dest;
    bool flipX, flipY;
    float angle = 0;  // turned about `pivot`, from the rectangle's corner
    Vec2 pivot{};
    Color color = Color::White();
  } shots[] = {
      {"half off the left, 1.03x", {0, 0, 48, 36}, {-24.5f, 60.2f, 49.4f, 37.1f}, false, false},
      {"off the bottom right, 3.3x", {4, 2, 40, 30}, {250.4f, 120.7f, 132, 99}, false, false},
      {"backdrop over the whole view", {0, 0, 48, 36}, {-203.3f, -61.1f, 640, 380}, false, false},
      {"flipped, off the top", {0, 0, 48, 36}, {100.2f, -40.6f, 96.5f, 72.2f}, true, false},
      {"unscaled, off the right", {0, 0, 48, 36}, {296.4f, 30.2f, 48, 36}, false, true},
      {"large translucent backdrop, kept stretched",
       {0, 0, 48, 36},
       {-40.6f, 20.3f, 390, 150},
       false,
       false},
      {"turned a little about its centre",
       {0, 0, 48, 36},
       {60.3f, 50.6f, 96, 72},
       false,
       false,
       17,
       {48, 36}},
      {"turned, tinted and mirrored",
       {4, 2, 40, 30},
       {150, 40, 80, 60},
       true,
       false,
       -40,
       {40, 30},
       {1, 0.6f, 0.8f, 0.7f}},
      {"turned over the top left corner",
       {0, 0, 48, 36},
       {-30, -20, 96, 72},
       false,
       true,
       65,
       {10, 10}},
      {"a quarter turn", {0, 0, 48, 36}, {200, 60, 96, 72}, false, false, 90, {48, 36}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.what);
    auto system = RenderSystem::CreateHeadless(kW, kH);
    ASSERT_TRUE(system);
    RenderDevice* device = &system->device();
    auto texture = device->CreateTexture(kTw, kTh, rgba.data());
    ASSERT_TRUE(texture);
    DrawQuad q;
    q.texture = texture.get();
    q.source = s.source;
    q.dest = s.dest;
    q.flipX = s.flipX;
    q.flipY = s.flipY;
    q.angleDegrees = s.angle;
    q.pivot = s.pivot;
    q.color = s.color;
    device->Clear({10 / 255.0f, 20 / 255.0f, 200 / 255.0f, 1});
    device->Draw(q);
    std::string ours;
    int w = 0, h = 0;
    ASSERT_TRUE(device->ReadPixels(ours, w, h));
    const std::string theirs = DrawnBySdl(kW, kH, rgba, kTw, kTh, q);
    EXPECT_LT(Mismatches(ours, theirs, kW, kH), kW * kH / 1000) << "more than 0.1 % differ";
  }
}

TEST(CopyClip, AStretchedBackdropFollowsTheSizeItIsDrawnAt) {
  constexpr int kW = 320, kH = 180, kTw = 48, kTh = 36;
  const std::vector<uint8_t> rgba = Pattern(kTw, kTh);
  auto system = RenderSystem::CreateHeadless(kW, kH);
  ASSERT_TRUE(system);
  RenderDevice& device = system->device();
  auto texture = device.CreateTexture(kTw, kTh, rgba.data());
  DrawQuad q;
  q.texture = texture.get();
  q.source = {0, 0, kTw, kTh};
  // Frame after frame at one size, then the view grows and the backdrop with it; a tint too.
  // A pixel larger reuses the kept copy and repeats its last column and row.
  const Rect sizes[] = {
      {-10, 10, 300, 150}, {-10, 10, 300, 150}, {-10, 10, 301, 151}, {-30, 5, 360, 170}};
  for (const Rect& dest : sizes) {
    q.dest = dest;
    q.color = dest.width > 300 ? Color{1, 0.5f, 0.5f, 0.8f} : Color::White();
    device.Clear({10 / 255.0f, 20 / 255.0f, 200 / 255.0f, 1});
    device.Draw(q);
    std::string ours;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(ours, w, h));
    device.Present();
    const std::string theirs = DrawnBySdl(kW, kH, rgba, kTw, kTh, q);
    EXPECT_LT(Mismatches(ours, theirs, kW, kH), kW * kH / 1000) << dest.width << " px wide";
    // Every pixel the copy covers shows it (no texel is fully transparent): none is left bare.
    int bare = 0;
    for (int y = std::max(0, int(dest.y)); y < std::min(kH, int(dest.y + dest.height)); ++y)
      for (int x = std::max(0, int(dest.x)); x < std::min(kW, int(dest.x + dest.width)); ++x)
        bare += PixelAt(ours, kW, x, y) == 0x0a14c8u;
    EXPECT_EQ(bare, 0) << dest.width << " px wide";
  }
}

// An opaque 8 x 8 RGBA texture of one colour.
std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgba(8 * 8 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = 255;
  }
  return rgba;
}

TEST(CopyClip, OpaqueCopiesReplaceWhatIsBelowAndAClearStillShowsWhereNothingCovers) {
  constexpr int kW = 64, kH = 32;
  const std::vector<uint8_t> green = Solid(0, 255, 0);
  auto system = RenderSystem::CreateHeadless(kW, kH);
  ASSERT_TRUE(system);
  RenderDevice* device = &system->device();
  auto texture = device->CreateTexture(8, 8, green.data());
  DrawQuad q;
  q.texture = texture.get();
  q.source = {0, 0, 8, 8};
  q.opaque = true;
  std::string px;
  int w = 0, h = 0;
  // Covering only the left half: the clear shows on the right.
  device->Clear({1, 0, 0, 1});
  q.dest = {0, 0, 32, 32};
  device->Draw(q);
  ASSERT_TRUE(device->ReadPixels(px, w, h));
  EXPECT_EQ(PixelAt(px, w, 10, 10), 0x00ff00u);
  EXPECT_EQ(PixelAt(px, w, 50, 10), 0xff0000u);
  // Covering all of it, the frame is the copy (the clear it replaced leaves no trace), and a
  // translucent copy drawn after it still blends over it.
  device->Clear({1, 0, 0, 1});
  q.dest = {-3.2f, -1.5f, 70, 36};
  device->Draw(q);
  DrawQuad over = q;
  over.opaque = false;
  over.color = {1, 1, 1, 0.5f};
  over.dest = {40, 0, 8, 8};
  const std::vector<uint8_t> blue = Solid(0, 0, 255);
  auto blueTexture = device->CreateTexture(8, 8, blue.data());
  over.texture = blueTexture.get();
  device->Draw(over);
  ASSERT_TRUE(device->ReadPixels(px, w, h));
  EXPECT_EQ(PixelAt(px, w, 0, 0), 0x00ff00u);
  EXPECT_EQ(PixelAt(px, w, 63, 31), 0x00ff00u);
  const uint32_t mixed = PixelAt(px, w, 44, 4);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xff), 128, 2);
}

TEST(CopyClip, OpaqueCopiesSideBySideStandInForTheClearAndWhatStaysBareIsCleared) {
  constexpr int kW = 64, kH = 32;
  const std::vector<uint8_t> green = Solid(0, 255, 0);
  auto system = RenderSystem::CreateHeadless(kW, kH);
  ASSERT_TRUE(system);
  RenderDevice& device = system->device();
  auto texture = device.CreateTexture(8, 8, green.data());
  // Opaque copies after a red clear (a wrapped backdrop's tiles, bands, a copy in the middle),
  // then a translucent one: a pixel shows green where a copy covers it and red elsewhere,
  // whichever copies stand in for parts of the clear and whatever is left for it to fill.
  const struct {
    const char* name;
    std::vector<Rect> tiles;
  } cases[] = {
      {"two tiles across", {{-5, 0, 45, 32}, {40, -2, 30, 40}}},
      {"two tiles with a gap", {{0, 0, 30, 32}, {34, 0, 30, 32}}},
      {"right tile first", {{50, 0, 14, 32}, {0, 0, 50, 32}}},
      {"bands down", {{0, 0, 64, 10}, {0, 10, 64, 22}}},
      {"bottom band only", {{0, 20, 64, 12}}},
      {"a copy in the middle", {{20, 8, 20, 16}, {0, 0, 10, 32}}},
      {"a band then a tile beside it", {{0, 0, 64, 12}, {0, 12, 20, 20}}},
      {"clipped tiles", {{-40, 0, 80, 32}, {30, 0, 50, 32}}},
  };
  for (const auto& c : cases) {
    device.Clear({1, 0, 0, 1});
    DrawQuad q;
    q.texture = texture.get();
    q.source = {0, 0, 8, 8};
    q.opaque = true;
    for (const Rect& tile : c.tiles) {
      q.dest = tile;
      device.Draw(q);
    }
    DrawQuad veil = q;
    veil.opaque = false;
    veil.color = {1, 1, 1, 0.5f};
    veil.dest = {56, 24, 8, 8};
    device.Draw(veil);
    std::string px;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(px, w, h));
    auto covered = [&](int x, int y) {
      return std::any_of(c.tiles.begin(), c.tiles.end(), [&](const Rect& t) {
        return x >= t.x && x < t.x + t.width && y >= t.y && y < t.y + t.height;
      });
    };
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < 56; ++x)
        wrong += PixelAt(px, w, x, y) != (covered(x, y) ? 0x00ff00u : 0xff0000u);
    EXPECT_EQ(wrong, 0) << c.name;
    // Under the veil: half green over whichever colour is there.
    const uint32_t mixed = PixelAt(px, w, 60, 28);
    const bool green = covered(60, 28);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xff), green ? 0 : 127, 2) << c.name;
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), green ? 255 : 128, 2) << c.name;
    device.Present();
  }
}

TEST(CopyClip, FillsCoverThePixelsSdlFillsAndBlendAlike) {
  constexpr int kW = 96, kH = 64;
  const struct {
    Rect dest;
    Color color;
    Rect clip;
  } fills[] = {
      {{-10, -10, 200, 200}, {0.9f, 0.6f, 0.1f, 1}, {}},               // the whole frame, opaque
      {{10.7f, 5.2f, 30.6f, 20.9f}, {0.2f, 0.8f, 0.4f, 0.5f}, {}},     // fractional, half
      {{-7.5f, 40, 20, 9.5f}, {1, 1, 1, 0.25f}, {}},                   // off the left edge
      {{80.2f, 50.1f, 0.4f, 0.3f}, {0, 0, 0, 0.8f}, {}},               // under a pixel
      {{50, -3, 60, 30}, {0.1f, 0.1f, 0.9f, 0.7f}, {60, 10, 20, 30}},  // inside a clip
      {{20, 30, 40, 20}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 40, 64}},       // opaque, clipped
      {{100, 70, 10, 10}, {1, 0, 0, 1}, {}},                           // off the frame
  };
  auto system = RenderSystem::CreateHeadless(kW, kH);
  ASSERT_TRUE(system);
  RenderDevice& device = system->device();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  device.Clear({10 / 255.0f, 20 / 255.0f, 200 / 255.0f, 1});
  SDL_SetRenderDrawColor(sdl, 10, 20, 200, 255);
  SDL_RenderClear(sdl);
  for (const auto& f : fills) {
    device.SetClip(f.clip);
    device.Draw({.dest = f.dest, .color = f.color});
    const SDL_Rect clip{static_cast<int>(f.clip.x), static_cast<int>(f.clip.y),
                        static_cast<int>(f.clip.width), static_cast<int>(f.clip.height)};
    SDL_RenderSetClipRect(sdl, f.clip.width > 0 ? &clip : nullptr);
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_SetRenderDrawColor(sdl, channel(f.color.r), channel(f.color.g), channel(f.color.b),
                           channel(f.color.a));
    const SDL_FRect dst{f.dest.x, f.dest.y, f.dest.width, f.dest.height};
    SDL_RenderFillRectF(sdl, &dst);
  }
  device.SetClip({});
  std::string ours, theirs(static_cast<size_t>(kW) * kH * 4, '\0');
  int w = 0, h = 0;
  ASSERT_TRUE(device.ReadPixels(ours, w, h));
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, theirs.data(), kW * 4);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  // The same pixels filled; the blend may round a step apart (SDL truncates, ours rounds).
  int worst = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    worst =
        std::max(worst, std::abs(static_cast<uint8_t>(ours[i]) - static_cast<uint8_t>(theirs[i])));
  EXPECT_LE(worst, 2);
  // A rectangle out of all range (a layout gone wrong) fills what it reaches, or nothing when it
  // is not a number.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Rect absurd[] = {{nan, 0, 10, 10}, {0, 0, nan, 10}, {-1e30f, 60, 2e30f, 1e30f}};
  for (const Rect& dest : absurd) device.Draw({.dest = dest, .color = {0, 0, 0, 1}});
  std::string after;
  ASSERT_TRUE(device.ReadPixels(after, w, h));
  EXPECT_EQ(PixelAt(after, w, 5, 5), PixelAt(ours, w, 5, 5)) << "not a number";
  EXPECT_EQ(PixelAt(after, w, 50, 62), 0u) << "from far left to far right, row 60 on";
  EXPECT_EQ(PixelAt(after, w, 50, 59), PixelAt(ours, w, 50, 59));
}

}  // namespace
}  // namespace sd
