// The runner's title menu ("Main Menu"): start button with the background load of the run scene,
// the leaderboard button, the login and register screens with their fields and message lines, and
// link buttons. The account operations themselves belong to BackendManager, which reads the fields
// below and writes its results back into this menu, so the members it uses are public.
// Depends on: platform core/ui/audio/backend, online/BackendManager.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace Old {

class MenuManager : public sd::Behaviour {
 public:
  // The run scene the start button loads, and the leaderboard opened on top of the title scene.
  static constexpr const char* GAME_SCENE = "Game Scene";
  static constexpr const char* LEADERBOARD_SCENE = "Leaderboard Scene";

  sd::Ref<sd::CanvasGroup> transitionCanvasGroup;  // full-screen cover faded in before the run
  float transitionTime = 1;                        // seconds; duration scale of every fade here
  sd::Ref<sd::Slider> progressSlider;           // loading bar; its object shows when loading starts
  sd::Ref<sd::AudioSource> audioSource;         // faded out by the start button
  sd::Ref<sd::AudioSource> bgMusicAudioSource;  // title music; volume set on creation
  float maxVolume = 0.3f;                       // volume step scale of the music fade

  sd::Ref<sd::SceneObject> loginScreen;
  sd::Ref<sd::SceneObject> registerScreen;
  sd::Ref<sd::SceneObject> startButton;  // hidden once loading starts
  sd::Ref<sd::Text> loginMessageText;    // the login screen's hint line ("Please login first")
  sd::Ref<sd::Button> loginButton;
  sd::Ref<sd::Button> leaderboardButton;
  sd::Ref<sd::Button> loginScreenLoginButton;
  sd::Ref<sd::Button> loginScreenResetButton;
  sd::Ref<sd::Button> loginScreenSignUpButton;
  sd::Ref<sd::Button> registerScreenRegisterButton;

  sd::Ref<sd::Text> messageText;        // login screen status line, written by BackendManager
  sd::Ref<sd::Text> messageReasonText;  // beneath it: why a request failed
  sd::Ref<sd::Text> register_messageReasonText;  // the same beneath register_messageText
  sd::Ref<sd::Text> accountStatusText;           // title line: who is logged in, if anyone
  sd::Color successColor{0.18f, 0.55f, 0.34f, 1};
  sd::Color errorColor{0.75f, 0.22f, 0.17f, 1};
  sd::Ref<sd::TextInput> emailInput;
  sd::Ref<sd::TextInput> passwordInput;
  sd::Ref<sd::Text> register_messageText;
  sd::Ref<sd::TextInput> register_emailInput;
  sd::Ref<sd::TextInput> register_passwordInput;
  sd::Ref<sd::TextInput> register_nameInput;

  // Button operations.
  void StartButton();
  void OpenLeaderboard();
  void OpenLoginScreen();
  void CloseLoginScreen();
  void OpenRegisterScreen();
  void CloseRegisterScreen();
  void LoginClick();
  void RegisterClick();
  void ResetClick();
  void OpenUrl(const std::string& url);

  // Used by BackendManager while an account request is under way and after its answer.
  void ToggleLoginScreenButton(bool status);
  void ToggleRegisterScreenButtons(bool status);
  void ClearLoginScreenTextBoxes();
  void ClearRegisterScreenTextBoxes();
  // A status line and the line beneath it: a success, or a failure with its reason.
  void ShowSuccess(const sd::Ref<sd::Text>& line, const sd::Ref<sd::Text>& reasonLine,
                   const char* message);
  void ShowFailure(const sd::Ref<sd::Text>& line, const sd::Ref<sd::Text>& reasonLine,
                   const char* message, const std::string& reason);

  static void Describe(sd::TypeInfo<MenuManager>& t);

  void Awake() override;
  void Update() override;

 private:
  void PlayButtonSound();
  void CloseTopPanelOnBack();
  sd::Routine FadeOutMusic(sd::Ref<sd::AudioSource> source);
  sd::Routine LoadGameScene();
  sd::Routine FadeInCover();
  void ShowProgress(float loadProgress);
};

}  // namespace Old
