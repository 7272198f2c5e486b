// The leaderboard screen: rows built from the read in rank order, the player's own value, the
// loading screen, the close button, and the whole road from the title menu against the real
// backend server on loopback (register, submit, open, and a stopped server).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/BackendManager.h"
#include "online/LeaderboardManager.h"
#include "online/MenuManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/ui/Image.h"
#include "runner/RunnerTestSupport.h"
#include "server/ServerFixture.h"

namespace {

using online::BackendManager;
using online::LeaderboardManager;

// The three texts are matched by their order, not their names: place, name, value. The Image on
// the root carries the colour that marks the player's own row.
const char* kRowTemplate = R"({"name": "Row", "components": [{"type": "Image"}], "children": [
  {"name": "Place", "components": [{"type": "Text"}]},
  {"name": "Name", "components": [{"type": "Text"}]},
  {"name": "Value", "components": [{"type": "Text"}]}]})";

// The board's references point at ids in this scene, while "templates/row" names the template file
// that the fixture writes. The "-" in the own value's text lets a test see whether an answer has
// replaced it.
const char* kBoardScene = R"({"objects": [
  {"id": "content", "name": "Content", "components": [{"type": "VerticalLayout"}]},
  {"id": "own", "name": "Own", "components": [{"type": "Text", "text": "-"}]},
  {"id": "loading", "name": "Loading"},
  {"id": "empty", "name": "NoScoresYet", "active": false},
  {"name": "Board", "components": [{"type": "LeaderboardManager", "parentTransform": "#content",
    "LBEntryTemplate": "templates/row", "vornCoinStatText": "#own/Text", "loadingScreen": "#loading",
    "emptyListNote": "#empty"}]}]})";

// The part of the title scene the leaderboard road uses.
const char* kTitleScene = R"({"objects": [
  {"id": "loginScreen", "name": "LoginScreen", "active": false, "children": [
    {"id": "hint", "name": "Hint", "components": [{"type": "Text"}]}]},
  {"id": "registerScreen", "name": "RegisterScreen", "active": true, "children": [
    {"id": "rmessage", "name": "RMessage", "components": [{"type": "Text"}]},
    {"id": "remail", "name": "REmail", "components": [{"type": "TextInput"}]},
    {"id": "rpassword", "name": "RPassword", "components": [{"type": "TextInput"}]},
    {"id": "rname", "name": "RName", "components": [{"type": "TextInput"}]},
    {"id": "doRegister", "name": "DoRegister", "components": [{"type": "Button"}]}]},
  {"name": "Backend", "components": [{"type": "BackendManager"}]},
  {"name": "Menu", "components": [{"type": "Old.MenuManager", "loginScreen": "#loginScreen",
    "registerScreen": "#registerScreen", "loginMessageText": "#hint/Text",
    "registerScreenRegisterButton": "#doRegister/Button", "register_messageText": "#rmessage/Text",
    "register_emailInput": "#remail/TextInput", "register_passwordInput": "#rpassword/TextInput",
    "register_nameInput": "#rname/TextInput"}]}]})";

// Fixture for two kinds of test: those that hand answers to a lone board, and those that go
// through the title menu to a real server. The second kind calls StartServer(), then UseClient(),
// and then loads the title.
class LeaderboardTest : public runnertest::RunnerSceneTest {
 protected:
  LeaderboardTest() {
    WriteFile("templates/row.json", kRowTemplate);
    title_ = WriteFile("scenes/title.json", kTitleScene);
    board_ = WriteFile("scenes/board.json", kBoardScene);
    // The files are written first because the build list needs their paths. OpenLeaderboard()
    // loads the board as a scene of its own, so it has to be listed here under the name the tests
    // look up.
    engine().scenes().SetBuildList({{"Main Menu", title_}, {"Leaderboard Scene", board_}});
  }
  // Clears the global before client_ is destroyed. Tests that never call UseClient() pass through
  // here without harm, as there is just nothing to clear.
  ~LeaderboardTest() override { sd::BackendClient::SetCurrent(nullptr); }

  // The board scene alone (no BackendManager: Start only logs), for feeding answers by hand.
  LeaderboardManager& LoadBoard() {
    LoadSceneText(kBoardScene, "Leaderboard Scene");
    auto* board = sd::FindObjectOfType<LeaderboardManager>();
    EXPECT_NE(board, nullptr);
    // One frame lets the board start before an answer is fed to it.
    Step();
    return *board;
  }
  // Turns the built rows into plain strings, one list per row in the order of the layout's
  // children, so a single comparison checks order, count and content. The true argument takes in
  // inactive texts too.
  static std::vector<std::vector<std::string>> Rows(const LeaderboardManager& board) {
    std::vector<std::vector<std::string>> rows;
    for (sd::Transform* row : board.parentTransform->children()) {
      std::vector<sd::Text*> texts;
      row->gameObject().GetComponentsInChildren(texts, true);
      std::vector<std::string> cells;
      for (sd::Text* t : texts) cells.push_back(t->text);
      rows.push_back(cells);
    }
    return rows;
  }
  // Position counts from 0 as the service does, while the screen shows it from 1.
  static sd::PlayerLeaderboardEntry Entry(int position, const char* name, int value) {
    sd::PlayerLeaderboardEntry e;
    e.Position = position;
    e.DisplayName = name;
    e.StatValue = value;
    return e;
  }

  // Installs a new client as the current one. Call it before loading the title, so that the
  // components there work with this client from their first frame.
  void UseClient(sd::BackendClientConfig config) {
    client_ = std::make_unique<sd::BackendClient>(std::move(config));
    client_->SetLogCallback([](int, std::string) {});
    sd::BackendClient::SetCurrent(client_.get());
  }
  // Registers through the register screen, as a player would.
  bool RegisterOnScreen(const char* email, const char* name) {
    auto* menu = sd::FindObjectOfType<Old::MenuManager>();
    // Fails plainly when no title menu is loaded instead of following a null pointer.
    if (!menu) return false;
    menu->register_emailInput->text = email;
    menu->register_passwordInput->text = "secret-password";
    menu->register_nameInput->text = name;
    menu->RegisterClick();
    // Login alone is not enough to go on: waiting for the open count to reach 0 as well means that
    // a request sent next is the only one in flight.
    return PumpUntil([&] { return client_->IsClientLoggedIn() && client_->PendingCount() == 0; });
  }
  // Another player with a submitted value, through a client of its own.
  static void OtherPlayer(sdtest::RunningServer& server, const std::string& name, int value) {
    sd::BackendClient other(server.ClientConfig());
    other.SetLogCallback([](int, std::string) {});
    // ASSERT macros return from the function they stand in, so a failure ends this helper and not
    // the calling test. They also need it to return void.
    ASSERT_TRUE(sdtest::RegisterThrough(other, name + "@example.org", "secret-password", name));
    sdtest::Outcome<sd::UpdatePlayerStatisticsResult> sent;
    sd::UpdatePlayerStatisticsRequest request;
    request.Statistics.push_back({.StatisticName = "SkyDasher_Coin", .Value = value});
    other.UpdatePlayerStatistics(request, sent.Success(), sent.Failure());
    // Pumps this client and not the fixture's, since the answer belongs to the request sent
    // through it. Waiting here also means the value is stored before the client is destroyed.
    ASSERT_TRUE(sdtest::PumpUntil(other, [&] { return sent.done; }));
    ASSERT_TRUE(sent.ok) << sent.error.ErrorMessage;
  }

  // Both failed reads end in BackendManager's error line.
  int ReadErrors() {
    int n = 0;
    // Counts over the whole log of the test, so a caller compares with the total it expects and
    // not with the lines since its last step.
    for (const sd::LogLine& line : log().lines())
      if (line.level == sd::LogLevel::Error && line.text.starts_with("Error. Reason: ")) ++n;
    return n;
  }

  // A server for this test. Declared before the client, so the client closes its connections
  // before the server stops.
  sdtest::RunningServer& StartServer() {
    // Held by pointer so that a test can stop the server midway by resetting it.
    server_ = std::make_unique<sdtest::RunningServer>();
    return *server_;
  }

  std::string title_, board_;
  std::unique_ptr<sdtest::RunningServer> server_;
  std::unique_ptr<sd::BackendClient> client_;
};

// ---- The screen fed by hand -------------------------------------------------------------------

TEST_F(LeaderboardTest, EntriesBecomeRowsInRankOrderAndTheLoadingScreenGoes) {
  LeaderboardManager& board = LoadBoard();
  // The loading screen must be up before the answer, or the last check would pass on a screen that
  // was never shown.
  EXPECT_TRUE(board.loadingScreen->activeSelf());
  sd::GetLeaderboardResult result;
  result.Leaderboard = {Entry(0, "Ann", 900), Entry(1, "Bob", 500), Entry(2, "Cy", 30)};
  board.OnLeaderboardGet(result);
  EXPECT_EQ(Rows(board), (std::vector<std::vector<std::string>>{
                             {"1", "Ann", "900"}, {"2", "Bob", "500"}, {"3", "Cy", "30"}}));
  EXPECT_FALSE(board.loadingScreen->activeSelf());
}

TEST_F(LeaderboardTest, EmptyLeaderboardBuildsNoRowAndHidesTheLoadingScreen) {
  LeaderboardManager& board = LoadBoard();
  // An answer with no entries is still an answer, so the loading screen has to go even though no
  // row is built.
  board.OnLeaderboardGet({});
  EXPECT_TRUE(Rows(board).empty());
  EXPECT_FALSE(board.loadingScreen->activeSelf());
}

// A fresh board (no place yet) says so instead of showing an empty box; a board with places
// does not.
TEST_F(LeaderboardTest, ABoardWithoutPlacesShowsItsEmptyListNote) {
  const struct {
    std::vector<sd::PlayerLeaderboardEntry> places;
    bool noteShown;
  } cases[] = {{{}, true}, {{Entry(0, "Ann", 900)}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.places.size());
    // Loaded anew for each case, so the note shown by the first does not carry over into the
    // second.
    LeaderboardManager& board = LoadBoard();
    EXPECT_FALSE(board.emptyListNote->activeSelf()) << "hidden while the list loads";
    sd::GetLeaderboardResult result;
    result.Leaderboard = c.places;
    board.OnLeaderboardGet(result);
    EXPECT_EQ(board.emptyListNote->activeSelf(), c.noteShown);
  }
}

TEST_F(LeaderboardTest, OwnValueShowsTheFirstValueOrLeavesTheSceneText) {
  LeaderboardManager& board = LoadBoard();
  // An answer without statistics, such as a player who has never submitted, leaves the text from
  // the scene and does not show a 0.
  board.OnGetStat({});
  EXPECT_EQ(board.vornCoinStatText->text, "-");
  sd::GetPlayerStatisticsResult result;
  result.Statistics = {{.StatisticName = "SkyDasher_Coin", .Value = 1234}};
  board.OnGetStat(result);
  EXPECT_EQ(board.vornCoinStatText->text, "1234");
}

TEST_F(LeaderboardTest, RowTemplateWithTooFewTextsIsLoggedNotFollowed) {
  // Replaces the fixture's template before the board is loaded. This one has a single text where
  // three are needed.
  WriteFile("templates/row.json", R"({"name": "Row", "components": [{"type": "Text"}]})");
  LeaderboardManager& board = LoadBoard();
  sd::GetLeaderboardResult result;
  result.Leaderboard = {Entry(0, "Ann", 900)};
  board.OnLeaderboardGet(result);
  EXPECT_TRUE(log().Contains(
      sd::LogLevel::Error,
      "LeaderboardManager: the row template holds fewer than 3 texts; the row stays empty"))
      << log().Dump();
}

// ---- Against the real server ----------------------------------------------------------------

TEST_F(LeaderboardTest, RegisterSubmitAndOpenShowsTheRanksAndTheOwnValue) {
  sdtest::RunningServer& server = StartServer();
  ASSERT_TRUE(server.ok()) << server.error();
  // The two values lie on either side of the 500 submitted below, and that one is sent last. The
  // player must therefore come second by value, where order of arrival would put them third.
  OtherPlayer(server, "Ann", 790);
  OtherPlayer(server, "Cy", 300);
  UseClient(server.ClientConfig());
  LoadSceneText(kTitleScene, "Main Menu");
  Step();
  ASSERT_TRUE(RegisterOnScreen("me@example.org", "Me"));
  BackendManager::Instance->SendLeaderboard(500);
  // Waits for the confirmation, because a board opened earlier could be read without the player's
  // value.
  ASSERT_TRUE(PumpUntil([&] { return log().Contains("Leaderboard update suscess"); }))
      << log().Dump();

  sd::FindObjectOfType<Old::MenuManager>()->OpenLeaderboard();
  LeaderboardManager* board = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    // The scene arrives some frames after the request to open it, so the board is searched for on
    // each round. The list and the own value are separate reads that may finish in either order:
    // the hidden loading screen shows the first is done, and a text other than "-" the second.
    board = sd::FindObjectOfType<LeaderboardManager>();
    return board && !board->loadingScreen->activeSelf() && board->vornCoinStatText->text != "-";
  })) << log().Dump();
  EXPECT_EQ(Rows(*board), (std::vector<std::vector<std::string>>{
                              {"1", "Ann", "790"}, {"2", "Me", "500"}, {"3", "Cy", "300"}}));
  EXPECT_EQ(board->vornCoinStatText->text, "500");
  // Only the player's own row is marked.
  std::vector<bool> marked;
  for (sd::Transform* row : board->parentTransform->children())
    marked.push_back(row->gameObject().GetComponent<sd::Image>()->color == board->ownRowColor);
  // The player is in the middle of three, so marking the first or the last row by mistake would
  // show.
  EXPECT_EQ(marked, (std::vector<bool>{false, true, false}));
  EXPECT_NE(engine().scenes().GetSceneByName("Main Menu"), nullptr);  // still underneath

  // Closing and opening again reads both afresh.
  board->CloseLeaderboard();
  // The old scene has to be gone before the next search, or that search could find the old board
  // with its loading screen already hidden.
  ASSERT_TRUE(PumpUntil([&] { return !engine().scenes().GetSceneByName("Leaderboard Scene"); }));
  OtherPlayer(server, "Dee", 700);
  sd::FindObjectOfType<Old::MenuManager>()->OpenLeaderboard();
  ASSERT_TRUE(PumpUntil([&] {
    board = sd::FindObjectOfType<LeaderboardManager>();
    return board && !board->loadingScreen->activeSelf();
  }));
  // Ann, Dee, the player and Cy. A list kept from the first opening would still have three rows.
  EXPECT_EQ(Rows(*board).size(), 4u);
}

TEST_F(LeaderboardTest, LoadingTheTitleAgainKeepsTheFirstBackendManagerAndItsLogin) {
  sdtest::RunningServer& server = StartServer();
  ASSERT_TRUE(server.ok()) << server.error();
  UseClient(server.ClientConfig());
  LoadSceneText(kTitleScene, "Main Menu");
  Step();
  // Remembered before the second load, so the test can tell the original object from a new one of
  // the same type.
  BackendManager* first = BackendManager::Instance;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(RegisterOnScreen("again@example.org", "Again"));

  LoadSceneText(kTitleScene, "Main Menu");
  // The second load brings another BackendManager, and the steps give it time to start and be
  // removed before they are counted.
  Step(2);
  EXPECT_EQ(BackendManager::Instance, first);
  EXPECT_EQ(sd::FindObjectsOfType<BackendManager>().size(), 1u);
  EXPECT_TRUE(BackendManager::Instance->IsLoggedIn());
}

TEST_F(LeaderboardTest, StoppedServerLeavesTheLoadingScreenUpAndCloseStillWorks) {
  sdtest::RunningServer& server = StartServer();
  ASSERT_TRUE(server.ok()) << server.error();
  UseClient(server.ClientConfig(2));
  LoadSceneText(kTitleScene, "Main Menu");
  Step();
  // Has to happen while the server still runs, since registration needs its answer.
  ASSERT_TRUE(RegisterOnScreen("gone@example.org", "Gone"));
  // Stops the server with the client still logged in, so the reads fail on the connection and not
  // for want of a login.
  server_.reset();

  sd::FindObjectOfType<Old::MenuManager>()->OpenLeaderboard();
  // Opening the board sends two reads, the list and the own value, and each ends in one error
  // line. Waiting for both makes the checks below look at the final state.
  ASSERT_TRUE(PumpUntil([&] { return ReadErrors() >= 2; })) << log().Dump();
  auto* board = sd::FindObjectOfType<LeaderboardManager>();
  ASSERT_NE(board, nullptr);
  // A failed read never reaches the board, so nothing hides the loading screen or replaces the
  // "-". The close button is the way out, which is why it is tried next.
  EXPECT_TRUE(board->loadingScreen->activeSelf());
  EXPECT_TRUE(Rows(*board).empty());
  EXPECT_EQ(board->vornCoinStatText->text, "-");

  // Closing needs no answer from the server. The title lies underneath and must still be there
  // with its menu afterwards.
  board->CloseLeaderboard();
  Step(2);
  EXPECT_EQ(engine().scenes().GetSceneByName("Leaderboard Scene"), nullptr);
  EXPECT_NE(engine().scenes().GetSceneByName("Main Menu"), nullptr);
  EXPECT_NE(sd::FindObjectOfType<Old::MenuManager>(), nullptr);
}

}  // namespace
