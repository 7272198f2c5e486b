// The service holds statistic submissions to what the title declares and to the game's own
// allowances on the server's clock, whatever a device sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

using nlohmann::json;
using sdtest::RunningServer;

namespace {

// One player's session on a running server and raw statistic calls for it.
class Player {
 public:
  explicit Player(RunningServer& s, const std::string& email = "pat@example.com")
      : http_(s.Http()), token_(sdtest::Register(http_, email, "Pat")) {}
  bool ok() const { return !token_.empty(); }

  // PUT of one update; the answer's status and body.
  std::pair<int, json> Submit(const json& update) {
    httplib::Headers h{{"X-SkyDasher-Session", token_}};
    auto r = http_.Put("/api/v1/me/statistics", h, json{{"Statistics", {update}}}.dump(),
                       "application/json");
    if (!r) return {-1, {}};
    return {r->status, json::parse(r->body, nullptr, false)};
  }
  // The part of a reward the service took, or -1 when the update was refused.
  int Taken(int value, int level = 0) {
    json u = {{"StatisticName", "SkyDasher_Coin"}, {"Value", value}};
    if (level) u["Level"] = level;
    auto [status, body] = Submit(u);
    if (status != 200) return -1;
    return body["Statistics"][0]["Taken"].get<int>();
  }
  int Stored() {
    httplib::Headers h{{"X-SkyDasher-Session", token_}};
    auto r = http_.Post("/api/v1/me/statistics/query", h, "{}", "application/json");
    if (!r || r->status != 200) return -1;
    const json body = json::parse(r->body);
    for (const json& e : body["Statistics"]) {
      if (e["StatisticName"] == "SkyDasher_Coin") return e["Value"].get<int>();
    }
    return 0;
  }

 private:
  httplib::Client http_;
  std::string token_;
};

TEST(LeaderboardTrust, ValuesAndStatisticsOutsideTheTitlesRulesAreRefused) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  Player p(s);
  ASSERT_TRUE(p.ok());
  struct Case {
    json update;
    const char* errorCode;
  };
  const Case cases[] = {
      {{{"StatisticName", "SkyDasher_Coin"}, {"Value", -1}}, "InvalidField"},
      {{{"StatisticName", "SkyDasher_Coin"}, {"Value", -2147483648LL}}, "InvalidField"},
      {{{"StatisticName", "Made_Up"}, {"Value", 5}}, "UnknownStatistic"},
      {{{"StatisticName", "SkyDasher_Coin"}, {"Value", 5}, {"Level", 0}}, "InvalidField"},
      {{{"StatisticName", "SkyDasher_Coin"}, {"Value", 5}, {"Level", 1001}}, "InvalidField"},
  };
  for (const Case& c : cases) {
    auto [status, body] = p.Submit(c.update);
    EXPECT_EQ(status, 400) << c.update.dump();
    EXPECT_EQ(body.value("ErrorCode", ""), c.errorCode) << c.update.dump();
  }
  EXPECT_EQ(p.Stored(), 0);
  // Zero is a value like any other.
  EXPECT_EQ(p.Taken(0), 0);
}

TEST(LeaderboardTrust, RunRewardsAreCutToTheHourlyAllowanceOfTheServersClock) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  Player p(s);
  ASSERT_TRUE(p.ok());
  auto [status, body] = p.Submit({{"StatisticName", "SkyDasher_Coin"}, {"Value", 500}});
  ASSERT_EQ(status, 200);
  EXPECT_EQ(body["Statistics"][0], (json{{"StatisticName", "SkyDasher_Coin"},
                                         {"Submitted", 500},
                                         {"Taken", 500},
                                         {"Remaining", 300}}));
  EXPECT_EQ(p.Taken(2147483647), 300);
  EXPECT_EQ(p.Taken(100), 0);
  EXPECT_EQ(p.Stored(), 800);
  s.Advance(3599);
  EXPECT_EQ(p.Taken(100), 0);
  s.Advance(1);  // the window refills all at once
  EXPECT_EQ(p.Taken(100), 100);
  EXPECT_EQ(p.Stored(), 900);
  // Each player has an allowance of their own.
  Player q(s, "quinn@example.com");
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(q.Taken(800), 800);
}

TEST(LeaderboardTrust, LevelRewardsComeOncePerLevelPerDayWithinTheDailyAllowance) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  Player p(s);
  ASSERT_TRUE(p.ok());
  struct Step {
    double advanceSeconds;
    int value, level, taken;
  };
  const Step steps[] = {
      {0, 212, 5, 212},    // first reward of level 5
      {0, 212, 5, 0},      // again the same day: nothing
      {0, 3900, 6, 3788},  // cut to what the day leaves (4000 - 212)
      {0, 50, 7, 0},       // the day's allowance is used up...
      {0, 500, 0, 500},    // ...a run's reward has its own
      {86399, 212, 5, 0},  // a second short of a day
      {1, 212, 5, 212},    // a new day window: level 5 rewards again
      {0, 100, 7, 100},    // level 7 was recorded with nothing, and rewards in the new day
  };
  int stored = 0;
  for (const Step& st : steps) {
    s.Advance(st.advanceSeconds);
    EXPECT_EQ(p.Taken(st.value, st.level), st.taken) << "level " << st.level;
    stored += st.taken;
  }
  EXPECT_EQ(p.Stored(), stored);
}

TEST(LeaderboardTrust, AllowancesAndStatisticsAreTitleSettings) {
  RunningServer s([](auto& cfg) {
    cfg.title.statistics.push_back("Laps");
    cfg.title.runAllowance = {0, 3600};  // no limit on runs
    cfg.title.levelAllowance = {100, 60};
  });
  ASSERT_TRUE(s.ok()) << s.error();
  Player p(s);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.Taken(2147483647), 2147483647);
  EXPECT_EQ(p.Taken(80, 1), 80);
  EXPECT_EQ(p.Taken(80, 2), 20);
  s.Advance(60);
  EXPECT_EQ(p.Taken(80, 1), 80);
  auto [status, body] = p.Submit({{"StatisticName", "Laps"}, {"Value", 5000}});
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body["Statistics"][0]["Taken"], 5000);
  EXPECT_FALSE(body["Statistics"][0].contains("Remaining"));
}

}  // namespace
