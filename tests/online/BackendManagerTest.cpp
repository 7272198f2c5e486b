// The door to the game backend against a real server on loopback: login, registration with its
// local checks, recovery, statistic submission and reads, the one surviving instance, answers
// without a title menu, and a run's death submitting its capped coins.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/AccountErrorText.h"
#include "online/BackendManager.h"
#include "online/MenuManager.h"
#include "platform/clock/Clock.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "runner/RunEndScene.h"
#include "server/ServerFixture.h"

namespace {

using online::BackendManager;

// A title scene cut down to what the backend tests touch. References have the form "#id/Type",
// pointing at a component by its object's id, while the helpers below look objects up by name. A
// renamed object therefore needs its tests changed, and a changed id needs the Menu entry changed.
const char* kTitleSceneJson = R"({"objects": [
  {"name": "Backend", "components": [{"type": "BackendManager"}]},
  {"name": "Menu", "components": [{"type": "Old.MenuManager",
    "loginScreen": "#login", "registerScreen": "#register",
    "loginScreenLoginButton": "#login-button/Button", "loginScreenResetButton": "#reset/Button",
    "loginScreenSignUpButton": "#signup/Button",
    "registerScreenRegisterButton": "#register-button/Button",
    "messageText": "#message/Text", "emailInput": "#email/TextInput",
    "messageReasonText": "#reason/Text", "register_messageReasonText": "#register-reason/Text",
    "accountStatusText": "#status/Text",
    "passwordInput": "#password/TextInput", "register_messageText": "#register-message/Text",
    "register_emailInput": "#register-email/TextInput",
    "register_passwordInput": "#register-password/TextInput",
    "register_nameInput": "#register-name/TextInput"}]},
  {"id": "status", "name": "Status", "components": [{"type": "Text"}]},
  {"id": "login", "name": "Login Screen", "children": [
    {"id": "email", "name": "Email", "components": [{"type": "TextInput"}]},
    {"id": "password", "name": "Password", "components": [{"type": "TextInput"}]},
    {"id": "message", "name": "Message", "components": [{"type": "Text"}]},
    {"id": "reason", "name": "Reason", "components": [{"type": "Text"}]},
    {"id": "login-button", "name": "Login", "components": [{"type": "Button"}]},
    {"id": "reset", "name": "Reset", "components": [{"type": "Button"}]},
    {"id": "signup", "name": "Sign Up", "components": [{"type": "Button"}]}]},
  {"id": "register", "name": "Register Screen", "children": [
    {"id": "register-email", "name": "Register Email", "components": [{"type": "TextInput"}]},
    {"id": "register-password", "name": "Register Password",
     "components": [{"type": "TextInput"}]},
    {"id": "register-name", "name": "Register Name", "components": [{"type": "TextInput"}]},
    {"id": "register-message", "name": "Register Message", "components": [{"type": "Text"}]},
    {"id": "register-reason", "name": "Register Reason", "components": [{"type": "Text"}]},
    {"id": "register-button", "name": "Register", "components": [{"type": "Button"}]}]}]})";

const char* kMissingMenuWarning = "BackendManager: no title menu loaded; screens not updated";

// Fixture that runs a real server, a client connected to it and a settings store of its own. Both
// client and store are installed as the current ones, which is how the components under test reach
// them.
class BackendManagerTest : public runnertest::RunEndSceneTest {
 protected:
  // SetCurrent() hands back the settings that were current before, kept so the destructor can put
  // them back. store_ is declared before previousSettings_, so it is already built when its
  // address is passed here.
  BackendManagerTest() : previousSettings_(sd::Settings::SetCurrent(&store_)) {
    EXPECT_TRUE(server_.ok()) << server_.error();
    client_ = std::make_unique<sd::BackendClient>(server_.ClientConfig());
    // An empty callback keeps the client's own messages out of the test output.
    client_->SetLogCallback([](int, std::string) {});
    sd::BackendClient::SetCurrent(client_.get());
  }
  // Runs before the members are destroyed, so neither global is left pointing at a dead store or
  // client.
  ~BackendManagerTest() override {
    sd::Settings::SetCurrent(previousSettings_);
    sd::BackendClient::SetCurrent(nullptr);
  }

  sd::BackendClient& client() { return *client_; }

  // The step after loading lets the components start, which sets BackendManager::Instance before a
  // test uses it.
  void LoadTitle() {
    LoadSceneText(kTitleSceneJson, "Main Menu");
    Step();
  }
  // Waits until the fixture's own client has no request open. A test that installs another client
  // has to pump on that one's count instead.
  bool PumpUntilAnswered() {
    return PumpUntil([&] { return client_->PendingCount() == 0; });
  }
  // Creates an account straight through the client, without the register screen. Success also
  // leaves this client logged in, so a test that needs a known account but no login must switch to
  // another client.
  bool Register(const std::string& email) {
    return sdtest::RegisterThrough(*client_, email, "secret-pass", "Dasher");
  }
  static void Type(const char* field, const std::string& text) {
    Get<sd::TextInput>(field).text = text;
  }
  static const std::string& Shown(const char* field) { return Get<sd::Text>(field).text; }
  static bool Usable(const char* button) { return Get<sd::Button>(button).interactable; }
  // The player's own value of the statistic, read through the client.
  int OwnCoins() {
    // Asks the server rather than the device, so it shows what was really stored. It returns 0
    // when the player has no such statistic yet, and needs a logged-in client.
    sdtest::Outcome<sd::GetPlayerStatisticsResult> read;
    sd::GetPlayerStatisticsRequest request;
    request.StatisticNames = {"SkyDasher_Coin"};
    client_->GetPlayerStatistics(request, read.Success(), read.Failure());
    EXPECT_TRUE(PumpUntil([&] { return read.done; }));
    EXPECT_TRUE(read.ok) << read.error.GenerateErrorReport();
    for (const auto& s : read.result.Statistics)
      if (s.StatisticName == "SkyDasher_Coin") return s.Value;
    return 0;
  }

 private:
  // Members are destroyed in reverse order, so the client goes before the server it talks to.
  sdtest::RunningServer server_;
  std::unique_ptr<sd::BackendClient> client_;
  sd::Settings store_;
  sd::Settings* previousSettings_;
  // A fixed start time keeps anything counted by the hour or day from depending on when the tests
  // run.
  sd::ScopedFakeClock clock_{sd::DateTime{2026, 3, 10, 9, 0, 0}};
};

// ---- Failure reasons ----------------------------------------------------------------------

TEST(AccountErrorText, NamesTheReasonInPlainWords) {
  // Builds an error as the client would report it. Field matters for InvalidField, and a retry of
  // 0 stands for no waiting time given.
  auto error = [](const char* code, int http, const char* field = "", int retry = 0) {
    sd::BackendError e;
    e.ErrorCode = code;
    e.HttpCode = http;
    e.Field = field;
    e.RetryAfterSeconds = retry;
    return e;
  };
  struct Case {
    sd::BackendError error;
    const char* reason;
  };
  // The code alone does not settle the text. InvalidField is split by its field, and
  // TooManyRequests names the seconds when there are some (30 gives "30 s") and otherwise says
  // "later". ConnectionFailed and Offline share one text.
  const Case cases[] = {
      {error("EmailAddressTaken", 409), "That e-mail address already has an account."},
      {error("InvalidField", 400, "Email"), "That e-mail address is not valid."},
      {error("InvalidField", 400, "Password"),
       "The password is too short: use 6 characters or more."},
      {error("TooManyRequests", 429, "", 30), "Too many attempts: try again in 30 s."},
      {error("TooManyRequests", 429), "Too many attempts: try again later."},
      {error("ConnectionFailed", 0),
       "The server cannot be reached: check the connection and try again."},
      {error("Offline", 0), "The server cannot be reached: check the connection and try again."},
      {error("StorageError", 500), "The server could not do it right now: try again later."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(online::AccountErrorText::For(c.error), c.reason) << c.error.ErrorCode;
}

// ---- Registration checks ------------------------------------------------------------------

TEST_F(BackendManagerTest, RegisterChecksPasswordThenNameBeforeSendingAnything) {
  LoadTitle();
  struct Case {
    const char* password;
    const char* name;
    const char* message;
  };
  // The third case breaks both rules and must show the password message, which fixes the order of
  // the checks. The last has five letters in ten bytes, so a check on the byte length would
  // wrongly let it through.
  const Case cases[] = {
      {"12345", "Dasher", "Password must have at least 6 characters."},
      {"123456", "", "Please enter a valid name."},
      {"", "", "Password must have at least 6 characters."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "Dasher",  // five accented letters
       "Password must have at least 6 characters."},
  };
  for (const Case& c : cases) {
    Type("Register Email", "a@example.com");
    Type("Register Password", c.password);
    Type("Register Name", c.name);
    BackendManager::Instance->RegisterButton();
    EXPECT_EQ(Shown("Register Message"), c.message) << c.password << "/" << c.name;
    // The count is read straight after the click with no pumping between, so a request sent by
    // mistake would still be open and show up here.
    EXPECT_EQ(client().PendingCount(), 0) << c.password << "/" << c.name;
    EXPECT_TRUE(Usable("Register"));
  }
}

TEST_F(BackendManagerTest, PasswordLengthCountsUtf16Units) {
  LoadTitle();
  // Three characters beyond the basic plane are six UTF-16 units: long enough.
  Type("Register Email", "emoji@example.com");
  // The same password is 12 bytes in UTF-8, 3 characters and 6 UTF-16 units, so of the two smaller
  // counts only the units reach the minimum of 6.
  Type("Register Password", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  Type("Register Name", "Smiley");
  BackendManager::Instance->RegisterButton();
  // One open request proves that the local checks let the password through. The server's verdict
  // is not part of this test.
  EXPECT_EQ(client().PendingCount(), 1);
  EXPECT_FALSE(Usable("Register"));
  // Lets the answer arrive while the scene and client still exist, instead of leaving the request
  // open at the end.
  ASSERT_TRUE(PumpUntilAnswered());
}

// ---- Account screens ----------------------------------------------------------------------

TEST_F(BackendManagerTest, RegistrationLogsInClosesBothScreensAndClearsTheRegisterScreen) {
  LoadTitle();
  Type("Register Email", "new@example.com");
  Type("Register Password", "secret-pass");
  Type("Register Name", "Newcomer");
  BackendManager::Instance->RegisterButton();
  // The button is locked while the request is open, so a second click cannot send the registration
  // twice. It must be usable again once the answer is in.
  EXPECT_FALSE(Usable("Register"));
  ASSERT_TRUE(PumpUntilAnswered());

  EXPECT_TRUE(BackendManager::Instance->IsLoggedIn());
  EXPECT_FALSE(Active("Register Screen"));
  EXPECT_FALSE(Active("Login Screen"));
  EXPECT_TRUE(Get<sd::Button>("Register").interactable);
  // Cleared fields mean the password does not stay in the form when the screen is opened again.
  for (const char* field : {"Register Email", "Register Password", "Register Name"})
    EXPECT_EQ(Get<sd::TextInput>(field).text, "") << field;
  bool logged = false;
  // Matches the start of the line, since the text after the prefix varies.
  for (const sd::LogLine& line : log().lines())
    logged = logged || line.text.rfind("Register success! ", 0) == 0;
  EXPECT_TRUE(logged) << log().Dump();
}

TEST_F(BackendManagerTest, RegistrationRefusedShowsSignUpFailedAndKeepsTheTexts) {
  // Takes the address first, so that the server and not a local check refuses the second
  // registration.
  ASSERT_TRUE(Register("taken@example.com"));
  LoadTitle();
  Type("Register Email", "taken@example.com");
  Type("Register Password", "another-pass");
  Type("Register Name", "Copycat");
  BackendManager::Instance->RegisterButton();
  ASSERT_TRUE(PumpUntilAnswered());
  EXPECT_EQ(Shown("Register Message"), "Sign up failed.");
  EXPECT_EQ(Shown("Register Reason"), "That e-mail address already has an account.");
  EXPECT_EQ(Get<sd::TextInput>("Register Email").text, "taken@example.com");
  EXPECT_TRUE(Usable("Register"));
  EXPECT_TRUE(Active("Register Screen"));
}

TEST_F(BackendManagerTest, LoginOutcomes) {
  ASSERT_TRUE(Register("player@example.com"));
  // Uses the same server settings but has no session. It is a local object, so the current client
  // has to be switched back before the test ends.
  sd::BackendClient fresh(client().config());
  fresh.SetLogCallback([](int, std::string) {});
  sd::BackendClient::SetCurrent(&fresh);  // a new process: registered but not logged in
  LoadTitle();
  EXPECT_EQ(Shown("Status"), "Not logged in");

  Type("Email", "player@example.com");
  Type("Password", "wrong-pass");
  BackendManager::Instance->LoginButton();
  // All three buttons of the login screen are locked during the request, so no reset or sign-up
  // can start beside the login.
  for (const char* button : {"Login", "Reset", "Sign Up"}) EXPECT_FALSE(Usable(button));
  // PumpUntilAnswered() would watch the fixture's client, which has nothing open here, and return
  // before this answer came.
  ASSERT_TRUE(PumpUntil([&] { return fresh.PendingCount() == 0; }));
  EXPECT_EQ(Shown("Message"), "Login failed");
  EXPECT_EQ(Shown("Reason"), "The e-mail address or the password is wrong.");
  auto* menu = sd::FindObjectOfType<Old::MenuManager>();
  EXPECT_EQ(Get<sd::Text>("Message").color, menu->errorColor);
  // A refused login keeps both texts, so the player can correct one of them. The second attempt
  // below relies on this and retypes just the password.
  EXPECT_EQ(Get<sd::TextInput>("Email").text, "player@example.com");
  EXPECT_EQ(Get<sd::TextInput>("Password").text, "wrong-pass");
  for (const char* button : {"Login", "Reset", "Sign Up"}) EXPECT_TRUE(Usable(button));
  EXPECT_FALSE(fresh.IsClientLoggedIn());

  Type("Password", "secret-pass");
  BackendManager::Instance->LoginButton();
  ASSERT_TRUE(PumpUntil([&] { return fresh.PendingCount() == 0; }));
  EXPECT_TRUE(log().Contains("Successful login"));
  EXPECT_TRUE(fresh.IsClientLoggedIn());
  EXPECT_FALSE(Active("Login Screen"));
  for (const char* field : {"Email", "Password"})
    EXPECT_EQ(Get<sd::TextInput>(field).text, "") << field;
  // The failure texts of the first attempt must be gone too, or they would greet the player the
  // next time the screen opens.
  EXPECT_EQ(Shown("Message"), "");
  EXPECT_EQ(Shown("Reason"), "");
  for (const char* button : {"Login", "Reset", "Sign Up"}) EXPECT_TRUE(Usable(button));
  // The status line is checked after one more frame, since it need not change in the same moment
  // as the answer.
  Step();
  EXPECT_EQ(Shown("Status"), "Logged in as Dasher");
  // Goes back to the fixture's client before fresh goes out of scope.
  sd::BackendClient::SetCurrent(&client());
}

TEST_F(BackendManagerTest, RecoveryIsSentEvenWithAnEmptyAddress) {
  ASSERT_TRUE(Register("forgetful@example.com"));
  LoadTitle();
  auto* menu = sd::FindObjectOfType<Old::MenuManager>();
  struct Case {
    const char* email;
    const char* message;
    const char* reason;
    sd::Color colour;
  };
  // The order matters: the first case leaves a reason on the screen, and the second must clear it
  // as well as show its own message. The table stands after LoadTitle() because it takes its
  // colours from the loaded menu.
  for (const Case& c :
       {Case{"", "Reset request failed.", "That e-mail address is not valid.", menu->errorColor},
        Case{"forgetful@example.com", "Password reset email sent", "", menu->successColor}}) {
    Type("Email", c.email);
    BackendManager::Instance->ResetPasswordButton();
    // An open request shows that even the empty address goes to the server, so the refusal is the
    // server's answer and not a local check.
    EXPECT_EQ(client().PendingCount(), 1) << c.email;
    ASSERT_TRUE(PumpUntilAnswered());
    EXPECT_EQ(Shown("Message"), c.message) << c.email;
    EXPECT_EQ(Shown("Reason"), c.reason) << c.email;
    EXPECT_EQ(Get<sd::Text>("Message").color, c.colour) << c.email;
  }
  EXPECT_TRUE(log().Contains("Reset request sent"));
}

TEST_F(BackendManagerTest, AnAnswerWithoutATitleMenuOnlyLogs) {
  LoadTitle();
  Type("Email", "nobody@example.com");
  Type("Password", "whatever-pass");
  BackendManager::Instance->LoginButton();
  // Nothing is pumped between the click and this load, so the answer is handled when the menu it
  // belonged to is gone.
  LoadSceneText(R"({"objects": []})", "Game Scene");  // the title scene is left meanwhile
  ASSERT_TRUE(PumpUntilAnswered());
  EXPECT_TRUE(log().Contains(sd::LogLevel::Warning, kMissingMenuWarning));
  // Searches the whole dump because the reason follows the prefix on the same line. The outcome is
  // still logged when there is no screen to show it on.
  EXPECT_NE(log().Dump().find("Login Failed. Reason: "), std::string::npos) << log().Dump();
}

TEST_F(BackendManagerTest, TheFirstInstanceSurvivesTheTitleSceneLoadedAgain) {
  LoadTitle();
  BackendManager* first = BackendManager::Instance;
  ASSERT_TRUE(Register("again@example.com"));
  // The scene brings a second BackendManager with it. That one has to give way, so the pointer
  // kept in first stays valid and is still the instance.
  LoadTitle();
  EXPECT_EQ(BackendManager::Instance, first);
  EXPECT_EQ(sd::FindObjectsOfType<BackendManager>().size(), 1u);
  EXPECT_TRUE(BackendManager::Instance->IsLoggedIn());
}

// ---- Statistic and reads ------------------------------------------------------------------

TEST_F(BackendManagerTest, SubmissionWhileLoggedOutSendsNothing) {
  LoadTitle();
  BackendManager::Instance->SendLeaderboard(40);
  EXPECT_TRUE(log().Contains("Leaderboard not sent due to Client not logged int"));
  // The log line alone would not prove that the request was held back, so the open count is
  // checked as well.
  EXPECT_EQ(client().PendingCount(), 0);
}

TEST_F(BackendManagerTest, AFailedReadNeverCallsTheCallersCallback) {
  LoadTitle();
  int calls = 0;
  // Nobody is logged in, so both reads fail. A caller gets no callback on failure and must not
  // wait for one to end its loading state.
  BackendManager::Instance->GetLeaderboard([&](const sd::GetLeaderboardResult&) { ++calls; });
  BackendManager::Instance->GetStat([&](const sd::GetPlayerStatisticsResult&) { ++calls; });
  ASSERT_TRUE(PumpUntilAnswered());
  EXPECT_EQ(calls, 0);
  // One error line for each of the two reads, so neither failure passes in silence.
  size_t errors = 0;
  for (const sd::LogLine& line : log().lines())
    errors += line.text.rfind("Error. Reason: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(errors, 2u) << log().Dump();
}

TEST_F(BackendManagerTest, SubmittedValueIsReadBackAndWrittenToTheLog) {
  LoadTitle();
  // Kept for its PlayerId, which the log line at the end of the test must contain.
  sd::RegisterUserResult account;
  ASSERT_TRUE(
      sdtest::RegisterThrough(client(), "reader@example.com", "secret-pass", "Reader", &account));
  BackendManager::Instance->SendLeaderboard(250);
  // The submission has to be finished before the reads start, or they could be answered without
  // the new value.
  ASSERT_TRUE(PumpUntilAnswered());
  EXPECT_TRUE(log().Contains("Leaderboard update suscess"));

  sd::GetLeaderboardResult board;
  sd::GetPlayerStatisticsResult own;
  BackendManager::Instance->GetLeaderboard([&](const sd::GetLeaderboardResult& r) { board = r; });
  BackendManager::Instance->GetStat([&](const sd::GetPlayerStatisticsResult& r) { own = r; });
  ASSERT_TRUE(PumpUntilAnswered());
  ASSERT_EQ(board.Leaderboard.size(), 1u);
  EXPECT_EQ(board.Leaderboard[0].StatValue, 250);
  ASSERT_EQ(own.Statistics.size(), 1u);
  EXPECT_EQ(own.Statistics[0].Value, 250);

  // Emptied so that index 0 below means the first line written by this read, not one from the
  // submission.
  log().Clear();
  // Called without a callback, the read writes its rows to the log instead. Each has the form
  // player id, position, value, with positions counted from 0, so the sole player is at 0.
  BackendManager::Instance->GetLeaderboard();
  ASSERT_TRUE(PumpUntilAnswered());
  EXPECT_EQ(log().IndexOf("Leaderboard update suscess"), 0) << log().Dump();
  EXPECT_TRUE(log().Contains(account.PlayerId + " | 0 | 250")) << log().Dump();
}

// ---- A run's death --------------------------------------------------------------------------

TEST_F(BackendManagerTest, DeathsSubmitTheCoinsTheHourlyAllowancePermits) {
  // Adds a coin tracker to the shared run scene by editing its text. The object goes in before the
  // last "]}", which closes the object list. The replacement then adds the reference beside
  // pauseButton and leaves the closing brackets it matched in place. If either anchor text were
  // gone, the string call would throw rather than test an unchanged scene.
  std::string run = runnertest::kRunEndSceneJson;
  run.insert(run.rfind("]}"), R"(, {"id": "tokens", "name": "Tokens", "components": [
    {"type": "TokenCollectionTracker"}]})");
  run.replace(
      run.find(R"("pauseButton": "#pause"}])"), std::string(R"("pauseButton": "#pause")").size(),
      R"("pauseButton": "#pause", "tokenCollectionTracker": "#tokens/TokenCollectionTracker")");
  ASSERT_TRUE(Register("runner@example.com"));

  // One death with its coins, the server's total afterwards, and whether anything is sent. The
  // total stops at 800: the first 500 pass whole, the second 500 are cut to the 300 still allowed,
  // and the third find nothing left.
  struct Death {
    int coins;
    int serverAfter;
    bool sends;
  };
  for (const Death& d : {Death{500, 500, true}, Death{500, 800, true}, Death{500, 800, false}}) {
    // Each death gets a freshly loaded run. What is left of the allowance carries over through the
    // settings store, which lives as long as the test.
    LoadRun(run);
    Get<runner::Collect>("Player").coins = d.coins;
    log().Clear();
    Health().ProvideReward(false);
    // Read before pumping, so a request that was sent still counts as open.
    EXPECT_EQ(client().PendingCount(), d.sends ? 1 : 0);
    ASSERT_TRUE(PumpUntilAnswered());
    EXPECT_EQ(log().Contains("Leaderboard update suscess"), d.sends) << log().Dump();
    EXPECT_EQ(log().Contains("0 coins earned. Not updaing the leaderboard"), !d.sends);
    EXPECT_EQ(OwnCoins(), d.serverAfter);
  }
}

// ---- The service's allowance ----------------------------------------------------------------

// The service cuts a reward to its own allowance and says what is left; the device's allowance
// is lowered to that, never raised.
TEST_F(BackendManagerTest, AServiceCutLowersTheDevicesAllowanceToWhatTheServiceLeaves) {
  LoadTitle();
  ASSERT_TRUE(Register("cut@example.com"));
  sd::Settings& store = sd::Settings::Current();
  struct Case {
    int coins, level;
    const char* key;
    int deviceBefore, deviceAfter, serverTotal;
    const char* logLine;  // empty: no cut
  };
  // Totals build up from case to case on one account, so the order is fixed. 700 is taken whole.
  // Of the next 500 the service takes 100, reaching 800, and the device drops from 300 to 0. Level
  // 4 uses the daily key and adds 212, giving 1012. In the last case the service has 3788 left but
  // the device holds 3576, and the lower number stays.
  const Case cases[] = {
      {700, 0, "Rem_This_Hour", 800, 800, 700, ""},
      {500, 0, "Rem_This_Hour", 300, 0, 800,
       "The service took 100 of 500 tokens; its allowance "
       "has 0 left"},
      {212, 4, "Rem_This_Day", 3788, 3788, 1012, ""},
      {212, 4, "Rem_This_Day", 3576, 3576, 1012,
       "The service took 0 of 212 tokens; its "
       "allowance has 3788 left"},
  };
  for (const Case& c : cases) {
    // Sets the device's allowance by hand. SendLeaderboard() does not subtract the coins itself:
    // in the first case 700 are sent and the 800 stays as it was.
    store.SetInt(c.key, c.deviceBefore);
    log().Clear();
    BackendManager::Instance->SendLeaderboard(c.coins, c.level);
    ASSERT_TRUE(PumpUntilAnswered());
    EXPECT_TRUE(log().Contains("Leaderboard update suscess")) << log().Dump();
    if (*c.logLine) {
      EXPECT_TRUE(log().Contains(c.logLine)) << log().Dump();
    }
    EXPECT_EQ(store.GetInt(c.key, -1), c.deviceAfter) << c.coins << " for level " << c.level;
    EXPECT_EQ(OwnCoins(), c.serverTotal);
  }
}

}  // namespace
