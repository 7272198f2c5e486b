// Scene-test fixture.
#include "support/SceneTest.h"
#include "game/BuildPaths.h"

#include <fstream>
#include <random>

#include "game/RegisterComponents.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/data/JsonSceneBuilder.h"
#include "platform/data/ProjectData.h"

namespace sdtest {

SceneTest::SceneTest() {
  log_ = std::make_unique<sd::LogCapture>();
  engine_ = std::make_unique<sd::Engine>();
  sd::Random::Seed(1);
  std::random_device rd;
  tempDir_ = std::filesystem::temp_directory_path() /
             ("skydasher-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(tempDir_);
  sd::ConfigureResources(tempDir_);
  sd::RegisterEngineLoaders();
  game::RegisterAllComponents();
  engine_->scenes().SetBuilder(std::make_unique<sd::JsonSceneBuilder>());
  // Every test starts from the project's own layer names, tags and collision matrix, whatever
  // an earlier test in this process changed.
  sd::Layers::ResetToDefaults();
  sd::ProjectData project;
  std::string error;
  std::filesystem::path assets = game::BuiltAssetDir();
  if (!sd::ProjectData::Load(assets / "project.json", assets, engine_->scenes(), project, error) ||
      !sd::ApplyProjectSettings(project, error))
    ADD_FAILURE() << error;
  engine_->scenes().SetBuildList({});
}

SceneTest::~SceneTest() {
  engine_.reset();
  log_.reset();
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

std::string SceneTest::WriteFile(const std::string& relativePath, const std::string& text) {
  auto path = tempDir_ / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

sd::Scene* SceneTest::LoadSceneText(const std::string& json, const std::string& name) {
  std::string file = WriteFile("scenes/" + name + ".json", json);
  std::string error;
  sd::Scene* s = engine_->scenes().LoadSceneFileNow(file, sd::LoadSceneMode::Single, error, name);
  EXPECT_NE(s, nullptr) << error;
  return s;
}

std::string SceneTest::TryLoadSceneText(const std::string& json) {
  std::string file = WriteFile("scenes/try.json", json);
  std::string error;
  engine_->scenes().LoadSceneFileNow(file, sd::LoadSceneMode::Additive, error);
  return error;
}

void SceneTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(frameSeconds);
}

bool SceneTest::StepUntil(const std::function<bool()>& cond, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (cond()) return true;
    engine_->Frame(frameSeconds);
  }
  return cond();
}

}  // namespace sdtest
