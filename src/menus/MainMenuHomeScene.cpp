// Home scene of the platformer.
#include "menus/MainMenuHomeScene.h"

#include <algorithm>

#include "menus/LoadWithProgress.h"
#include "menus/Show.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platformer/DefaultValue.h"
#include "platformer/GameMode.h"
#include "platformer/GlobalValue.h"
#include "platformer/MenuManager.h"

namespace menus {

using platformer::GlobalValue;
using platformer::SoundManager;

// Drives the home scene by switching panels on and off and keeping the sound and music switches in
// step with GlobalValue. Awake publishes Instance and makes sure the game defaults exist; Start
// then runs Begin, which hides the panels, handles the opening sound and chooses the first panel.
// The button methods mostly show one panel and hide another. Scene changes go through LoadScene,
// which shows the loading screen while LoadWithProgress runs.
void MainMenuHomeScene::Describe(sd::TypeInfo<MainMenuHomeScene>& t) {
  t.Field("StartMenu", &MainMenuHomeScene::StartMenu)
      .Field("WorldsChoose", &MainMenuHomeScene::WorldsChoose)
      .Field("LoadingScreen", &MainMenuHomeScene::LoadingScreen)
      .Field("Shop", &MainMenuHomeScene::Shop)
      .Field("Settings", &MainMenuHomeScene::Settings)
      .Field("exitPanel", &MainMenuHomeScene::exitPanel)
      .Field("AskResetPanel", &MainMenuHomeScene::AskResetPanel)
      .Field("LevelMap", &MainMenuHomeScene::LevelMap)
      .Field("finishGame", &MainMenuHomeScene::finishGame)
      .Field("rateButton", &MainMenuHomeScene::rateButton)
      .Field("attemptTxt", &MainMenuHomeScene::attemptTxt)
      .Field("soundImage", &MainMenuHomeScene::soundImage)
      .Field("musicImage", &MainMenuHomeScene::musicImage)
      .Field("soundImageOn", &MainMenuHomeScene::soundImageOn)
      .Field("soundImageOff", &MainMenuHomeScene::soundImageOff)
      .Field("musicImageOn", &MainMenuHomeScene::musicImageOn)
      .Field("musicImageOff", &MainMenuHomeScene::musicImageOff)
      .Field("mainMenuAudioSoure", &MainMenuHomeScene::mainMenuAudioSoure)
      .Field("slider", &MainMenuHomeScene::slider)
      .Field("progressText", &MainMenuHomeScene::progressText)
      .Method("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose)
      .Method("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu)
      .Method("OpenShop", &MainMenuHomeScene::OpenShop)
      .Method("OpenSettings", &MainMenuHomeScene::OpenSettings)
      .Method("AskReset", &MainMenuHomeScene::AskReset)
      .Method("TurnExitPanel", &MainMenuHomeScene::TurnExitPanel)
      .Method("TurnSound", &MainMenuHomeScene::TurnSound)
      .Method("TurnMusic", &MainMenuHomeScene::TurnMusic)
      .Method("OpenFacebook", &MainMenuHomeScene::OpenFacebook)
      .Method("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink)
      .Method("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink)
      .Method("ExitGame", &MainMenuHomeScene::ExitGame)
      .Method("Exit", &MainMenuHomeScene::Exit)
      .Method("LoadScene", &MainMenuHomeScene::LoadScene);
}

void MainMenuHomeScene::Awake() {
  Instance = this;
  // Coming from the runner's title the game's defaults are not there yet.
  std::string error;
  // CreatePersistent is called only when no defaults exist yet. A failure is logged and the scene
  // carries on.
  if (!platformer::DefaultValue::Instance && !platformer::DefaultValue::CreatePersistent(error))
    sd::Log::Error("MainMenu: " + error);
  soundManager = sd::FindObjectOfType<SoundManager>();
}

void MainMenuHomeScene::OnDestroy() {
  // Clears the pointer only if it is still this object, so a newer home scene keeps its
  // registration.
  if (Instance == this) Instance = nullptr;
}

void MainMenuHomeScene::Start() {
  StartRoutine(Begin());
}

// A routine, because the opening sound may hold it up for the length of the clip. The panels are
// hidden before that wait and the first one opens after it.
sd::Routine MainMenuHomeScene::Begin() {
  GlobalValue::ApplyFirstRunDefaults();
  for (const auto* panel :
       {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &AskResetPanel, &Settings, &exitPanel})
    Show(*panel, false);
  SoundManager* facade = SoundManager::Instance;
  if (facade) SoundManager::PlayMusic(facade->musicsMenu, true);
  if (GlobalValue::isFirstOpenMainMenu) {
    // Cleared before the wait, so a Begin started while the sound still plays takes the other
    // branch.
    GlobalValue::isFirstOpenMainMenu = false;
    // The menu music was started just above; it is held back so that the opening sound is heard
    // alone, then resumed and reset below.
    SoundManager::PauseMusic(true);
    if (facade && facade->beginSoundInMainMenu) {
      SoundManager::PlaySfx(facade->beginSoundInMainMenu);
      // The wait equals the clip's length, so a 3 second clip delays the first panel by 3 seconds.
      // Without a clip there is no wait.
      co_await sd::Seconds{static_cast<float>(facade->beginSoundInMainMenu->length())};
    }
    SoundManager::PauseMusic(false);
    SoundManager::ResetMusic();
    SoundManager::PlayGameMusic();
  } else {
    SoundManager::PlayGameMusic();
  }
  OpenFirstPanel();
  soundManager = sd::FindObjectOfType<SoundManager>();
  SetText(attemptTxt, "ATTEMPTS: " + std::to_string(GlobalValue::Attempt()));
  SetSwitchPictures();
  // Only switches that are off need action here. Both are applied after the music calls above.
  if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
}

// Shows either the start menu or the world choice with its level map, never both.
void MainMenuHomeScene::OpenFirstPanel() {
  // Both objects must be set; if either is missing, the start menu opens even when the map was
  // asked for.
  const bool toMap = GlobalValue::openLevelMapOnHome && WorldsChoose && LevelMap;
  // The request counts once, whether or not it could be met, so the next visit opens normally.
  GlobalValue::openLevelMapOnHome = false;
  Show(StartMenu, !toMap);
  Show(WorldsChoose, toMap);
  Show(LevelMap, toMap);
}

// Reads the flags and changes only the pictures, so callers must update the flag first. Each image
// is optional.
void MainMenuHomeScene::SetSwitchPictures() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MainMenuHomeScene::TurnSound() {
  GlobalValue::isSound = !GlobalValue::isSound;
  SetSwitchPictures();
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

// The flag is flipped first, since the picture and both volumes below follow from it.
void MainMenuHomeScene::TurnMusic() {
  GlobalValue::isMusic = !GlobalValue::isMusic;
  SetSwitchPictures();
  // Switching music back on returns to the game's configured volume, or 0.5 when there is no
  // SoundManager.
  const float gameVolume = SoundManager::Instance ? SoundManager::Instance->musicsGameVolume : 0.5f;
  SoundManager::MusicVolume(GlobalValue::isMusic ? gameVolume : 0.0f);
  // The scene's own audio source is separate from SoundManager and has its own level of 0.7, so it
  // must be muted here too.
  if (mainMenuAudioSoure) mainMenuAudioSoure->volume = GlobalValue::isMusic ? 0.7f : 0.0f;
}

// Swaps the two panels and changes the music to match; OpenStartMenu is the reverse.
void MainMenuHomeScene::OpenWorldChoose() {
  Show(StartMenu, false);
  Show(WorldsChoose, true);
  SoundManager::Click();
  if (SoundManager::Instance)
    SoundManager::PlayMusic(SoundManager::Instance->musicWorldChoose, true);
}

void MainMenuHomeScene::OpenStartMenu() {
  Show(StartMenu, true);
  Show(WorldsChoose, false);
  SoundManager::Click();
  if (SoundManager::Instance) SoundManager::PlayMusic(SoundManager::Instance->musicsMenu, true);
}

// Shop and start menu are exchanged: true shows the shop and hides the menu, false does the
// opposite. OpenSettings works the same way.
void MainMenuHomeScene::OpenShop(bool open) {
  Show(Shop, open);
  Show(StartMenu, !open);
}

void MainMenuHomeScene::OpenSettings(bool open) {
  Show(Settings, open);
  Show(StartMenu, !open);
}

// The question changes no other panel, so whatever was open stays open behind it. TurnExitPanel
// behaves alike.
void MainMenuHomeScene::AskReset(bool open) {
  SoundManager::Click();
  Show(AskResetPanel, open);
}

void MainMenuHomeScene::TurnExitPanel(bool open) {
  SoundManager::Click();
  Show(exitPanel, open);
}

// An empty address opens nothing, but the click is still heard.
void MainMenuHomeScene::OpenLink(const std::string& url) {
  if (!url.empty()) sd::Application::OpenUrl(url);
  SoundManager::Click();
}

void MainMenuHomeScene::OpenFacebook() {
  if (platformer::GameMode::Instance) OpenLink(platformer::GameMode::Instance->facebookLink);
}

void MainMenuHomeScene::OpenGooglePlayLink() {
  if (platformer::GameMode::Instance) OpenLink(platformer::GameMode::Instance->androidLink);
}

// GameMode chooses and opens the link here, so OpenLink is not used and the click is played
// directly. The finishGame panel closes even when there is no GameMode.
void MainMenuHomeScene::OpenStoreLink() {
  SoundManager::Click();
  if (platformer::GameMode::Instance) platformer::GameMode::Instance->OpenStoreLink();
  Show(finishGame, false);
}

void MainMenuHomeScene::ExitGame() {
  sd::Engine::Get().RequestQuit();
}

void MainMenuHomeScene::Exit() {
  sd::Engine::Get().RequestQuit();
}

// The loading screen is shown before the routine starts, so the slider and text it updates are
// already visible if they lie on that panel.
void MainMenuHomeScene::LoadScene(const std::string& name) {
  Show(WorldsChoose, false);
  Show(LoadingScreen, true);
  StartRoutine(LoadWithProgress(name, slider, progressText));
}

// Static, so callers need no home scene. With no Instance there is no loading screen to show, and
// the load is started without any progress display.
void MainMenuHomeScene::Load(const std::string& name) {
  if (Instance) {
    Instance->LoadScene(name);
    return;
  }
  sd::Engine::Get().scenes().LoadSceneAsync(name);
}

}  // namespace menus
