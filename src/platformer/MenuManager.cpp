// The platformer's level menus and level end.
#include "platformer/MenuManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "online/BackendManager.h"
#include "online/VornsManagerDuskEdge.h"
#include "platform/ads/AdsService.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platformer/ControllerInput.h"
#include "platformer/GameManager.h"
#include "platformer/GameMode.h"
#include "platformer/GlobalValue.h"
#include "platformer/GroupEnemySystemUI.h"
#include "platformer/LevelManager.h"
#include "platformer/LevelMapType.h"
#include "platformer/SoundManager.h"
#include "presentation/BlackScreenUI.h"

namespace platformer {

namespace {

// Runs the play scene's panels from the intro to the level's end. Start shows the start menu and
// launches Intro, which hands control to GameManager; game over, level end and the save-me offer
// are routines that wait before showing their panel. The buttons that leave the level set the time
// scale back to 1 and end in LoadAsynchronously, which also feeds the progress display. Show
// tolerates an unset panel, so a scene may omit some of them.
constexpr const char* kHomeScene = "MainMenu";
constexpr float kIntroTime = 2.0f;

void StopOnScreenInput() {
  if (ControllerInput::Instance) ControllerInput::Instance->StopMove();
}

bool LoggedIn() {
  // A missing client counts as logged out, so callers need no null check of their own.
  const sd::BackendClient* client = sd::BackendClient::Current();
  return client && client->IsClientLoggedIn();
}

}  // namespace

void MenuManager::Describe(sd::TypeInfo<MenuManager>& t) {
  t.Field("Startmenu", &MenuManager::Startmenu)
      .Field("GUI", &MenuManager::GUI)
      .Field("Gameover", &MenuManager::Gameover)
      .Field("GameFinish", &MenuManager::GameFinish)
      .Field("GamePause", &MenuManager::GamePause)
      .Field("Controller", &MenuManager::Controller)
      .Field("SaveMe", &MenuManager::SaveMe)
      .Field("Loading", &MenuManager::Loading)
      .Field("soundImage", &MenuManager::soundImage)
      .Field("musicImage", &MenuManager::musicImage)
      .Field("soundImageOn", &MenuManager::soundImageOn)
      .Field("soundImageOff", &MenuManager::soundImageOff)
      .Field("musicImageOn", &MenuManager::musicImageOn)
      .Field("musicImageOff", &MenuManager::musicImageOff)
      .Field("passLevelButton", &MenuManager::passLevelButton)
      .Field("slider", &MenuManager::slider)
      .Field("progressText", &MenuManager::progressText)
      .Method("TurnController", &MenuManager::TurnController)
      .Method("TurnGUI", &MenuManager::TurnGUI)
      .Method("OpenSaveMe", &MenuManager::OpenSaveMe)
      .Method("GameOver", &MenuManager::GameOver)
      .Method("Pause", &MenuManager::Pause)
      .Method("NextLevel", &MenuManager::NextLevel)
      .Method("RestartGame", &MenuManager::RestartGame)
      .Method("HomeScene", &MenuManager::HomeScene)
      .Method("TurnSound", &MenuManager::TurnSound)
      .Method("TurnMusic", &MenuManager::TurnMusic)
      .Method("OpenStoreLink", &MenuManager::OpenStoreLink)
      .Method("ForceFinishLevel", &MenuManager::ForceFinishLevel);
}

void MenuManager::Awake() {
  // The ads service is set up by the application before any scene; nothing to start here.
  Instance = this;
  // The same object is also the cutscene host, through which cutscenes can reach the sound, music,
  // warning and panel methods below.
  CutsceneHost::Instance = this;
}

void MenuManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // Each pointer is tested separately, since another object may have taken over one of them and
  // not the other.
  if (CutsceneHost::Instance == this) CutsceneHost::Instance = nullptr;
}

void MenuManager::Show(const sd::Ref<sd::SceneObject>& panel, bool on) {
  if (panel) panel->SetActive(on);
}

bool MenuManager::HideGUI() const {
  return GameManager::Instance && GameManager::Instance->hideGUI;
}

void MenuManager::Start() {
  Show(Startmenu, true);
  for (auto* panel : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading})
    Show(*panel, false);
  // When the chosen level could not be built, the start menu stays up without an intro while the
  // home scene loads, and StartGame is not reached from here. A scene without a LevelManager still
  // gets its intro.
  if (!LevelManager::Instance || !LevelManager::Instance->failed()) StartRoutine(Intro(kIntroTime));
  SetIcons();
  // Only a switched-off setting is applied here; when sound or music is on, its current volume is
  // left alone.
  if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
  Show(passLevelButton, GameMode::Instance && GameMode::Instance->showPassLevelButton);
}

void MenuManager::SetIcons() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

sd::Routine MenuManager::Intro(float time) {
  // With a time of 2 the menu rests for 1.5 seconds, then the "play" trigger has 0.5 seconds to
  // run before the panel is hidden. A time below 0.5 would make this wait negative.
  co_await sd::Seconds{time - 0.5f};
  if (Startmenu)
    if (auto* animator = Startmenu->GetComponent<sd::Animator>()) animator->SetTrigger("play");
  co_await sd::Seconds{0.5f};
  Show(Startmenu, false);
  GameManager* game = GameManager::Instance;
  // A death during the intro has already run the game over: the level does not start after it.
  if (game && game->State != GameState::Menu) co_return;
  if (!HideGUI()) Show(GUI, true);
  if (game) game->StartGame();
}

void MenuManager::TurnController(bool turnOn) {
  Show(Controller, turnOn);
}

void MenuManager::PlayCutsceneSound(const std::shared_ptr<sd::AudioClip>& clip) {
  SoundManager::PlaySfx(clip);
}

void MenuManager::ChangeMusic(const std::shared_ptr<sd::AudioClip>& clip) {
  SoundManager::PlayMusic(clip, true);
}

void MenuManager::MuteMusic(bool mute) {
  SoundManager::PauseMusic(mute);
}

void MenuManager::ShowWarning(bool show) {
  if (GroupEnemySystemUI::Instance) GroupEnemySystemUI::Instance->ShowWarning(show);
}

void MenuManager::TurnGUI(bool turnOn) {
  // hideGUI overrules a request to show, while a request to hide goes through either way.
  Show(GUI, turnOn && !HideGUI());
}

void MenuManager::OpenSaveMe(bool open) {
  if (open)
    StartRoutine(ShowSaveMe());
  else
    Show(SaveMe, false);
}

sd::Routine MenuManager::ShowSaveMe() {
  co_await sd::Seconds{1.0f};
  Show(SaveMe, true);
}

void MenuManager::GamefinishCo(float time) {
  StartRoutine(LevelEnd(time));
}

sd::Routine MenuManager::LevelEnd(float time) {
  Show(GUI, false);
  co_await sd::Seconds{time};
  if (sd::AdsService* ads = sd::AdsService::Current()) {
    sd::Log::Info("Player win");
    ads->ShowInterstitial();
  }
  co_await sd::Seconds{0.2f};
  // The award is computed from CurrentLevelCoins, so it has to run before the next statement
  // clears the count.
  AwardVorns();
  GlobalValue::CurrentLevelCoins = 0;
  const LevelMapType* level = LevelMapType::Instance;
  // A level that leads to a story scene leaves through the black screen and returns early, so the
  // finish panel and its music are skipped.
  if (level && level->forceLoadScene) {
    if (presentation::BlackScreenUI::instance) presentation::BlackScreenUI::instance->Show(2.0f);
    co_await sd::Seconds{2.0f};
    StartRoutine(LoadAsynchronously(level->sceneName));
    co_return;
  }
  Show(GameFinish, true);
  SoundManager::MusicVolume(1);
  if (SoundManager::Instance)
    SoundManager::PlayMusic(SoundManager::Instance->musicFinishPanel, false);
}

void MenuManager::AwardVorns() {
  auto* allowance = online::VornsManagerDuskEdge::Instance;
  const int levelNumber = LevelMapType::Instance ? LevelMapType::Instance->levelNumber : 0;
  // The order matters: allowance is tested for null before it is asked about the level. A scene
  // without a LevelMapType uses level number 0.
  if (!LoggedIn() || !allowance || allowance->IsLevelCompleted(levelNumber)) {
    sd::Log::Info(
        "Client not logged in OR Level already completed, not calling GetValidTokenNumber");
    sd::Log::Info("0 coins earned. Not updaing the leaderboard");
    return;
  }
  const int tokens =
      allowance->GetValidTokenNumber(GlobalValue::CurrentLevelCoins + kCompletionBonus);
  // The level is marked whatever the token count, so a finish worth 0 tokens is recorded too.
  allowance->MarkLevelAsCompleted(levelNumber);
  if (tokens > 0) {
    if (online::BackendManager::Instance)
      online::BackendManager::Instance->SendLeaderboard(tokens, levelNumber);
    else
      sd::Log::Warning("MenuManager: no BackendManager in the scene; " + std::to_string(tokens) +
                       " tokens not submitted");
    return;
  }
  sd::Log::Info("0 coins earned. Not updaing the leaderboard");
}

void MenuManager::GameOver() {
  StartRoutine(ShowGameOver(2.0f));
}

sd::Routine MenuManager::ShowGameOver(float time) {
  // The play display goes at once, and the game-over panel follows only after the wait, 2 seconds
  // when called from GameOver.
  Show(GUI, false);
  co_await sd::Seconds{time};
  Show(Gameover, true);
}

void MenuManager::Pause() {
  SoundManager::Click();
  // The time scale itself is the pause state, with no separate flag: 0 means paused, so the same
  // button resumes. Other code that sets the scale to 0 would make the next press resume instead
  // of pause.
  if (sd::Time::timeScale() == 0) {
    Show(GamePause, false);
    if (!HideGUI()) Show(GUI, true);
    sd::Time::SetTimeScale(1);
    SoundManager::PauseMusic(false);
  } else {
    Show(GamePause, true);
    Show(GUI, false);
    sd::Time::SetTimeScale(0);
    SoundManager::PauseMusic(true);
  }
  // Runs on both pausing and resuming, so a direction held on the on-screen controls is dropped
  // when the panel changes.
  StopOnScreenInput();
}

void MenuManager::NextLevel() {
  sd::Time::SetTimeScale(1);
  SoundManager::Click();
  // Called while levelPlaying still holds the finished level; the assignment further down must
  // stay after it.
  if (GameManager::Instance) GameManager::Instance->UnlockLevel();
  // The result may be a level with no map, such as 31 after level 30, hence the LevelExists test
  // that follows.
  const int next = LevelManager::NextShippedLevel(GlobalValue::levelPlaying);
  if (!LevelManager::LevelExists(next)) {
    // The last shipped level: back to the level map rather than into a play scene with no level.
    GlobalValue::openLevelMapOnHome = true;
    LoadHomeScene();
    return;
  }
  // Reloading the same scene is enough to change level, because LevelManager::Awake builds from
  // levelPlaying when the defaults component exists.
  GlobalValue::levelPlaying = next;
  ReloadActiveScene();
}

void MenuManager::RestartGame() {
  // Pause leaves the global scale at 0, so it is restored before the reload; otherwise the new
  // scene could begin with its clock stopped and the intro's timed waits would not advance.
  sd::Time::SetTimeScale(1);
  SoundManager::Click();
  ReloadActiveScene();
}

void MenuManager::ReloadActiveScene() {
  Show(Loading, true);
  const sd::Scene* active = sd::Engine::Get().scenes().GetActiveScene();
  if (active) StartRoutine(LoadAsynchronously(active->name()));
}

void MenuManager::HomeScene() {
  SoundManager::Click();
  sd::Time::SetTimeScale(1);
  LoadHomeScene();
}

void MenuManager::LoadHomeScene() {
  Show(Loading, true);
  StartRoutine(LoadAsynchronously(kHomeScene));
}

std::string MenuManager::ProgressText(float loadProgress) {
  // A load progress of 0.9 is treated as complete: 0.45 gives "50%", 0.3 gives "33%" because the
  // fraction is cut, and values above 0.9 stay at "100%".
  const float progress = std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
  return std::to_string(static_cast<int>(progress * 100)) + "%";
}

// The name is taken by value so the routine owns its copy across the frame waits; a reference to a
// level's sceneName or a temporary string could dangle.
sd::Routine MenuManager::LoadAsynchronously(std::string name) {
  std::shared_ptr<sd::AsyncOperation> load = sd::Engine::Get().scenes().LoadSceneAsync(name);
  if (!load) co_return;
  while (!load->isDone()) {
    if (slider) slider->SetValue(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    if (progressText) progressText->text = ProgressText(load->progress());
    co_await sd::NextFrame{};
  }
}

void MenuManager::TurnSound() {
  // Flipped first, because both the icons and the volume below are derived from the new value.
  GlobalValue::isSound = !GlobalValue::isSound;
  SetIcons();
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void MenuManager::TurnMusic() {
  GlobalValue::isMusic = !GlobalValue::isMusic;
  SetIcons();
  // Switching music back on returns to the manager's in-game volume, or 0.5 without a manager,
  // whereas sound effects go straight to 1.
  const float on = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.5f;
  SoundManager::MusicVolume(GlobalValue::isMusic ? on : 0.0f);
}

void MenuManager::OpenStoreLink() {
  if (GameMode::Instance) GameMode::Instance->OpenStoreLink();
}

void MenuManager::ForceFinishLevel() {
  // The request goes to GameManager rather than directly to GamefinishCo, so the game's own finish
  // handling is not bypassed; without a GameManager the button does nothing.
  if (GameManager::Instance) GameManager::Instance->GameFinish(0);
}

}  // namespace platformer
