// The cost of drawing a frame of sprites through our renderer (RenderSystem: collect, sort,
// cull, place, draw) beside the same sprites drawn by a bare SDL_RenderCopyExF loop, both on
// the headless software target in the same run. Target: ours within 1.25 x the raw loop. Also a
// translucent fill over the frame, ours beside SDL's.
#include <SDL2/SDL.h>  // the raw baseline talks to SDL directly
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/BuildPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = 100;  // orthographic size 3.6 on 720 px

std::shared_ptr<sd::Sprite> BenchSprite() {
  sd::RegisterRenderComponents();
  sd::Resources::SetSearchRoots({game::BuiltAssetDir(), game::BuiltCookedDir()});
  return sd::Resources::Load<sd::Sprite>("sprites/demo/coin");
}

// The same scattered positions for both loops (world units, camera at the origin).
std::vector<sd::Vec2> Positions(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-6.4f, 6.4f), y(-3.6f, 3.6f);
  std::vector<sd::Vec2> out(n);
  for (auto& p : out) p = {x(rng), y(rng)};
  return out;
}

void DrawSprites(benchmark::State& state, float turnDegrees) {
  const int n = static_cast<int>(state.range(0));
  auto sprite = BenchSprite();
  sd::Engine engine;
  auto& rs = engine.AddSystem(sd::RenderSystem::CreateHeadless(kWidth, kHeight));
  auto& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<sd::Camera>().orthographicSize = kHeight / kPixelsPerUnit / 2;
  int i = 0;
  for (sd::Vec2 p : Positions(n)) {
    auto& o = engine.CreateObject("S");
    o.transform().SetPosition({p.x, p.y, 0});
    o.transform().SetRotation(turnDegrees);
    auto& r = o.AddComponent<sd::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = i++ % 4;
  }
  for (auto _ : state) {
    rs.DrawFrame();
    rs.device().Present();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_DrawSprites(benchmark::State& state) {
  DrawSprites(state, 0);
}
void BM_DrawSpritesRotated(benchmark::State& state) {
  DrawSprites(state, 30);
}

void BM_RawSDLDraw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto sprite = BenchSprite();
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  const sd::PixelImage& img = sprite->page->Pixels();
  std::vector<uint8_t> argb(img.rgba.size());
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
  SDL_UpdateTexture(tex, nullptr, argb.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const SDL_Rect src{static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                     static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height)};
  std::vector<SDL_FRect> dst;
  for (sd::Vec2 p : Positions(n))
    dst.push_back({kWidth / 2.0f + p.x * kPixelsPerUnit - src.w / 2.0f,
                   kHeight / 2.0f - p.y * kPixelsPerUnit - src.h / 2.0f, static_cast<float>(src.w),
                   static_cast<float>(src.h)});
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const SDL_FRect& d : dst) SDL_RenderCopyExF(r, tex, &src, &d, 0, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// A translucent fill over the whole frame (a shade behind a dialog), through our device and
// through SDL's own software fill.
void BM_ShadeFrame(benchmark::State& state) {
  auto rs = sd::RenderSystem::CreateHeadless(kWidth, kHeight);
  sd::RenderDevice& d = rs->device();
  for (auto _ : state) {
    d.Clear(sd::Color::Black());
    d.Draw({.dest = {0, 0, float(kWidth), float(kHeight)}, .color = {0.05f, 0.07f, 0.12f, 0.92f}});
    d.Present();
  }
}

void BM_RawSDLShadeFrame(benchmark::State& state) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 13, 18, 31, 235);
    SDL_RenderFillRect(r, nullptr);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BM_ShadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSDLShadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSprites)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSDLDraw)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpritesRotated)->Arg(2000)->Unit(benchmark::kMillisecond);
