// The runner's title menu.
#include "online/MenuManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "online/BackendManager.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace Old {

namespace {

constexpr float kTitleMusicVolume = 0.7f;
// A background load's own progress stops here until its scene is activated.
constexpr float kLoadedProgress = 0.9f;

// The button sound comes from the runner's sound service; it is reached by its registered
// operation so that this folder does not depend on the runner's.
void PlayRunnerButtonSound(float volume) {
  // Searches every loaded scene and stops at the first active AudioPlayer that accepts the call.
  // When Invoke fails, the search goes on to the next component, so the warning below means that
  // none played the sound.
  for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy() || object->destroyPending()) continue;
      for (const auto& component : object->components())
        if (component->typeName() == "AudioPlayer" &&
            sd::TypeRegistry::Invoke(*component, "PlayButtonSound", sd::Value{volume}))
          return;
    }
  sd::Log::Warning("Old.MenuManager: no AudioPlayer in the loaded scenes; no button sound");
}

// One fade step of a duration; a zero or negative duration finishes the fade in one step.
float FadeStep(float duration) {
  // Gives the share of a whole fade that this frame covers: with a duration of 0.5 s and a frame
  // of 0.1 s it is 0.2. The test also keeps a zero duration from dividing by zero.
  return duration > 0 ? sd::Time::deltaTime() / duration : 1.0f;
}

// May return null after logging the error, so each caller tests the result before using it.
online::BackendManager* Backend() {
  if (!online::BackendManager::Instance)
    sd::Log::Error(
        "Old.MenuManager: no BackendManager; the account screens cannot reach the service");
  return online::BackendManager::Instance;
}

}  // namespace

void MenuManager::Describe(sd::TypeInfo<MenuManager>& t) {
  t.Field("transitionCanvasGroup", &MenuManager::transitionCanvasGroup)
      .Field("transitionTime", &MenuManager::transitionTime)
      .Field("progressSlider", &MenuManager::progressSlider)
      .Field("audioSource", &MenuManager::audioSource)
      .Field("bgMusicAudioSource", &MenuManager::bgMusicAudioSource)
      .Field("maxVolume", &MenuManager::maxVolume)
      .Field("loginScreen", &MenuManager::loginScreen)
      .Field("registerScreen", &MenuManager::registerScreen)
      .Field("startButton", &MenuManager::startButton)
      .Field("loginMessageText", &MenuManager::loginMessageText)
      .Field("loginButton", &MenuManager::loginButton)
      .Field("leaderboardButton", &MenuManager::leaderboardButton)
      .Field("loginScreenLoginButton", &MenuManager::loginScreenLoginButton)
      .Field("loginScreenResetButton", &MenuManager::loginScreenResetButton)
      .Field("loginScreenSignUpButton", &MenuManager::loginScreenSignUpButton)
      .Field("registerScreenRegisterButton", &MenuManager::registerScreenRegisterButton)
      .Field("messageText", &MenuManager::messageText)
      .Field("messageReasonText", &MenuManager::messageReasonText)
      .Field("register_messageReasonText", &MenuManager::register_messageReasonText)
      .Field("accountStatusText", &MenuManager::accountStatusText)
      .Field("successColor", &MenuManager::successColor)
      .Field("errorColor", &MenuManager::errorColor)
      .Field("emailInput", &MenuManager::emailInput)
      .Field("passwordInput", &MenuManager::passwordInput)
      .Field("register_messageText", &MenuManager::register_messageText)
      .Field("register_emailInput", &MenuManager::register_emailInput)
      .Field("register_passwordInput", &MenuManager::register_passwordInput)
      .Field("register_nameInput", &MenuManager::register_nameInput)
      .Method("StartButton", &MenuManager::StartButton)
      .Method("OpenLeaderboard", &MenuManager::OpenLeaderboard)
      .Method("OpenLoginScreen", &MenuManager::OpenLoginScreen)
      .Method("CloseLoginScreen", &MenuManager::CloseLoginScreen)
      .Method("OpenRegisterScreen", &MenuManager::OpenRegisterScreen)
      .Method("CloseRegisterScreen", &MenuManager::CloseRegisterScreen)
      .Method("LoginClick", &MenuManager::LoginClick)
      .Method("RegisterClick", &MenuManager::RegisterClick)
      .Method("ResetClick", &MenuManager::ResetClick)
      .Method("OpenUrl", &MenuManager::OpenUrl)
      .Method("ToggleLoginScreenButton", &MenuManager::ToggleLoginScreenButton)
      .Method("ToggleRegisterScreenButtons", &MenuManager::ToggleRegisterScreenButtons)
      .Method("ClearLoginScreenTextBoxes", &MenuManager::ClearLoginScreenTextBoxes)
      .Method("ClearRegisterScreenTextBoxes", &MenuManager::ClearRegisterScreenTextBoxes);
}

void MenuManager::Awake() {
  // With the switch off the source is only set to volume 0, not stopped. The switch is read once
  // here; a later change does not reach this source through this class.
  const bool musicOn = sd::SoundSwitches::music;  // the platformer's music switch too
  if (bgMusicAudioSource)
    bgMusicAudioSource->volume = musicOn ? kTitleMusicVolume : 0.0f;
  else
    sd::Log::Warning(
        "Old.MenuManager: bgMusicAudioSource is not set; the title music is left as it is");
}

// ---- Start and the background load of the run scene ----

void MenuManager::StartButton() {
  PlayRunnerButtonSound(1);
  // Login and leaderboard are locked first, because the load runs over many frames during which
  // the menu is still on screen.
  if (loginButton) loginButton->interactable = false;
  if (leaderboardButton) leaderboardButton->interactable = false;
  // The fade and the load are separate routines that run side by side; the load does not wait for
  // the music to be silent.
  if (audioSource) StartRoutine(FadeOutMusic(audioSource));
  StartRoutine(LoadGameScene());
}

sd::Routine MenuManager::FadeOutMusic(sd::Ref<sd::AudioSource> source) {
  // The reference is tested again after each wait, since the source can be destroyed between two
  // frames; the routine then simply ends.
  while (source && source->volume > 0) {
    // The step is a share of maxVolume, not of the current volume, so the fade is linear. With
    // maxVolume 0.8, transitionTime 2 and frames of 0.1 s, each step takes off 0.04, about 20
    // frames from full volume. A source that starts quieter is silent sooner. The lower bound of 0
    // ends the loop.
    source->volume = std::max(0.0f, source->volume - maxVolume * FadeStep(transitionTime));
    co_await sd::NextFrame{};
  }
}

sd::Routine MenuManager::LoadGameScene() {
  if (progressSlider) progressSlider->gameObject().SetActive(true);
  if (startButton) startButton->SetActive(false);
  std::shared_ptr<sd::AsyncOperation> load = sd::Engine::Get().scenes().LoadSceneAsync(GAME_SCENE);
  if (!load) co_return;  // the scene manager has logged the unknown name
  // Both the load and the bar must be finished. As the bar is written inside the loop, even a load
  // that is done at once passes through ShowProgress before the loop can end.
  while (!(load->isDone() && progressSlider && progressSlider->value == 1)) {
    ShowProgress(load->progress());
    // Without a slider the loop condition can never turn false, so this is the way out once the
    // load is done.
    if (!progressSlider && load->isDone()) break;
    co_await sd::NextFrame{};
  }
  load->allowSceneActivation = false;
  co_await FadeInCover();
  load->allowSceneActivation = true;
}

void MenuManager::ShowProgress(float loadProgress) {
  // Stretches the load's range of 0 to 0.9 over the whole bar: 0.45 reads 0.5 and 0.9 reads 1. A
  // progress of 1 would give about 1.11 and is cut to 1. LoadGameScene compares the slider with
  // exactly 1, so the full value has to be reached here.
  if (progressSlider)
    progressSlider->SetValue(std::clamp(loadProgress / kLoadedProgress, 0.0f, 1.0f));
}

sd::Routine MenuManager::FadeInCover() {
  // Starts from the cover's current alpha, so a cover that is already partly opaque needs less
  // time, and one that is opaque or not set finishes at once. LoadGameScene awaits this routine
  // and goes on only afterwards.
  while (transitionCanvasGroup && transitionCanvasGroup->alpha < 1) {
    // With transitionTime 0.5 and frames of 0.1 s, alpha grows by 0.2 per frame. The upper bound
    // keeps the last step from passing 1.
    transitionCanvasGroup->alpha =
        std::min(1.0f, transitionCanvasGroup->alpha + FadeStep(transitionTime));
    co_await sd::NextFrame{};
  }
}

// ---- Leaderboard and the account screens ----

void MenuManager::OpenLeaderboard() {
  // Asks the client directly instead of BackendManager, so this check also works when no
  // BackendManager exists. No client counts as not logged in.
  const sd::BackendClient* client = sd::BackendClient::Current();
  if (client && client->IsClientLoggedIn()) {
    // Additive loading keeps this menu alive beneath the leaderboard, so its Update goes on
    // running; CloseTopPanelOnBack has to allow for that.
    sd::Engine::Get().scenes().LoadScene(LEADERBOARD_SCENE, sd::LoadSceneMode::Additive);
    return;
  }
  // OpenLoginScreen clears the message line, so the hint must be written after this call or it
  // would be lost.
  OpenLoginScreen();
  if (loginMessageText) loginMessageText->text = "Please login first";
}

void MenuManager::OpenLoginScreen() {
  // Removes a "Please login first" left from an earlier visit through the leaderboard button.
  if (loginMessageText) loginMessageText->text.clear();
  if (loginScreen) loginScreen->SetActive(true);
}

void MenuManager::CloseLoginScreen() {
  // Only hides the screen. Typed text and messages stay in place until ClearLoginScreenTextBoxes
  // is called.
  if (loginScreen) loginScreen->SetActive(false);
}

void MenuManager::OpenRegisterScreen() {
  // The login screen is not closed here, so both can be open together; the back key then closes
  // this one first.
  if (registerScreen) registerScreen->SetActive(true);
}

void MenuManager::CloseRegisterScreen() {
  if (registerScreen) registerScreen->SetActive(false);
}

void MenuManager::LoginClick() {
  if (online::BackendManager* backend = Backend()) backend->LoginButton();
}

void MenuManager::RegisterClick() {
  if (online::BackendManager* backend = Backend()) backend->RegisterButton();
}

void MenuManager::ResetClick() {
  if (online::BackendManager* backend = Backend()) backend->ResetPasswordButton();
}

// The address comes from the scene's button binding; the platform opens only http and https.
void MenuManager::OpenUrl(const std::string& url) {
  if (!sd::Application::OpenUrl(url))
    sd::Log::Warning("Old.MenuManager: could not open \"" + url + "\"");
}

void MenuManager::ToggleLoginScreenButton(bool status) {
  // Each button is tested on its own, so one that is not set in the scene does not keep the others
  // from being switched.
  for (sd::Button* button :
       {loginScreenLoginButton.get(), loginScreenResetButton.get(), loginScreenSignUpButton.get()})
    if (button) button->interactable = status;
}

void MenuManager::ToggleRegisterScreenButtons(bool status) {
  if (registerScreenRegisterButton) registerScreenRegisterButton->interactable = status;
}

void MenuManager::ShowSuccess(const sd::Ref<sd::Text>& line, const sd::Ref<sd::Text>& reasonLine,
                              const char* message) {
  // The comma joins both assignments into one statement, so the test guards the colour as well as
  // the text.
  if (line) line->text = message, line->color = successColor;
  // Clears the reason of an earlier failure, which would otherwise remain beneath the success
  // message.
  if (reasonLine) reasonLine->text.clear();
}

void MenuManager::ShowFailure(const sd::Ref<sd::Text>& line, const sd::Ref<sd::Text>& reasonLine,
                              const char* message, const std::string& reason) {
  if (line) line->text = message, line->color = errorColor;
  // An empty reason is written too, which removes the one from the previous attempt.
  if (reasonLine) reasonLine->text = reason, reasonLine->color = errorColor;
}

void MenuManager::Update() {
  // Must come before the return below, or a menu without an account status text would no longer
  // react to the back key.
  CloseTopPanelOnBack();
  if (!accountStatusText) return;
  const online::BackendManager* backend = online::BackendManager::Instance;
  // Rebuilt on every frame, so a login shows up here without anyone notifying the menu. A missing
  // BackendManager reads as not logged in.
  accountStatusText->text = backend && backend->IsLoggedIn()
                                ? "Logged in as " + backend->playerName()
                                : std::string("Not logged in");
}

// Escape (a pad's Start, a phone's Back) closes the topmost panel: the leaderboard on top takes
// the key itself, then the register screen, then the login screen. A press that the UI already
// gave a panel's back button is left alone.
void MenuManager::CloseTopPanelOnBack() {
  if (!sd::Input::GetKeyDown("escape") || sd::UiSystem::BackTakenThisFrame()) return;
  // The leaderboard's own Update handles the same key press; without this return one press could
  // close it and a panel beneath it together.
  if (sd::Engine::Get().scenes().GetSceneByName(LEADERBOARD_SCENE)) return;
  // The else below limits a press to one panel: with both open, the first press closes
  // registration and the next one login.
  if (registerScreen && registerScreen->activeSelf())
    CloseRegisterScreen();
  else if (loginScreen && loginScreen->activeSelf())
    CloseLoginScreen();
}

void MenuManager::ClearLoginScreenTextBoxes() {
  // Empties the result lines along with the inputs, so a message that should stay visible has to
  // be written after this call. The hint in loginMessageText is not touched.
  if (messageText) messageText->text.clear();
  if (messageReasonText) messageReasonText->text.clear();
  if (emailInput) emailInput->text.clear();
  if (passwordInput) passwordInput->text.clear();
}

void MenuManager::ClearRegisterScreenTextBoxes() {
  if (register_messageText) register_messageText->text.clear();
  if (register_messageReasonText) register_messageReasonText->text.clear();
  if (register_emailInput) register_emailInput->text.clear();
  if (register_passwordInput) register_passwordInput->text.clear();
  if (register_nameInput) register_nameInput->text.clear();
}

}  // namespace Old
