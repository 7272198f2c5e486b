// Durable settings writes: each one its own fsynced transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/storage/Settings.h"

namespace {

void BM_SettingsWrite(benchmark::State& state) {
  // Beside the build, on the disk the game would use, not in a memory file system.
  std::filesystem::path dir = std::filesystem::current_path() / "settings-bench.tmp";
  std::filesystem::remove_all(dir);
  sd::Settings s;
  if (!s.Open(dir / "settings.sqlite")) {
    state.SkipWithError("cannot open the settings file");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    s.SetInt("key" + std::to_string(i % 64), i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  s.Close();
  std::filesystem::remove_all(dir);
}
// Real time: the fsync wait is the cost, and it is not CPU time.
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
