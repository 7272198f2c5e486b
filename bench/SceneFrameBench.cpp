// One logged frame of the run scene (the bot playing, 4 s in, HUD included) replayed on the
// headless software target: BM_DrawSceneFrame through our render device (copies cut to the view
// and copied into the target's pixels by the device itself, opaque ones unblended, a covered clear
// skipped) beside BM_DrawSceneFrameAsSdlCopies, the same calls handed to SDL whole as they were
// before.
#include <SDL2/SDL.h>  // the baseline talks to SDL directly
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/Game.h"
#include "game/RegisterComponents.h"
#include "platform/app/AppConfig.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ProjectData.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "runner/RunnerAutopilot.h"

namespace {

struct Call {
  enum Kind { Clear, Draw, Line, Clip } kind;
  sd::DrawQuad quad;
  sd::Vec2 from, to;
  float width = 0;
  sd::Color color;
  sd::Rect clip;
};

// Passes everything to the real device and notes the drawing calls of the frame.
class LoggingDevice : public sd::RenderDevice {
 public:
  explicit LoggingDevice(sd::RenderDevice& inner) : inner_(inner) {}
  int outputWidth() const override { return inner_.outputWidth(); }
  int outputHeight() const override { return inner_.outputHeight(); }
  std::unique_ptr<sd::Texture> CreateTexture(int w, int h, const uint8_t* rgba) override {
    return inner_.CreateTexture(w, h, rgba);
  }
  std::unique_ptr<sd::Texture> LoadTexture(const std::string& path, std::string& error) override {
    return inner_.LoadTexture(path, error);
  }
  void Clear(sd::Color c) override {
    log.push_back({.kind = Call::Clear, .color = c});
    inner_.Clear(c);
  }
  void Draw(const sd::DrawQuad& q) override {
    log.push_back({.kind = Call::Draw, .quad = q});
    inner_.Draw(q);
  }
  void DrawLine(sd::Vec2 from, sd::Vec2 to, float width, sd::Color c) override {
    log.push_back({.kind = Call::Line, .from = from, .to = to, .width = width, .color = c});
    inner_.DrawLine(from, to, width, c);
  }
  void SetClip(sd::Rect clip) override {
    log.push_back({.kind = Call::Clip, .clip = clip});
    inner_.SetClip(clip);
  }
  bool ReadPixels(std::string& out, int& w, int& h) override {
    return inner_.ReadPixels(out, w, h);
  }
  void Present() override { inner_.Present(); }

  std::vector<Call> log;

 private:
  sd::RenderDevice& inner_;
};

// The run scene played by the bot for `frames` frames, and the calls of the next frame drawn.
struct LoggedFrame {
  std::unique_ptr<sd::RenderSystem> target;  // owns the software device the frame replays on
  std::unique_ptr<sd::Engine> engine;
  std::vector<Call> calls;
  bool ok = false;

  explicit LoggedFrame(int frames) {
    sd::LogCapture quiet;
    target = sd::RenderSystem::CreateHeadless(1280, 720);  // before the engine: it adopts nothing
    engine = std::make_unique<sd::Engine>();
    engine->SetHeadless(true);
    sd::AppConfig config;
    config.headless = true;
    config.backend.kind = sd::BackendOption::Kind::Off;
    config.backendOffline = true;
    game::UseThisBuild(config);
    sd::EngineStartOptions start;
    start.assetDir = config.assetDir;
    start.cookedDir = config.cookedDir;
    start.registerComponents = game::RegisterAllComponents;
    sd::ProjectData project;
    std::string error;
    if (!sd::StartEngine(*engine, start, project, error)) return;
    auto device = std::make_unique<LoggingDevice>(target->device());
    LoggingDevice* logging = device.get();
    sd::AddEngineSystems(
        *engine, config,
        std::make_unique<sd::RenderSystem>(std::move(device), sd::DrawMode::OnRequest));
    if (!engine->scenes().LoadSceneNow("Game Scene", sd::LoadSceneMode::Single, error)) return;
    if (sd::SceneObject* player = sd::FindWithTag("Player"))
      player->AddComponent<runner::RunnerAutopilot>();
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60);
    logging->log.clear();
    engine->GetSystem<sd::RenderSystem>()->DrawFrame();
    calls = std::move(logging->log);
    ok = !calls.empty();
  }
};

LoggedFrame& Frame() {
  static LoggedFrame frame(240);
  return frame;
}

// Plays the logged calls on `d`; `instead` may take a clear or a copy itself (true) instead.
template <typename Instead>
void Replay(const std::vector<Call>& calls, sd::RenderDevice& d, Instead instead) {
  for (const Call& c : calls) {
    if ((c.kind == Call::Clear || c.kind == Call::Draw) && instead(c)) continue;
    if (c.kind == Call::Clear) d.Clear(c.color);
    if (c.kind == Call::Draw) d.Draw(c.quad);
    if (c.kind == Call::Line) d.DrawLine(c.from, c.to, c.width, c.color);
    if (c.kind == Call::Clip) d.SetClip(c.clip);
  }
}

void BM_DrawSceneFrame(benchmark::State& state) {
  LoggedFrame& f = Frame();
  if (!f.ok) return state.SkipWithError("the run scene did not load");
  sd::RenderDevice& d = f.target->device();
  for (auto _ : state) {
    Replay(f.calls, d, [](const Call&) { return false; });
    d.Present();
  }
  state.counters["calls"] = static_cast<double>(f.calls.size());
}

SDL_Color ToSdl(sd::Color c) {
  auto ch = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A copy as SDL was handed it before: the whole quad, blended, float destination.
void CopyWhole(SDL_Renderer* r, const sd::DrawQuad& q) {
  const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
  const SDL_Color c = ToSdl(q.color);
  SDL_Texture* t = static_cast<const sd::SdlTexture*>(q.texture)->handle();
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const SDL_Rect src{static_cast<int>(q.source.x), static_cast<int>(q.source.y),
                     static_cast<int>(q.source.width), static_cast<int>(q.source.height)};
  if (q.angleDegrees == 0 && !q.flipX && !q.flipY) {
    SDL_RenderCopyF(r, t, &src, &dst);
    return;
  }
  const SDL_FPoint centre{q.pivot.x, q.pivot.y};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(r, t, &src, &dst, q.angleDegrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

void BM_DrawSceneFrameAsSdlCopies(benchmark::State& state) {
  LoggedFrame& f = Frame();
  if (!f.ok) return state.SkipWithError("the run scene did not load");
  auto& d = static_cast<sd::SdlRenderDevice&>(f.target->device());
  SDL_Renderer* r = d.renderer();
  auto whole = [r](const Call& c) {
    if (c.kind == Call::Clear) {
      const SDL_Color s = ToSdl(c.color);
      SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
      SDL_RenderClear(r);
      return true;
    }
    if (!c.quad.texture) return false;  // plain fills take the same path either way
    CopyWhole(r, c.quad);
    return true;
  };
  for (auto _ : state) {
    Replay(f.calls, d, whole);
    SDL_RenderPresent(r);
  }
  state.counters["calls"] = static_cast<double>(f.calls.size());
}

}  // namespace

BENCHMARK(BM_DrawSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSceneFrameAsSdlCopies)->Unit(benchmark::kMillisecond);
