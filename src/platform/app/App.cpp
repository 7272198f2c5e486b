// Start-up, first scene and the main loop.
#include "platform/app/App.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/app/EngineSetup.h"
#include "platform/app/SdlEventRouter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/Window.h"
#include "platform/storage/Settings.h"

namespace sd {

// Brings the engine up, loads a first scene and runs frames until a quit or a frame limit. Run
// calls Start, which sets up settings, engine, rendering, the other systems, the input tape and
// the scene in that order, and stops at the first step that fails. One of two loops then drives
// Engine::Frame: the headless one with a fixed step, the windowed one with measured time. A replay
// supplies the frame times in both. framesRun_ ties the parts together, as it picks the replay
// frame in the windowed loop and is the count handed to the recorder at the end.
App::App(AppConfig config, Hooks hooks) : config_(std::move(config)), hooks_(std::move(hooks)) {}

App::~App() {
  engine_.reset();  // the render device goes before the window
  window_.reset();
  // Unregisters the settings only if they are still the current ones, so settings installed later
  // by someone else stay.
  if (settings_ && &Settings::Current() == settings_.get()) Settings::SetCurrent(nullptr);
}

bool App::Start(std::string& error) {
  settings_ = std::make_unique<Settings>();
  // Without a data directory the settings are not opened on any file.
  if (!config_.dataDir.empty()) settings_->Open(Settings::DefaultFile(config_.dataDir));
  Settings::SetCurrent(settings_.get());
  engine_ = std::make_unique<Engine>();
  engine_->SetHeadless(config_.headless);
  engine_->scenes().SetWaitForBackgroundLoads(config_.headless);
  EngineStartOptions start;
  start.assetDir = config_.assetDir;
  start.cookedDir = config_.cookedDir;
  start.seed = config_.seed;
  start.registerComponents = hooks_.registerComponents;
  if (!StartEngine(*engine_, start, project_, error)) return false;
  auto render = MakeRenderSystem(error);
  if (!render) return false;
  AddEngineSystems(*engine_, config_, std::move(render));
  // Runs after the engine systems are added, so the hook can look them up, and before the input
  // tape and the first scene.
  if (hooks_.beforeFirstScene && !hooks_.beforeFirstScene(*this, error)) return false;
  return StartInputTape(error) && LoadFirstScene(error);
}

bool App::StartInputTape(std::string& error) {
  auto* input = engine_->GetSystem<InputSystem>();
  if (!config_.replay.empty()) {
    replay_ = std::make_unique<InputReplay>();
    if (!replay_->Load(config_.replay, error)) return false;
    // A differing seed only earns a warning, because the engine has already been started with the
    // configured one.
    if (replay_->seed() && *replay_->seed() != config_.seed)
      Log::Warning("REPLAY: " + std::filesystem::path(config_.replay).filename().string() +
                   " was recorded with --seed " + std::to_string(*replay_->seed()) +
                   "; playing with --seed " + std::to_string(config_.seed));
    // The input system gets a plain pointer while replay_ keeps ownership, so EndReplay must take
    // the pointer back before it frees the replay.
    input->SetReplay(replay_.get());
  }
  if (!config_.inputScript.empty()) {
    auto script = InputScript::Load(config_.inputScript, error);
    if (!script) return false;
    engine_->AddSystem(std::make_unique<InputScript>(std::move(*script)));
  }
  if (!config_.record.empty()) {
    recorder_ = std::make_unique<InputRecorder>();
    if (!recorder_->Open(config_.record, config_.seed, error)) return false;
    input->SetRecorder(recorder_.get());
  }
  return true;
}

void App::EndReplay() {
  engine_->GetSystem<InputSystem>()->SetReplay(nullptr);
  replay_.reset();
  Log::Info("REPLAY: the recording has ended; the devices play on");
}

std::unique_ptr<RenderSystem> App::MakeRenderSystem(std::string& error) {
  if (config_.headless) {
    Screen::SetSize(config_.width, config_.height);
    return RenderSystem::CreateHeadless(config_.width, config_.height);
  }
  // An empty path stands for no cache file when there is no data directory.
  const std::filesystem::path probeCache =
      config_.dataDir.empty() ? std::filesystem::path()
                              : std::filesystem::path(config_.dataDir) / "renderer-probe.json";
  RendererChoice choice = ChooseRenderer(config_.renderer, probeCache);
  Log::Info("RENDER: " + choice.reason);
  WindowOptions options;
  options.title = config_.identity.windowTitle;
  options.width = config_.width;
  options.height = config_.height;
  options.fullscreen = config_.fullscreen;
  options.renderer = choice.kind;
  window_ = Window::Open(options, error);
  if (!window_) return nullptr;
  Window::InstallUrlOpener();
  window_->SetFocusCallback([this](bool focused) { HandleFocus(focused); });
  // Uses the window's real pixel size, which can differ from the requested width and height, for
  // example in fullscreen.
  Screen::SetSize(window_->pixelWidth(), window_->pixelHeight());
  return std::make_unique<RenderSystem>(window_->CreateRenderDevice());
}

void App::HandleFocus(bool focused) {
  Application::SetFocused(focused);
  AudioSystem::Current().SetFocusMuted(!focused);
}

bool App::LoadFirstScene(std::string& error) {
  auto& scenes = engine_->scenes();
  // A scene file takes priority, then a scene name, and with neither the first entry of the build
  // list is loaded.
  if (!config_.sceneFile.empty())
    return scenes.LoadSceneFileNow(config_.sceneFile, LoadSceneMode::Single, error) != nullptr;
  std::string name = config_.scene;
  if (name.empty()) {
    if (scenes.buildList().empty()) {
      error = "the build list has no scenes";
      return false;
    }
    name = scenes.buildList().front().name;
  }
  return scenes.LoadSceneNow(name, LoadSceneMode::Single, error) != nullptr;
}

int App::Run() {
  std::string error;
  if (!Start(error)) {
    Log::Error(error);
    return window_ || config_.headless ? 2 : 1;
  }
  if (hooks_.afterStart) hooks_.afterStart(*this);
  int status = config_.headless ? RunHeadless() : RunWindowed();
  // Closed after the loop, when the final number of frames is known.
  if (recorder_) recorder_->Close(framesRun_);
  if (!config_.screenshot.empty()) {
    if (auto* render = engine_->GetSystem<RenderSystem>())
      if (!render->SaveScreenshot(config_.screenshot)) status = status ? status : 1;
  }
  if (hooks_.beforeExit) hooks_.beforeExit(*this);
  return status;
}

int App::RunHeadless() {
  // A replay runs to its last frame, or to --frames if that comes first.
  long long frames = config_.frames < 0 ? 600 : config_.frames;
  // For a replay of 300 frames, no --frames gives 300, --frames 100 gives 100 and --frames 1000
  // gives 300. Without a replay the default is 600.
  if (replay_)
    frames = config_.frames < 0 ? replay_->frameCount() : std::min(frames, replay_->frameCount());
  auto begin = std::chrono::steady_clock::now();
  for (long long i = 0; i < frames && !engine_->quitRequested(); ++i) {
    // The step comes from the replay or the configuration and not from a clock, so game time does
    // not depend on how fast the machine runs.
    engine_->Frame(replay_ ? replay_->Seconds(i) : config_.frameSeconds);
    ++framesRun_;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
  }
  wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return 0;
}

int App::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  // Counted from the now taken at the top of each turn, so the work done in a frame is part of it:
  // 5 ms of work leaves a sleep of about 11.7 ms.
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto* input = engine_->GetSystem<InputSystem>();
  SdlEventRouter router(*input);
  auto begin = Clock::now();
  auto last = begin;
  while (!engine_->quitRequested() && !window_->quitRequested()) {
    // Events are routed before Frame runs, so that the coming frame can already see them.
    window_->PollEvents([&router](const void* event) { router.Route(event); });
    Screen::SetSize(window_->pixelWidth(), window_->pixelHeight());
    auto now = Clock::now();
    float seconds = std::chrono::duration<float>(now - last).count();
    // Kept up to date during a replay as well; otherwise the first measured step after the replay
    // would cover its whole length.
    last = now;
    // Comes before the lookup below, so no frame past the end is asked for. A replay of 300 frames
    // serves framesRun_ 0 to 299; at 300 it is dropped and the measured time is used.
    if (replay_ && framesRun_ >= replay_->frameCount()) EndReplay();
    if (replay_) seconds = replay_->Seconds(framesRun_);
    engine_->Frame(seconds);
    ++framesRun_;
    if (hooks_.afterFrame) hooks_.afterFrame(*this);
    // A negative limit means the loop runs until something asks to quit.
    if (config_.frames >= 0 && framesRun_ >= config_.frames) break;
    // Without vsync the loop paces itself to about 60 frames a second.
    if (!window_->vsyncActive()) std::this_thread::sleep_until(now + kFrame);
  }
  wallSeconds_ = std::chrono::duration<double>(Clock::now() - begin).count();
  return 0;
}

}  // namespace sd
