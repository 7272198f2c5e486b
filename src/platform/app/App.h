// The application: sets up the engine with its systems and content, loads the first scene and
// runs the main loop, windowed or headless.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/AppConfig.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectData.h"

namespace sd {

class Settings;
class Window;
class RenderSystem;
class InputRecorder;
class InputReplay;

class App {
 public:
  // What the game adds to the engine layer's set-up.
  struct Hooks {
    std::function<void()> registerComponents;
    // The engine is set up and no scene is loaded yet; false (with a sentence in error) stops
    // the start.
    std::function<bool(App&, std::string& error)> beforeFirstScene;
    std::function<void(App&)> afterStart;  // the first scene is loaded
    std::function<void(App&)> afterFrame;  // each frame
    std::function<void(App&)> beforeExit;  // the loop has ended
  };

  App(AppConfig config, Hooks hooks);
  ~App();

  // Runs the whole program; returns the process exit status (1 without a display, 2 for bad
  // content).
  int Run();

  Engine& engine() { return *engine_; }
  const AppConfig& config() const { return config_; }
  const ProjectData& project() const { return project_; }
  int framesRun() const { return framesRun_; }
  double wallSeconds() const { return wallSeconds_; }

 private:
  bool Start(std::string& error);
  std::unique_ptr<RenderSystem> MakeRenderSystem(std::string& error);
  bool LoadFirstScene(std::string& error);
  // --record, --replay, --input-script: hands the recorder and the replay to the input system
  // and starts the script.
  bool StartInputTape(std::string& error);
  void EndReplay();
  int RunHeadless();
  int RunWindowed();
  void HandleFocus(bool focused);

  AppConfig config_;
  Hooks hooks_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
  ProjectData project_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputReplay> replay_;
  int framesRun_ = 0;
  double wallSeconds_ = 0;
};

}  // namespace sd
