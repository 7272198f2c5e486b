// The panel controller of the platformer play scene: the level intro, HUD, pause, game-over,
// finish, save-me and loading panels, the level-end routine with the token award, the sound and
// music buttons, and the scene changes (next level, or the home scene's level map after the last
// shipped level; restart; home).
// Depends on: platform core/ui/ads, online (BackendManager, VornsManagerDuskEdge), platformer
// GameManager, SoundManager, GlobalValue, LevelManager, LevelMapType, ControllerInput.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/CutsceneHost.h"

namespace platformer {

class MenuManager : public sd::Behaviour, public presentation::CutsceneHost {
 public:
  static inline MenuManager* Instance = nullptr;
  static constexpr int kCompletionBonus = 200;  // tokens for finishing a level, beside its coins

  sd::Ref<sd::SceneObject> Startmenu, GUI, Gameover, GameFinish, GamePause, Controller, SaveMe,
      Loading;
  sd::Ref<sd::Image> soundImage, musicImage;
  std::shared_ptr<sd::Sprite> soundImageOn, soundImageOff, musicImageOn, musicImageOff;
  sd::Ref<sd::SceneObject> passLevelButton;
  sd::Ref<sd::Slider> slider;
  sd::Ref<sd::Text> progressText;

  void TurnGUI(bool turnOn);
  void OpenSaveMe(bool open);
  void GamefinishCo(float time);
  void GameOver();
  void Pause();
  void NextLevel();
  void RestartGame();
  void HomeScene();
  void TurnSound();
  void TurnMusic();
  void OpenStoreLink();
  void ForceFinishLevel();
  void AwardVorns();

  // Camera look points.
  void TurnController(bool turnOn) override;
  void PlayCutsceneSound(const std::shared_ptr<sd::AudioClip>& clip) override;
  void ChangeMusic(const std::shared_ptr<sd::AudioClip>& clip) override;
  void MuteMusic(bool mute) override;
  void ShowWarning(bool show) override;

  // The loading text for a background load's progress: whole percent of progress / 0.9.
  static std::string ProgressText(float loadProgress);

  static void Describe(sd::TypeInfo<MenuManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  sd::Routine Intro(float time);
  sd::Routine LevelEnd(float time);
  sd::Routine ShowGameOver(float time);
  sd::Routine ShowSaveMe();
  sd::Routine LoadAsynchronously(std::string name);
  void Show(const sd::Ref<sd::SceneObject>& panel, bool on);
  void SetIcons();
  void ReloadActiveScene();
  void LoadHomeScene();
  bool HideGUI() const;
};

}  // namespace platformer
