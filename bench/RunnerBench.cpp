// A whole headless runner run with the autoplay bot: frames simulated per second.
#include <benchmark/benchmark.h>

#include "game/Game.h"
#include "platform/core/Log.h"

namespace {

void BM_RunnerRun(benchmark::State& state) {
  sd::LogCapture quiet;  // keep the run's log lines out of the report
  double frames = 0;
  for (auto _ : state) {
    sd::AppConfig config;
    config.headless = true;
    config.autoplay = true;
    config.frames = static_cast<int>(state.range(0));
    config.scene = "Game Scene";
    config.backend.kind = sd::BackendOption::Kind::Off;
    game::UseThisBuild(config);
    // No data folder: settings stay in memory, so the figure is the simulation's own cost and
    // not the disk's (the allowance writes two durable settings every 5 s of game time).
    config.dataDir.clear();
    sd::App app(config, game::GameHooks(config));
    if (app.Run() != 0) state.SkipWithError("the run did not start");
    state.SetIterationTime(app.wallSeconds());  // the frame loop only, not the loading
    frames += app.framesRun();
  }
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerRun)->Arg(3600)->Arg(16200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
