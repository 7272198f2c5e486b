// The level end's token award against a real server on loopback: a logged-in player's first
// finish of a level submits its coin pickups plus 200 once per allowance window; a second finish
// submits nothing, and a player who is not logged in is only told so in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend/BackendClient.h"
#include "platform/clock/Clock.h"
#include "platformer/PlaySceneSupport.h"
#include "server/ServerFixture.h"

namespace {

using platformer::GameState;
using platformer::GlobalValue;

const char* kNotLoggedIn =
    "Client not logged in OR Level already completed, not calling GetValidTokenNumber";
const char* kNothingEarned = "0 coins earned. Not updaing the leaderboard";

class LevelEndAwardTest : public platformertest::PlaySceneTest {
 protected:
  LevelEndAwardTest() {
    EXPECT_TRUE(server_.ok()) << server_.error();
    client_ = std::make_unique<sd::BackendClient>(server_.ClientConfig());
    client_->SetLogCallback([](int, std::string) {});
    sd::BackendClient::SetCurrent(client_.get());
  }
  ~LevelEndAwardTest() override { sd::BackendClient::SetCurrent(nullptr); }

  // The play scene with the backend door, the day allowance, level 1's content root and three
  // coins lying where the character stands.
  void StartLevelWithCoins() {
    std::string scene = platformertest::kPlaySceneJson;
    scene.insert(scene.find("[") + 1, R"(
      {"name": "Backend", "components": [{"type": "BackendManager"}]},
      {"name": "Allowance", "components": [{"type": "VornsManagerDuskEdge"}]},
      {"name": "Level", "components": [{"type": "LevelMapType", "levelNumber": 1}]},
      {"name": "Coin A", "tag": "Coin", "position": [0, 0.7], "components": [
        {"type": "CircleCollider", "radius": 0.35}, {"type": "ItemType"}]},
      {"name": "Coin B", "tag": "Coin", "position": [0.1, 0.7], "components": [
        {"type": "CircleCollider", "radius": 0.35}, {"type": "ItemType"}]},
      {"name": "Coin C", "tag": "Coin", "position": [-0.1, 0.7], "components": [
        {"type": "CircleCollider", "radius": 0.35}, {"type": "ItemType", "amount": 5}]},)");
    LoadSceneText(scene, "Playing");
    Step();
    StepSeconds(2.2f);
    ASSERT_EQ(Game().State, GameState::Playing);
  }
  // Finishes the level and waits for the level end (2 s) and the server's answer.
  void FinishLevel() {
    Game().GameFinish(0);
    StepSeconds(2.5f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client_->PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
      client_->Poll();
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  int OwnCoins() {
    sdtest::Outcome<sd::GetPlayerStatisticsResult> read;
    sd::GetPlayerStatisticsRequest request;
    request.StatisticNames = {"SkyDasher_Coin"};
    client_->GetPlayerStatistics(request, read.Success(), read.Failure());
    EXPECT_TRUE(sdtest::PumpUntil(*client_, [&] { return read.done; }));
    for (const auto& s : read.result.Statistics)
      if (s.StatisticName == "SkyDasher_Coin") return s.Value;
    return 0;
  }
  sd::BackendClient& client() { return *client_; }

 private:
  sdtest::RunningServer server_;
  std::unique_ptr<sd::BackendClient> client_;
  sd::ScopedFakeClock clock_{sd::DateTime{2026, 3, 10, 9, 0, 0}};
};

TEST_F(LevelEndAwardTest, AFirstFinishSubmitsThePickupsPlusTwoHundredOnceInTheWindow) {
  ASSERT_TRUE(sdtest::RegisterThrough(client(), "dart@example.com", "secret-pass", "Darter"));
  ASSERT_TRUE(client().IsClientLoggedIn());
  StartLevelWithCoins();
  EXPECT_EQ(GlobalValue::CurrentLevelCoins, 3);  // one per pickup, whatever its amount
  EXPECT_EQ(Game().coinPickups, 3);
  FinishLevel();
  EXPECT_TRUE(Shown("FinishPanel"));
  EXPECT_EQ(GlobalValue::CurrentLevelCoins, 0);
  EXPECT_EQ(OwnCoins(), 203);
  EXPECT_FALSE(log().Contains(kNothingEarned));

  // The same level again in the same window: nothing more is asked or submitted.
  StartLevelWithCoins();
  FinishLevel();
  EXPECT_TRUE(log().Contains(kNotLoggedIn));
  EXPECT_TRUE(log().Contains(kNothingEarned));
  EXPECT_EQ(OwnCoins(), 203);
}

// The finish reaches the service as that level's reward: the service applies its own level
// allowance (a device that forgot the level was rewarded gets nothing more for it) and leaves the
// run allowance whole.
TEST_F(LevelEndAwardTest, TheServiceCountsAFinishAsThatLevelsReward) {
  ASSERT_TRUE(sdtest::RegisterThrough(client(), "lvl@example.com", "secret-pass", "Leveller"));
  StartLevelWithCoins();
  FinishLevel();
  EXPECT_EQ(OwnCoins(), 203);

  store().DeleteAll();  // the device forgets its day window and its level list
  StartLevelWithCoins();
  FinishLevel();
  EXPECT_TRUE(log().Contains("The service took 0 of 203 tokens; its allowance has 3797 left"))
      << log().Dump();
  EXPECT_EQ(OwnCoins(), 203);

  sdtest::Outcome<sd::UpdatePlayerStatisticsResult> run;
  sd::UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({.StatisticName = "SkyDasher_Coin", .Value = 800});
  client().UpdatePlayerStatistics(request, run.Success(), run.Failure());
  ASSERT_TRUE(sdtest::PumpUntil(client(), [&] { return run.done; }));
  ASSERT_TRUE(run.ok) << run.error.GenerateErrorReport();
  ASSERT_EQ(run.result.Statistics.size(), 1u);
  EXPECT_EQ(run.result.Statistics[0].Taken, 800);
}

TEST_F(LevelEndAwardTest, APlayerWhoIsNotLoggedInIsOnlyToldSoInTheLog) {
  StartLevelWithCoins();
  FinishLevel();
  EXPECT_TRUE(Shown("FinishPanel"));
  EXPECT_TRUE(log().Contains(kNotLoggedIn));
  EXPECT_TRUE(log().Contains(kNothingEarned));
  EXPECT_EQ(GlobalValue::CurrentLevelCoins, 0);
}

}  // namespace
