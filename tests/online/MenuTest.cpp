// The runner's title menu: the music switch, the start button's background load with its
// progress bar, the leaderboard button, the login and register screens as BackendManager drives
// them, the screen helpers, and the scene fade-in with the link buttons.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "online/BackendManager.h"
#include "online/MenuManager.h"
#include "online/SessionManager.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Screen.h"
#include "platform/data/JsonSceneBuilder.h"
#include "runner/RunnerTestSupport.h"

namespace {

using Old::MenuManager;

// The title scene as the menu's fields expect it; every reference the menu has is set.
const char* kTitleScene = R"({"objects": [
  {"id": "music", "name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 1}]},
  {"id": "cover", "name": "Cover", "components": [{"type": "CanvasGroup", "alpha": 0}]},
  {"id": "progress", "name": "Progress", "active": false, "components": [{"type": "Slider"}]},
  {"id": "start", "name": "Start", "components": [{"type": "Button"}]},
  {"id": "login", "name": "LoginButton", "components": [{"type": "Button"}]},
  {"id": "board", "name": "LeaderboardButton", "components": [{"type": "Button"}]},
  {"id": "loginScreen", "name": "LoginScreen", "active": false, "children": [
    {"id": "hint", "name": "Hint", "components": [{"type": "Text", "text": "old hint"}]},
    {"id": "message", "name": "Message", "components": [{"type": "Text"}]},
    {"id": "email", "name": "Email", "components": [{"type": "TextInput"}]},
    {"id": "password", "name": "Password", "components": [{"type": "TextInput", "isPassword": true}]},
    {"id": "doLogin", "name": "DoLogin", "components": [{"type": "Button"}]},
    {"id": "doReset", "name": "DoReset", "components": [{"type": "Button"}]},
    {"id": "doSignUp", "name": "DoSignUp", "components": [{"type": "Button"}]}]},
  {"id": "registerScreen", "name": "RegisterScreen", "active": false, "children": [
    {"id": "rmessage", "name": "RMessage", "components": [{"type": "Text"}]},
    {"id": "remail", "name": "REmail", "components": [{"type": "TextInput"}]},
    {"id": "rpassword", "name": "RPassword", "components": [{"type": "TextInput", "isPassword": true}]},
    {"id": "rname", "name": "RName", "components": [{"type": "TextInput"}]},
    {"id": "doRegister", "name": "DoRegister", "components": [{"type": "Button"}]}]},
  {"name": "Backend", "components": [{"type": "BackendManager"}]},
  {"name": "Menu", "components": [{"type": "Old.MenuManager", "transitionTime": 0.5,
    "transitionCanvasGroup": "#cover", "progressSlider": "#progress/Slider",
    "audioSource": "#music/AudioSource", "bgMusicAudioSource": "#music/AudioSource",
    "loginScreen": "#loginScreen", "registerScreen": "#registerScreen", "startButton": "#start",
    "loginMessageText": "#hint/Text", "loginButton": "#login/Button", "leaderboardButton": "#board/Button",
    "loginScreenLoginButton": "#doLogin/Button", "loginScreenResetButton": "#doReset/Button",
    "loginScreenSignUpButton": "#doSignUp/Button", "registerScreenRegisterButton": "#doRegister/Button",
    "messageText": "#message/Text", "emailInput": "#email/TextInput", "passwordInput": "#password/TextInput",
    "register_messageText": "#rmessage/Text", "register_emailInput": "#remail/TextInput",
    "register_passwordInput": "#rpassword/TextInput", "register_nameInput": "#rname/TextInput"}]}]})";

// Holds a background scene read at a chosen progress until the test lets it go on.
struct LoadGate {
  // Atomic because the test writes it while the builder's loop reads it on the loading thread.
  std::atomic<float> stage{0.5f};  // what the read reports while held
  // Once true, the held read runs to its end. Nothing sets it back, so one gate serves one held
  // load.
  std::atomic<bool> release{false};
};

// Wraps the real JSON builder and delays only Prepare, so a test can look at the menu in the
// middle of a load and still get a real scene at the end.
class GatedBuilder : public sd::SceneBuilder {
 public:
  // The scene system owns the builder through a unique_ptr, so the gate is shared: the test keeps
  // its own handle to steer a builder it has given away.
  explicit GatedBuilder(std::shared_ptr<LoadGate> gate) : gate_(std::move(gate)) {}
  std::unique_ptr<sd::PreparedScene> Prepare(const std::string& file, std::string& error,
                                             std::atomic<float>& progress) override {
    // Only paths containing "game" are held, so scenes/game.json waits here while
    // scenes/title.json is read straight through.
    if (file.find("game") != std::string::npos) {
      // Polls once a millisecond and has no timeout: without a release the loading thread stays
      // here for good.
      while (!gate_->release) {
        // Stored again on each turn, so a change of stage during the hold, such as 0.5 to 1.0,
        // reaches the progress bar.
        progress = gate_->stage.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // After the hold the real read takes over the same progress value and the same error string.
    return inner_.Prepare(file, error, progress);
  }
  // Building is passed on unchanged; the gate has no effect on this half of the load.
  bool Build(sd::PreparedScene& prepared, sd::Scene& scene, std::string& error) override {
    return inner_.Build(prepared, scene, error);
  }

 private:
  std::shared_ptr<LoadGate> gate_;
  sd::JsonSceneBuilder inner_;
};

class MenuTest : public runnertest::RunnerSceneTest {
 protected:
  // This body runs before the members and the base fixture are destroyed, and also after an ASSERT
  // has ended a test early. That makes it the place to undo process-wide state and to free a
  // loading thread still waiting at the gate.
  ~MenuTest() override {
    gate_->release = true;  // a held read must end before the engine goes
    // The switch is shared by the whole process, so a test that turned the music off would
    // otherwise change the volume later tests see.
    sd::SoundSwitches::music = true;
    // client_ is destroyed right after this body; clearing the current client first keeps the
    // global pointer from outliving it.
    sd::BackendClient::SetCurrent(nullptr);
    // The link test's opener captures a local vector by reference, so it must not stay installed
    // once that test has returned.
    sd::Application::SetUrlOpener({});
  }

  // Runs one frame after loading, so tests start from a menu that has already been updated once.
  // The reference belongs to the loaded scene, so take it anew after each load.
  MenuManager& LoadTitle() {
    LoadSceneText(kTitleScene, "Main Menu");
    auto* menu = sd::FindObjectOfType<MenuManager>();
    EXPECT_NE(menu, nullptr);
    Step();
    return *menu;
  }
  // The fixture keeps ownership and SetCurrent gets a bare pointer. The log callback is replaced
  // with one that drops its messages.
  void UseClient(sd::BackendClientConfig config) {
    client_ = std::make_unique<sd::BackendClient>(std::move(config));
    client_->SetLogCallback([](int, std::string) {});
    sd::BackendClient::SetCurrent(client_.get());
  }
  void UseOfflineClient() { UseClient(sd::BackendClientConfig{.offline = true}); }

  std::shared_ptr<LoadGate> gate_ = std::make_shared<LoadGate>();
  // Stays null in tests that run without a client.
  std::unique_ptr<sd::BackendClient> client_;
};

// ---- Music and the start button ------------------------------------------------------------

// The title music follows the process-wide music switch (the one the platformer's switch is).
TEST_F(MenuTest, TitleMusicFollowsTheSharedMusicSwitchFromTheFirstFrame) {
  // The third pass shows that the music comes back after a muted load, so the silence does not
  // stick.
  for (bool musicOn : {true, false, true}) {
    // Must be set before the load, because the menu reads the switch while it is being created.
    // The scene gives the source volume 1, so both 0.7 and 0 prove that the menu set it.
    sd::SoundSwitches::music = musicOn;
    LoadSceneText(kTitleScene, "Main Menu");
    // Set when the menu is created, before any frame has run.
    EXPECT_FLOAT_EQ(sd::FindObjectOfType<MenuManager>()->bgMusicAudioSource->volume,
                    musicOn ? 0.7f : 0.0f);
  }
}

TEST_F(MenuTest, StartButtonLoadsTheRunSceneBehindAProgressBarAndLocksTheTitle) {
  const std::string title = WriteFile("scenes/title.json", kTitleScene);
  const std::string game = WriteFile("scenes/game.json", R"({"objects": [{"name": "RunMarker"}]})");
  // Has to be in place before the start button is pressed, or the game scene would load without
  // being held.
  engine().scenes().SetBuilder(std::make_unique<GatedBuilder>(gate_));
  engine().scenes().SetBuildList({{"Main Menu", title}, {"Game Scene", game}});
  MenuManager& menu = LoadTitle();
  // This pointer lives in the title scene, so it may be read only until the gate is released and
  // the run scene replaces the title.
  sd::Slider* slider = menu.progressSlider.get();

  menu.StartButton();
  // The first step runs within the press.
  EXPECT_TRUE(slider->gameObject().activeSelf());
  EXPECT_FALSE(menu.startButton->activeSelf());
  EXPECT_FALSE(menu.loginButton->interactable);
  EXPECT_FALSE(menu.leaderboardButton->interactable);

  ASSERT_TRUE(PumpUntil([&] { return slider->value > 0; }));  // the read runs on a worker
  // The gate's 0.5 counts as 0.5 * 0.9 = 0.45 of the load, and the bar shows 0.45 / 0.9 = 0.5.
  EXPECT_FLOAT_EQ(slider->value, 0.5f);                       // the load reports 0.45
  // Taken while the read is still held, so the drop over the next five frames shows that the music
  // fades alongside the load and does not wait for it.
  const float volumeBefore = menu.audioSource->volume;
  Step(5);
  EXPECT_LT(menu.audioSource->volume, volumeBefore);
  // Checked again after several frames: the lock has to last through the load, not just the frame
  // of the press.
  EXPECT_FALSE(menu.startButton->activeSelf());
  EXPECT_FALSE(menu.loginButton->interactable);
  EXPECT_FALSE(menu.leaderboardButton->interactable);

  // A full stage gives 0.9 / 0.9 = 1, so the bar fills while the scene is still held. A full bar
  // alone does not mean the switch has happened.
  gate_->stage = 1.0f;  // the load's own progress stops at 0.9
  ASSERT_TRUE(PumpUntil([&] { return slider->value >= 1; }));
  EXPECT_FLOAT_EQ(slider->value, 1.0f);

  gate_->release = true;
  ASSERT_TRUE(PumpUntil([&] { return sd::Find("RunMarker") != nullptr; }));
  // The run scene replaces the title instead of being added beside it.
  EXPECT_EQ(engine().scenes().GetSceneByName("Main Menu"), nullptr);
}

TEST_F(MenuTest, MusicFadeTakesAboutTwoAndAThirdFadeTimes) {
  MenuManager& menu = LoadTitle();
  menu.audioSource->volume = 0.7f;
  // With the load refused, the title stays in place long enough to watch the whole fade, which
  // runs even so.
  menu.StartButton();  // no "Game Scene" in the build list: the load is refused and logged
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error,
                             "SCENE: no scene named \"Game Scene\" in the build list"));
  // 0.7 / (0.3 / 0.5 s) = 1.17 s.
  StepSeconds(1.0f);
  // After 1.0 s the volume has dropped by 0.6, which leaves about 0.1.
  EXPECT_GT(menu.audioSource->volume, 0.0f);
  StepSeconds(0.3f);
  // By 1.3 s the fade would have taken off 0.78, more than the 0.7 there was, so this also shows
  // that the volume stops at 0 and does not go negative.
  EXPECT_FLOAT_EQ(menu.audioSource->volume, 0.0f);
}

// ---- Leaderboard button and the login screen ----------------------------------------------

TEST_F(MenuTest, LeaderboardWhileLoggedOutOpensTheLoginScreenWithItsHint) {
  const std::string title = WriteFile("scenes/title.json", kTitleScene);
  const std::string board =
      WriteFile("scenes/board.json", R"({"objects": [{"name": "BoardMarker"}]})");
  // The leaderboard scene is listed on purpose: its absence below then comes from the login check
  // and not from an unknown scene name.
  engine().scenes().SetBuildList({{"Main Menu", title}, {"Leaderboard Scene", board}});
  // The pass without a client must come first, since a client stays current once set. Each pass
  // reloads the title, so the login screen starts closed again.
  for (bool withClient : {false, true}) {
    SCOPED_TRACE(withClient);
    if (withClient) UseOfflineClient();
    MenuManager& menu = LoadTitle();
    menu.OpenLeaderboard();
    Step(2);
    EXPECT_TRUE(menu.loginScreen->activeSelf());
    // The scene starts with "old hint" here, so this text must have been written by the button.
    EXPECT_EQ(menu.loginMessageText->text, "Please login first");
    EXPECT_EQ(engine().scenes().GetSceneByName("Leaderboard Scene"), nullptr);
  }
}

TEST_F(MenuTest, OpeningTheLoginScreenClearsTheHintButKeepsTheTypedTexts) {
  MenuManager& menu = LoadTitle();
  menu.emailInput->text = "a@b.c";
  menu.passwordInput->text = "secret1";
  menu.OpenLoginScreen();
  EXPECT_TRUE(menu.loginScreen->activeSelf());
  EXPECT_EQ(menu.loginMessageText->text, "");
  EXPECT_EQ(menu.emailInput->text, "a@b.c");
  EXPECT_EQ(menu.passwordInput->text, "secret1");
  menu.OpenRegisterScreen();
  EXPECT_TRUE(menu.registerScreen->activeSelf());
  menu.CloseRegisterScreen();
  menu.CloseLoginScreen();
  EXPECT_FALSE(menu.registerScreen->activeSelf());
  EXPECT_FALSE(menu.loginScreen->activeSelf());
}

TEST_F(MenuTest, ScreenHelpersToggleButtonsAndEmptyTheirOwnFieldsOnly) {
  MenuManager& menu = LoadTitle();
  menu.ToggleLoginScreenButton(false);
  for (sd::Button* b : {menu.loginScreenLoginButton.get(), menu.loginScreenResetButton.get(),
                        menu.loginScreenSignUpButton.get()})
    EXPECT_FALSE(b->interactable);
  EXPECT_TRUE(menu.registerScreenRegisterButton->interactable);
  EXPECT_TRUE(menu.loginButton->interactable);
  menu.ToggleRegisterScreenButtons(false);
  EXPECT_FALSE(menu.registerScreenRegisterButton->interactable);

  // Every field gets some text first, so an empty one afterwards must have been cleared.
  menu.messageText->text = menu.emailInput->text = menu.passwordInput->text = "login";
  menu.register_messageText->text = menu.register_emailInput->text = "register";
  menu.register_passwordInput->text = menu.register_nameInput->text = "register";
  menu.ClearLoginScreenTextBoxes();
  // The joined text is empty only if each of the three fields is.
  EXPECT_EQ(menu.messageText->text + menu.emailInput->text + menu.passwordInput->text, "");
  EXPECT_EQ(menu.register_nameInput->text, "register");
  menu.ClearRegisterScreenTextBoxes();
  EXPECT_EQ(menu.register_messageText->text + menu.register_emailInput->text +
                menu.register_passwordInput->text + menu.register_nameInput->text,
            "");
}

// ---- Account screens through BackendManager -----------------------------------------------

TEST_F(MenuTest, RegisterChecksRunInOrderAndSendNothingWhenTheyFail) {
  UseOfflineClient();
  MenuManager& menu = LoadTitle();
  struct Case {
    const char* password;
    const char* name;
    const char* message;
  };
  // Five characters fail the length check. With both fields empty the password message wins, so
  // the password is checked before the name. Exactly six characters pass, which lets the empty
  // name be reported.
  for (Case c : {Case{"12345", "Ann", "Password must have at least 6 characters."},
                 Case{"", "", "Password must have at least 6 characters."},
                 Case{"123456", "", "Please enter a valid name."}}) {
    SCOPED_TRACE(std::string(c.password) + "/" + c.name);
    menu.register_passwordInput->text = c.password;
    menu.register_nameInput->text = c.name;
    menu.RegisterClick();
    EXPECT_EQ(menu.register_messageText->text, c.message);
    // No request is waiting, so the check ended the click before anything was sent.
    EXPECT_EQ(client_->PendingCount(), 0);
    // With no request there is no reply to unlock the button, so a failed check must leave it
    // usable.
    EXPECT_TRUE(menu.registerScreenRegisterButton->interactable);
  }
}

TEST_F(MenuTest, FailedLoginKeepsTheTypedTextsAndGivesTheButtonsBack) {
  UseOfflineClient();
  MenuManager& menu = LoadTitle();
  menu.OpenLoginScreen();
  menu.emailInput->text = "a@b.c";
  menu.passwordInput->text = "wrong-password";
  menu.LoginClick();
  // No frame runs between the click and these checks: the buttons lock within the click itself,
  // which keeps a second press from sending another request.
  EXPECT_FALSE(menu.loginScreenLoginButton->interactable);
  EXPECT_FALSE(menu.loginScreenResetButton->interactable);
  EXPECT_FALSE(menu.loginScreenSignUpButton->interactable);

  // The reply comes through pumped frames, and by the time its message shows, the three buttons
  // must already be unlocked.
  ASSERT_TRUE(PumpUntil([&] { return menu.messageText->text == "Login failed"; }));
  EXPECT_EQ(menu.emailInput->text, "a@b.c");
  EXPECT_EQ(menu.passwordInput->text, "wrong-password");
  EXPECT_TRUE(menu.loginScreen->activeSelf());
  EXPECT_TRUE(menu.loginScreenLoginButton->interactable);
  EXPECT_TRUE(menu.loginScreenResetButton->interactable);
  EXPECT_TRUE(menu.loginScreenSignUpButton->interactable);
}

TEST_F(MenuTest, AccountButtonsWithoutABackendManagerAreLogged) {
  LoadSceneText(R"({"objects": [{"name": "Menu", "components": [{"type": "Old.MenuManager"}]}]})");
  auto* menu = sd::FindObjectOfType<MenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->LoginClick();
  menu->RegisterClick();
  menu->ResetClick();
  menu->OpenLeaderboard();  // every reference unset: nothing to show, nothing breaks
  menu->StartButton();
  // Lets anything StartButton left running go on for a few frames with its references unset.
  Step(3);
  // One line each for login, register and reset. The leaderboard and start buttons must not add to
  // the count.
  EXPECT_EQ(log().Count(
                "Old.MenuManager: no BackendManager; the account screens cannot reach the service"),
            3u)
      << log().Dump();
}

// ---- Links and the scene fade-in ------------------------------------------------------------

TEST_F(MenuTest, LinkButtonsOpenTheirConfiguredAddress) {
  std::vector<std::string> opened;
  // Records the addresses in place of opening them; returning true reports success to the caller.
  sd::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LoadSceneText(R"({"objects": [{"name": "Session", "components": [{"type": "SessionManager"}]},
    {"name": "Menu", "components": [{"type": "Old.MenuManager"}]}]})");
  sd::FindObjectOfType<MenuManager>()->OpenUrl("https://example.org/privacy");
  sd::FindObjectOfType<online::SessionManager>()->OpenUrl("https://example.org/terms");
  sd::FindObjectOfType<MenuManager>()->OpenUrl("file:///etc/passwd");  // refused by the platform
  // Exactly two entries in call order: the file address did not reach the opener.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

TEST_F(MenuTest, SessionCoverStartsOpaqueAndClearsInItsFadeTime) {
  // The cover starts at 0.2 in the data, so a value above 0.9 after loading shows that the session
  // manager made it opaque itself.
  LoadSceneText(R"({"objects": [
    {"id": "cover", "name": "Cover", "components": [{"type": "CanvasGroup", "alpha": 0.2}]},
    {"name": "Session", "components": [{"type": "SessionManager", "transitionCanvasGroup": "#cover/CanvasGroup"}]}]})");
  auto* cover = sd::Find("Cover")->GetComponent<sd::CanvasGroup>();
  EXPECT_GT(cover->alpha, 0.9f);
  // The scene sets no fade time, so the component's default applies. The bounds around 0.5 fit a
  // steady fade of about half a second, and 0.25 + 0.3 = 0.55 s is past its end.
  StepSeconds(0.25f);
  EXPECT_GT(cover->alpha, 0.3f);
  EXPECT_LT(cover->alpha, 0.7f);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
}

}  // namespace
