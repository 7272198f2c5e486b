// The scene-test fixture: a fresh headless engine with fixed-length frames, a temporary folder,
// log capture, scene loading from text, and stepping helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TempFolder.h"

namespace sdtest {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest();
  ~SceneTest() override;

  sd::Engine& engine() { return *engine_; }
  sd::LogCapture& log() { return *log_; }
  const std::filesystem::path& tempDir() const { return temp_.path(); }

  // Writes text to a file in the temporary folder; returns its path.
  std::string WriteFile(const std::string& relativePath, const std::string& text);
  // Loads a scene from JSON text now; fails the test on a load error.
  sd::Scene* LoadSceneText(const std::string& json, const std::string& name = "Test Scene");
  // Tries to load; returns the error line (empty on success).
  std::string TryLoadSceneText(const std::string& json);

  void Step(int frames = 1);
  // Steps until cond holds; false if it did not within maxFrames.
  bool StepUntil(const std::function<bool()>& cond, int maxFrames = 6000);
  // Polls the current backend client and steps a frame, as the frame loop does, until cond holds
  // (false if no answer came within 10 s of real time).
  bool PumpUntil(const std::function<bool()>& cond);
  float frameSeconds = 1.0f / 60;

 private:
  std::unique_ptr<sd::LogCapture> log_;
  std::unique_ptr<sd::Engine> engine_;
  TempFolder temp_{"scene"};
};

}  // namespace sdtest
