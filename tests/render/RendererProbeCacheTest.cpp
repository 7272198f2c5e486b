// The renderer probe's answer kept in the data folder: reused under the same key, probed again
// and replaced when the key changes or the file is unusable, a failed probe not kept; the key
// follows the video driver; and the game's second windowed launch reads it instead of probing.
#include "platform/render/RendererProbeCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/GameProcess.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
  const fs::path dir = fs::path(::testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RendererProbeCache, ReusedUnderItsKeyAndProbedAgainWhenTheKeyChanges) {
  const fs::path file = FreshFolder("probe_cache_keys") / "renderer-probe.json";
  const RendererProbeCache cache(file);
  int probes = 0;
  auto answer = [&probes](RendererKind kind) {
    return [&probes, kind] {
      ++probes;
      return RendererChoice{kind, "probed"};
    };
  };
  // First launch: probes, keeps the answer.
  EXPECT_EQ(cache.Choose("gpu machine", answer(RendererKind::Accelerated)).kind,
            RendererKind::Accelerated);
  EXPECT_EQ(probes, 1);
  EXPECT_TRUE(fs::exists(file));
  // Second launch, same key: the kept answer, no probe (the probe would now say otherwise).
  const RendererChoice again = cache.Choose("gpu machine", answer(RendererKind::Software));
  EXPECT_EQ(again.kind, RendererKind::Accelerated);
  EXPECT_EQ(again.reason, "probed (as probed before)");
  EXPECT_EQ(probes, 1);
  // The driver changed: probed again, and the new answer replaces the old.
  EXPECT_EQ(cache.Choose("driver upgraded", answer(RendererKind::Software)).kind,
            RendererKind::Software);
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(cache.Choose("driver upgraded", answer(RendererKind::Accelerated)).kind,
            RendererKind::Software);
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(cache.Choose("gpu machine", answer(RendererKind::Accelerated)).kind,
            RendererKind::Accelerated);
  EXPECT_EQ(probes, 3) << "only the latest answer is kept";
}

TEST(RendererProbeCache, UnusableFilesAndFailedProbesAreNotTrusted) {
  const fs::path file = FreshFolder("probe_cache_broken") / "renderer-probe.json";
  const RendererProbeCache cache(file);
  int probes = 0;
  auto probe = [&probes] {
    ++probes;
    return RendererChoice{RendererKind::Software, "probed"};
  };
  for (const char* text : {"{ not json", R"({"key": "k", "kind": "quantum", "reason": "x"})",
                           R"({"key": "k", "kind": "software"})", R"(["k", "software"])"}) {
    SCOPED_TRACE(text);
    std::ofstream(file) << text;
    const int before = probes;
    EXPECT_EQ(cache.Choose("k", probe).reason, "probed");
    EXPECT_EQ(probes, before + 1);
  }
  // A probe that gave no answer is not kept: the next launch tries again.
  fs::remove(file);
  auto failing = [&probes] {
    ++probes;
    return RendererChoice{RendererKind::Software, "renderer probe gave no answer", false};
  };
  cache.Choose("k", failing);
  EXPECT_FALSE(fs::exists(file));
  const int before = probes;
  cache.Choose("k", failing);
  EXPECT_EQ(probes, before + 1);
  // Without a data folder nothing is kept and every launch probes.
  const RendererProbeCache none{fs::path()};
  none.Choose("k", probe);
  none.Choose("k", probe);
  EXPECT_EQ(probes, before + 3);
}

TEST(RendererProbeCache, TheKeyFollowsTheVideoDriver) {
  std::string x11, wayland;
  {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    x11 = RendererProbeCache::CurrentKey();
    EXPECT_EQ(RendererProbeCache::CurrentKey(), x11) << "the same machine, the same key";
  }
  {
    ScopedEnv driver("SDL_VIDEODRIVER", "wayland");
    wayland = RendererProbeCache::CurrentKey();
  }
  EXPECT_NE(x11, wayland);
}

TEST(RendererProbeCache, TheGamesSecondWindowedLaunchReadsTheKeptAnswer) {
  const fs::path data = FreshFolder("probe_cache_game");
  ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  const std::string args = "--frames 2 --scene Sample --backend off --data-dir " + data.string();
  const sdtest::GameResult first = sdtest::RunGame(args);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("RENDER: video driver \"offscreen\" has no GPU\n"), std::string::npos)
      << first.output;
  EXPECT_TRUE(fs::exists(data / "renderer-probe.json"));
  const sdtest::GameResult second = sdtest::RunGame(args);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("RENDER: video driver \"offscreen\" has no GPU (as probed before)"),
            std::string::npos)
      << second.output;
}

}  // namespace
}  // namespace sd
