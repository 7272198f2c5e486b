// The platformer's home scene "MainMenu": start menu, settings with the sound and music switches
// and the reset question, the shop, the world choice with the level map, the exit panel and the
// loading screen with its bar and percentage. It opens on the start menu, or on the level map
// when the play scene asked for it.
// Depends on: platform core/ui/audio, platformer GlobalValue, SoundManager, GameMode.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platformer/SoundManager.h"

namespace menus {

class MainMenuHomeScene : public sd::Behaviour {
 public:
  static inline MainMenuHomeScene* Instance = nullptr;

  sd::Ref<sd::SceneObject> StartMenu, WorldsChoose, LoadingScreen, Shop, Settings, exitPanel,
      AskResetPanel;
  // The level map inside the world choice, opened at once when a level asked for it on the way
  // home (GlobalValue::openLevelMapOnHome).
  sd::Ref<sd::SceneObject> LevelMap;
  sd::Ref<sd::SceneObject> finishGame, rateButton;
  sd::Ref<platformer::SoundManager> soundManager;
  sd::Ref<sd::Text> attemptTxt;
  sd::Ref<sd::Image> soundImage, musicImage;
  std::shared_ptr<sd::Sprite> soundImageOn, soundImageOff, musicImageOn, musicImageOff;
  sd::Ref<sd::AudioSource> mainMenuAudioSoure;
  sd::Ref<sd::Slider> slider;
  sd::Ref<sd::Text> progressText;

  void OpenWorldChoose();
  void OpenStartMenu();
  void OpenShop(bool open);
  void OpenSettings(bool open);
  void AskReset(bool open);
  void TurnExitPanel(bool open);
  void TurnSound();
  void TurnMusic();
  void OpenFacebook();
  void OpenStoreLink();
  void OpenGooglePlayLink();
  void ExitGame();
  void Exit();
  void LoadScene(const std::string& name);

  // Loads a scene the home scene's way when it is there, else at once (from other scenes).
  static void Load(const std::string& name);

  static void Describe(sd::TypeInfo<MainMenuHomeScene>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  sd::Routine Begin();
  void SetSwitchPictures();
  void OpenFirstPanel();
  void OpenLink(const std::string& url);
};

}  // namespace menus
