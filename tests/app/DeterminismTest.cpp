// The run scene is deterministic: two headless runs with the autoplay bot and the same seed end
// with the same summary and, bit for bit, the same state of every object.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/RunSummary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsBody.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// FNV-1a over the bytes of what an object is at the end of the run.
class StateHash {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  void Add(const std::string& s) { Add(s.data(), s.size()); }
  void Add(float f) { Add(&f, sizeof f); }
  void Add(sd::Vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void AddTree(const sd::SceneObject& object) {
    ++objects_;
    Add(object.name);
    const bool active = object.activeSelf();
    Add(&active, sizeof active);
    const sd::Transform& t = object.transform();
    Add(t.position());
    Add(t.eulerAngles());
    Add(t.localScale());
    if (auto* body = object.GetComponent<sd::PhysicsBody>()) {
      sd::Vec2 v = body->velocity();
      Add(v.x);
      Add(v.y);
    }
    for (const sd::Transform* child : t.children()) AddTree(child->gameObject());
  }
  uint64_t value() const { return value_; }
  int objects() const { return objects_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
  int objects_ = 0;
};

struct RunEnd {
  int status = -1;
  std::string summary;
  uint64_t hash = 0;
  int objects = 0;
};

RunEnd RunGameScene(uint64_t seed) {
  sdtest::TempFolder data("determinism");  // a fresh settings file for every run
  sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 1800);
  config.autoplay = true;
  config.seed = seed;
  config.dataDir = data.path().string();
  RunEnd end;
  sd::App::Hooks hooks = game::GameHooks(config);
  auto summary = std::make_shared<game::RunSummary>();
  hooks.afterFrame = [summary, gameFrame = hooks.afterFrame](sd::App& app) {
    if (gameFrame) gameFrame(app);
    summary->Observe();
  };
  hooks.beforeExit = [&end, summary](sd::App& app) {
    end.summary = summary->Line(app.framesRun(), 0);  // fps left out: it is wall time
    StateHash hash;
    auto& scenes = app.engine().scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
      for (const sd::SceneObject* root : scenes.GetSceneAt(i)->GetRootObjects())
        hash.AddTree(*root);
    end.hash = hash.value();
    end.objects = hash.objects();
  };
  sd::LogCapture quiet;
  sd::App app(config, std::move(hooks));
  end.status = app.Run();
  return end;
}

TEST(Determinism, TwoRunsWithTheSameSeedEndInTheSameState) {
  const RunEnd first = RunGameScene(7);
  const RunEnd second = RunGameScene(7);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  ASSERT_NE(first.summary, "");
  EXPECT_EQ(first.summary, second.summary);
  EXPECT_GT(first.objects, 100) << "the whole run scene was hashed";
  EXPECT_EQ(first.objects, second.objects);
  EXPECT_EQ(first.hash, second.hash) << first.summary;
  // The hash sees the run: another seed builds another track.
  const RunEnd other = RunGameScene(8);
  EXPECT_NE(other.hash, first.hash) << other.summary;
}

}  // namespace
