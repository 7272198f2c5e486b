// Scene-test fixture.
#include "support/SceneTest.h"

#include "game/BuildPaths.h"
#include "game/RegisterComponents.h"
#include "platform/app/EngineSetup.h"
#include "platform/data/ProjectData.h"
#include "support/Pump.h"

namespace sdtest {

// Starts the game's engine on a temporary folder and advances it for the tests derived from this
// fixture. Scene text is written to that folder and loaded from there, and the stepping helpers
// run frames of frameSeconds, so game time does not follow the real clock.
SceneTest::SceneTest() {
  log_ = std::make_unique<sd::LogCapture>();
  engine_ = std::make_unique<sd::Engine>();
  // The game's own start-up, with resources looked up in the test's folder only.
  sd::EngineStartOptions start;
  start.assetDir = game::BuiltAssetDir();
  start.resourceRoot = temp_.path();
  start.registerComponents = game::RegisterAllComponents;
  sd::ProjectData project;
  std::string error;
  if (!sd::StartEngine(*engine_, start, project, error)) ADD_FAILURE() << error;
  engine_->scenes().SetBuildList({});
}

SceneTest::~SceneTest() {
  // Left to the reverse order of declaration, temp_ would go first and take the files away under a
  // live engine. The log capture goes last so that it still catches shutdown messages.
  engine_.reset();
  log_.reset();
}

std::string SceneTest::WriteFile(const std::string& relativePath, const std::string& text) {
  return temp_.Write(relativePath, text).string();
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
  // Checks once more because the last frame may have met the condition.
  return cond();
}

bool SceneTest::PumpUntil(const std::function<bool()>& cond) {
  auto round = [this] {
    // Looked up again in each round, since a frame may change or remove the current client.
    if (sd::BackendClient* client = sd::BackendClient::Current()) client->Poll();
    engine_->Frame(frameSeconds);
  };
  return sdtest::PumpUntil(round, cond);
}

}  // namespace sdtest
