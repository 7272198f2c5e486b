// Integration tests of the game-backend service against the real server on loopback, driven
// through the engine-layer client (sd::BackendClient) and through raw HTTP where the client
// would never send such a request.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "server/Crypto.h"
#include "server/EmbeddedBackend.h"
#include "server/ServerFixture.h"

using nlohmann::json;
using sdtest::Outcome;
using sdtest::PumpUntil;
using sdtest::Register;
using sdtest::RegisterThrough;
using sdtest::RunningServer;

namespace {

// Every test starts its own RunningServer, with settings changed by a lambda where a limit or
// lifetime matters, and then talks to it as a game client, as raw HTTP or both. Client calls are
// asynchronous: an Outcome supplies the two callbacks, and PumpUntil has to run the client until
// one of them has set done, before any result is read. Raw requests return their answer directly.
// Several tests also look into the server's database or mail folder to confirm what was stored.
// Expiry and rate limits are tested by moving time on with Advance.
httplib::Result PostJson(httplib::Client& http, const std::string& path, const std::string& body,
                         const std::string& token = {}) {
  httplib::Headers h;
  // An empty token leaves the header out altogether, so the default stands for a request without a
  // session and not for one with an empty session.
  if (!token.empty()) h.emplace("X-SkyDasher-Session", token);
  return http.Post(path.c_str(), h, body, "application/json");
}

// Statistics are updated with PUT, while queries, logins and registrations go through PostJson.
httplib::Result PutJson(httplib::Client& http, const std::string& path, const std::string& body,
                        const std::string& token = {}) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("X-SkyDasher-Session", token);
  return http.Put(path.c_str(), h, body, "application/json");
}

// A 4xx whose JSON body carries a non-empty ErrorMessage.
::testing::AssertionResult IsClientError(const httplib::Result& r) {
  // A result that converts to false means that no HTTP answer arrived, and then there is no status
  // to read.
  if (!r) return ::testing::AssertionFailure() << "no answer";
  if (r->status < 400 || r->status > 499) {
    return ::testing::AssertionFailure() << "status " << r->status << " body " << r->body;
  }
  // With exceptions turned off, a body that is not JSON gives a discarded value, which is not an
  // object and so fails the next check instead of throwing.
  const json j = json::parse(r->body, nullptr, false);
  if (!j.is_object() || !j.contains("ErrorMessage") || !j["ErrorMessage"].is_string() ||
      j["ErrorMessage"].get<std::string>().empty()) {
    return ::testing::AssertionFailure() << "no ErrorMessage in " << r->body;
  }
  return ::testing::AssertionSuccess();
}

// A folder that cannot be opened gives an empty list because of the error code. The order of the
// files is unspecified, so callers first check that there is exactly one.
std::vector<std::filesystem::path> OutboxFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".eml") out.push_back(e.path());
  }
  return out;
}

// Binary mode keeps the mail's line ends as they were written. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Leaves the title id unset; the raw requests in this file have to write TitleId themselves.
sd::LoginWithEmailAddressRequest LoginReq(const std::string& email, const std::string& pw) {
  sd::LoginWithEmailAddressRequest r;
  r.Email = email;
  r.Password = pw;
  return r;
}

}  // namespace

TEST(BackendServer, HealthzAnswersOnceStarted) {
  RunningServer s;
  // Without a running server every later check would fail for the wrong reason, so each test stops
  // here and shows the start error.
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  auto r = http.Get("/healthz");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

TEST(BackendServer, RegisterCountsThePlayerAsLoggedIn) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient client(s.ClientConfig());
  EXPECT_FALSE(client.IsClientLoggedIn());
  sd::RegisterUserResult result;
  // Registering also opens a session, so the client counts as logged in with no separate login
  // call.
  ASSERT_TRUE(RegisterThrough(client, "ann@example.com", "secret1", "Ann", &result));
  EXPECT_TRUE(client.IsClientLoggedIn());
  EXPECT_FALSE(result.PlayerId.empty());
  EXPECT_EQ(result.DisplayName, "Ann");
  EXPECT_EQ(client.PlayerId(), result.PlayerId);
  // The text form for the log never carries the session token.
  EXPECT_EQ(sd::ToText(result).find(result.SessionToken), std::string::npos);

  // A fresh client logs in with the same credentials.
  sd::BackendClient second(s.ClientConfig());
  Outcome<sd::LoginResult> login;
  // The address is typed in another case than at registration and must still find the same player.
  second.LoginWithEmailAddress(LoginReq("ANN@example.com", "secret1"), login.Success(),
                               login.Failure());
  ASSERT_TRUE(PumpUntil(second, [&] { return login.done; }));
  ASSERT_TRUE(login.ok) << login.error.GenerateErrorReport();
  EXPECT_EQ(login.result.PlayerId, result.PlayerId);
  EXPECT_TRUE(second.IsClientLoggedIn());
}

TEST(BackendServer, WrongPasswordArrivesAsErrorCallback) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient reg(s.ClientConfig());
  ASSERT_TRUE(RegisterThrough(reg, "bob@example.com", "secret1", "Bob"));

  // A separate client is used because the registering one is already logged in, which would make
  // the last check meaningless.
  sd::BackendClient client(s.ClientConfig());
  Outcome<sd::LoginResult> o;
  client.LoginWithEmailAddress(LoginReq("bob@example.com", "wrong-password"), o.Success(),
                               o.Failure());
  ASSERT_TRUE(PumpUntil(client, [&] { return o.done; }));
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error.HttpCode, 401);
  EXPECT_EQ(o.error.ErrorCode, "InvalidCredentials");
  EXPECT_FALSE(o.error.ErrorMessage.empty());
  const std::string report = o.error.GenerateErrorReport();
  // The report has to name the call, the status and the message, so that one log line is enough to
  // understand a failed request.
  EXPECT_NE(report.find("LoginWithEmailAddress"), std::string::npos) << report;
  EXPECT_NE(report.find("401"), std::string::npos) << report;
  EXPECT_NE(report.find(o.error.ErrorMessage), std::string::npos) << report;
  EXPECT_FALSE(client.IsClientLoggedIn());

  // An unknown address gets the very same answer.
  Outcome<sd::LoginResult> unknown;
  client.LoginWithEmailAddress(LoginReq("nobody@example.com", "secret1"), unknown.Success(),
                               unknown.Failure());
  ASSERT_TRUE(PumpUntil(client, [&] { return unknown.done; }));
  // Message and status must both match, or the login form would tell anyone which addresses have
  // an account.
  EXPECT_EQ(unknown.error.ErrorMessage, o.error.ErrorMessage);
  EXPECT_EQ(unknown.error.HttpCode, 401);

  // Empty fields, sent as typed, are refused too.
  Outcome<sd::LoginResult> empty;
  client.LoginWithEmailAddress(LoginReq("", ""), empty.Success(), empty.Failure());
  ASSERT_TRUE(PumpUntil(client, [&] { return empty.done; }));
  EXPECT_FALSE(empty.ok);
  // Empty fields are a faulty request and get 400; the 401 above is kept for well-formed
  // credentials that do not match.
  EXPECT_EQ(empty.error.HttpCode, 400);
  EXPECT_FALSE(empty.error.ErrorMessage.empty());
}

TEST(BackendServer, DuplicateEmailIsRefused) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient a(s.ClientConfig());
  ASSERT_TRUE(RegisterThrough(a, "carol@example.com", "secret1", "Carol"));
  sd::BackendClient b(s.ClientConfig());
  Outcome<sd::RegisterUserResult> o;
  sd::RegisterUserRequest req;
  req.Email = "Carol@Example.com";  // same address, other case
  req.Password = "another1";
  req.DisplayName = "Carol 2";
  // The request carries no username, so the demand for both has to be switched off for the address
  // to be what is refused.
  req.RequireBothUsernameAndEmail = false;
  b.RegisterUser(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(b, [&] { return o.done; }));
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error.HttpCode, 409);
  EXPECT_EQ(o.error.ErrorCode, "EmailAddressTaken");
  EXPECT_FALSE(o.error.ErrorMessage.empty());
  EXPECT_FALSE(b.IsClientLoggedIn());
  // The refused registration must leave no second row behind.
  EXPECT_EQ(s.server().database()->CountPlayers(), 1);
}

TEST(BackendServer, LeaderboardOfThreePlayersInRankOrder) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  // Each client holds its own session, so three players need three clients.
  sd::BackendClient ann(s.ClientConfig()), bob(s.ClientConfig()), cid(s.ClientConfig());
  sd::RegisterUserResult ra, rb, rc;
  ASSERT_TRUE(RegisterThrough(ann, "ann@example.com", "secret1", "Ann", &ra));
  ASSERT_TRUE(RegisterThrough(bob, "bob@example.com", "secret1", "Bob", &rb));
  ASSERT_TRUE(RegisterThrough(cid, "cid@example.com", "secret1", "Cid", &rc));

  // Waits for each answer before returning, so the submissions reach the server in the written
  // order. The tie below depends on that.
  auto submit = [](sd::BackendClient& c, int value) {
    Outcome<sd::UpdatePlayerStatisticsResult> o;
    sd::UpdatePlayerStatisticsRequest req;
    // The last field of the entry, left empty here, is optional.
    req.Statistics.push_back({"SkyDasher_Coin", value, std::nullopt});
    c.UpdatePlayerStatistics(req, o.Success(), o.Failure());
    EXPECT_TRUE(PumpUntil(c, [&] { return o.done; }));
    EXPECT_TRUE(o.ok) << o.error.GenerateErrorReport();
  };
  // Values add up: Ann 50 + 30 = 80, Bob 120, Cid 80.
  submit(ann, 50);
  submit(bob, 120);
  submit(cid, 80);
  submit(ann, 30);  // sum: Ann reaches 80 after Cid did, so Cid ranks first of the two

  Outcome<sd::GetLeaderboardResult> o;
  sd::GetLeaderboardRequest req;
  req.StatisticName = "SkyDasher_Coin";
  req.StartPosition = 0;
  req.MaxResultsCount = 100;
  ann.GetLeaderboard(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(ann, [&] { return o.done; }));
  ASSERT_TRUE(o.ok) << o.error.GenerateErrorReport();
  const auto& lb = o.result.Leaderboard;
  ASSERT_EQ(lb.size(), 3u);
  // Positions count from 0, so the leader is at 0 and the last of three at 2.
  EXPECT_EQ(lb[0].Position, 0);
  EXPECT_EQ(lb[0].DisplayName, "Bob");
  EXPECT_EQ(lb[0].StatValue, 120);
  // Names need not be unique, so the ids confirm that each row belongs to the right player.
  EXPECT_EQ(lb[0].PlayerId, rb.PlayerId);
  EXPECT_EQ(lb[1].Position, 1);
  EXPECT_EQ(lb[1].DisplayName, "Cid");
  EXPECT_EQ(lb[1].StatValue, 80);
  EXPECT_EQ(lb[1].PlayerId, rc.PlayerId);
  EXPECT_EQ(lb[2].Position, 2);
  EXPECT_EQ(lb[2].DisplayName, "Ann");
  EXPECT_EQ(lb[2].StatValue, 80);
  EXPECT_EQ(lb[2].PlayerId, ra.PlayerId);

  // The player's own value.
  Outcome<sd::GetPlayerStatisticsResult> mine;
  sd::GetPlayerStatisticsRequest sreq;
  sreq.StatisticNames = {"SkyDasher_Coin"};
  ann.GetPlayerStatistics(sreq, mine.Success(), mine.Failure());
  ASSERT_TRUE(PumpUntil(ann, [&] { return mine.done; }));
  ASSERT_TRUE(mine.ok) << mine.error.GenerateErrorReport();
  ASSERT_EQ(mine.result.Statistics.size(), 1u);
  EXPECT_EQ(mine.result.Statistics[0].StatisticName, "SkyDasher_Coin");
  // The player's own query gives the total of 80 and not the last submitted value of 30.
  EXPECT_EQ(mine.result.Statistics[0].Value, 80);
}

TEST(BackendServer, PlayerWhoNeverSubmittedHasNoStatistics) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient c(s.ClientConfig());
  ASSERT_TRUE(RegisterThrough(c, "dee@example.com", "secret1", "Dee"));
  Outcome<sd::GetPlayerStatisticsResult> o;
  sd::GetPlayerStatisticsRequest req;
  req.StatisticNames = {"SkyDasher_Coin"};
  c.GetPlayerStatistics(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(c, [&] { return o.done; }));
  ASSERT_TRUE(o.ok) << o.error.GenerateErrorReport();
  // No submission is a successful answer with an empty list, neither an error nor an entry of 0.
  EXPECT_TRUE(o.result.Statistics.empty());
}

TEST(BackendServer, RecoveryMailLinkSetsANewPassword) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient c(s.ClientConfig());
  ASSERT_TRUE(RegisterThrough(c, "eve@example.com", "oldpass1", "Eve"));

  auto http = s.Http();
  const std::string known = json{{"Email", "eve@example.com"}, {"TitleId", "SKYDASHER"}}.dump();
  const std::string unknown = json{{"Email", "ghost@example.com"}, {"TitleId", "SKYDASHER"}}.dump();
  // Both mails are requested before the outbox is read, so one file there shows that the second
  // request produced none.
  auto rKnown = PostJson(http, "/api/v1/recovery-mails", known);
  auto rUnknown = PostJson(http, "/api/v1/recovery-mails", unknown);
  ASSERT_TRUE(rKnown && rUnknown);
  // Same answer whether or not the address has an account.
  EXPECT_EQ(rKnown->status, rUnknown->status);
  EXPECT_EQ(rKnown->body, rUnknown->body);
  EXPECT_GE(rKnown->status, 200);
  EXPECT_LT(rKnown->status, 300);

  // Malformed and empty addresses are refused, through the client too.
  for (const char* bad : {"", "not-an-address", "a@b", "x@@example.com"}) {
    // Each address gets a fresh Outcome; a reused one would already be done and PumpUntil would
    // return before the answer came.
    Outcome<sd::SendAccountRecoveryEmailResult> o;
    sd::SendAccountRecoveryEmailRequest req;
    req.Email = bad;
    req.TitleId = "SKYDASHER";
    c.SendAccountRecoveryEmail(req, o.Success(), o.Failure());
    ASSERT_TRUE(PumpUntil(c, [&] { return o.done; }));
    EXPECT_FALSE(o.ok) << bad;
    EXPECT_EQ(o.error.HttpCode, 400) << bad;
    EXPECT_FALSE(o.error.ErrorMessage.empty());
  }

  // Mail still waiting has to be written before the folder is listed, or the count could be 0.
  s.server().FlushMail();
  const auto files = OutboxFiles(s.outbox());
  ASSERT_EQ(files.size(), 1u);  // none for the unknown address
  const std::string eml = ReadFile(files[0]);
  EXPECT_NE(eml.find("To: <eve@example.com>"), std::string::npos);
  std::smatch m;
  // The first group is the path with its query, used to open the page, and the second is the token
  // alone, 64 hex digits. The match points into eml, so that string has to stay alive while m is
  // used.
  ASSERT_TRUE(std::regex_search(
      eml, m, std::regex("http://127\\.0\\.0\\.1:[0-9]+(/recover\\?token=([0-9a-f]{64}))")))
      << eml;
  const std::string path = m[1];
  const std::string token = m[2];

  // Opening the page must not use up the token, since the form sent below still needs it.
  auto page = http.Get(path.c_str());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<form"), std::string::npos);

  // The page is an ordinary HTML form, so the fields go out form-encoded and not as JSON; the
  // password is given twice and both have to agree.
  httplib::Params form{{"token", token}, {"password", "newpass1"}, {"confirm", "newpass1"}};
  auto set = http.Post("/recover", form);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 200) << set->body;

  sd::BackendClient again(s.ClientConfig());
  Outcome<sd::LoginResult> oldLogin, newLogin;
  // Both logins are under way at once on one client, so the wait below has to cover both outcomes.
  again.LoginWithEmailAddress(LoginReq("eve@example.com", "oldpass1"), oldLogin.Success(),
                              oldLogin.Failure());
  again.LoginWithEmailAddress(LoginReq("eve@example.com", "newpass1"), newLogin.Success(),
                              newLogin.Failure());
  ASSERT_TRUE(PumpUntil(again, [&] { return oldLogin.done && newLogin.done; }));
  // The new password replaces the old one; they must not both work.
  EXPECT_FALSE(oldLogin.ok);
  EXPECT_TRUE(newLogin.ok) << newLogin.error.GenerateErrorReport();

  // One time only.
  auto reuse = http.Post(
      "/recover",
      httplib::Params{{"token", token}, {"password", "third123"}, {"confirm", "third123"}});
  ASSERT_TRUE(reuse);
  // A used token is answered like one that does not exist, for the form and for the page alike.
  EXPECT_EQ(reuse->status, 404);
  auto pageAgain = http.Get(path.c_str());
  ASSERT_TRUE(pageAgain);
  EXPECT_EQ(pageAgain->status, 404);
}

TEST(BackendServer, RecoveryLinkExpires) {
  RunningServer s([](auto& cfg) { cfg.recoveryLifetimeSeconds = 1; });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  // Register returns the session token and gives an empty string when it fails, so this also
  // proves that the account exists.
  ASSERT_FALSE(Register(http, "fay@example.com", "Fay").empty());
  auto r = PostJson(http, "/api/v1/recovery-mails",
                    json{{"Email", "fay@example.com"}, {"TitleId", "SKYDASHER"}}.dump());
  ASSERT_TRUE(r);
  s.server().FlushMail();
  const auto files = OutboxFiles(s.outbox());
  ASSERT_EQ(files.size(), 1u);
  std::smatch m;
  const std::string eml = ReadFile(files[0]);
  ASSERT_TRUE(std::regex_search(eml, m, std::regex("token=([0-9a-f]{64})")));
  // Moving on by the whole lifetime of one second is enough to end the link, and the answer is the
  // same 404 as for a used one.
  s.Advance(1);
  auto set = http.Post(
      "/recover",
      httplib::Params{{"token", m[1]}, {"password", "newpass1"}, {"confirm", "newpass1"}});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 404);
}

TEST(BackendServer, MalformedRequestsAreRefusedWithErrorMessage) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  // The token goes with every request of both tables, so a refusal comes from the body and not
  // from a missing session.
  const std::string token = Register(http, "gus@example.com", "Gus");
  ASSERT_FALSE(token.empty());

  // Each row has one thing wrong: broken JSON, a wrong type, a missing field or a value out of
  // range. Among the names are an empty one, one with a control character and one of 30
  // characters. The passwords include one of 5 characters.
  const std::vector<std::pair<std::string, std::string>> bodies = {
      {"/api/v1/sessions", "{\"Email\": \"gus@example.com\", "},  // truncated JSON
      {"/api/v1/sessions", "not json at all"},
      {"/api/v1/sessions", "[1, 2, 3]"},
      {"/api/v1/sessions", ""},
      {"/api/v1/sessions", R"({"Email": 5, "Password": "secret1", "TitleId": "SKYDASHER"})"},
      {"/api/v1/sessions", R"({"Password": "secret1", "TitleId": "SKYDASHER"})"},
      {"/api/v1/sessions", R"({"Email": "gus@example.com", "Password": "secret1"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "secret1", "DisplayName": 7, "TitleId": "SKYDASHER"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "secret1", "DisplayName": "H", "TitleId": "SKYDASHER", "RequireBothUsernameAndEmail": "no"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "12345", "DisplayName": "H", "TitleId": "SKYDASHER"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "secret1", "DisplayName": "", "TitleId": "SKYDASHER"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "secret1", "DisplayName": "a\u0007b", "TitleId": "SKYDASHER"})"},
      {"/api/v1/players",
       R"({"Email": "h@example.com", "Password": "secret1", "DisplayName": "abcdefghijklmnopqrstuvwxyz0123", "TitleId": "SKYDASHER"})"},
      {"/api/v1/recovery-mails", R"({"Email": null, "TitleId": "SKYDASHER"})"},
      {"/api/v1/leaderboards/query", R"({"StatisticName": "SkyDasher_Coin", "StartPosition": -1})"},
      {"/api/v1/leaderboards/query",
       R"({"StatisticName": "SkyDasher_Coin", "MaxResultsCount": 0})"},
      {"/api/v1/leaderboards/query", R"({"StatisticName": ["SkyDasher_Coin"]})"},
      {"/api/v1/leaderboards/query", R"({"StartPosition": 0})"},
      {"/api/v1/me/statistics/query", R"({"StatisticNames": "SkyDasher_Coin"})"},
      {"/api/v1/me/statistics/query", R"({"StatisticNames": [1]})"},
  };
  for (const auto& [path, body] : bodies) {
    EXPECT_TRUE(IsClientError(PostJson(http, path, body, token))) << path << " " << body;
  }
  // The two large numbers lie one step outside the 32-bit range, 2147483648 above and -2147483649
  // below. The values 1.5, "10" and true must be refused and not converted to a number.
  const std::vector<std::string> updates = {
      R"({})",
      R"({"Statistics": {}})",
      R"({"Statistics": []})",
      R"({"Statistics": [5]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin"}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": 1.5}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": "10"}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": 2147483648}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": -2147483649}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": true}]})",
      R"({"Statistics": [{"StatisticName": "", "Value": 1}]})",
      R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": 1, "Version": -1}]})",
  };
  for (const auto& body : updates) {
    EXPECT_TRUE(IsClientError(PutJson(http, "/api/v1/me/statistics", body, token))) << body;
  }
  // Without a session, or with a made-up one.
  EXPECT_TRUE(IsClientError(PutJson(http, "/api/v1/me/statistics",
                                    R"({"Statistics": [{"StatisticName": "A", "Value": 1}]})")));
  EXPECT_TRUE(IsClientError(
      PostJson(http, "/api/v1/leaderboards/query", R"({"StatisticName": "A"})", "' OR '1'='1")));
  // Oversize body.
  const std::string huge = "{\"Email\": \"" + std::string(64 * 1024, 'a') + "\"}";
  auto big = PostJson(http, "/api/v1/sessions", huge);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  // Even this early refusal has to carry the JSON error, so the client can show a message for it.
  EXPECT_TRUE(IsClientError(big));
  // Unknown path.
  EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/nothing-here", "{}")));

  // Nothing was stored by any of that: still one player, no statistics.
  EXPECT_EQ(s.server().database()->CountPlayers(), 1);
  auto lb =
      PostJson(http, "/api/v1/leaderboards/query", R"({"StatisticName": "SkyDasher_Coin"})", token);
  ASSERT_TRUE(lb);
  EXPECT_EQ(lb->status, 200);
  // Gus is registered but has no value, and players without one are not listed, so an empty board
  // proves that no update got through.
  EXPECT_EQ(json::parse(lb->body)["Leaderboard"].size(), 0u);
}

TEST(BackendServer, QuotesAndSqlFragmentsInEveryField) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  // Texts that would change the meaning of a query if they were pasted into it. The player counts
  // further down would show a dropped table or a deleted row.
  const std::vector<std::string> nasty = {
      "' OR '1'='1",
      "\"; DROP TABLE players; --",
      "x'); DELETE FROM statistics; --",
      "a@b.com' --",
      "1; UPDATE players SET password_hash = ''",
      "Robert'); DROP TABLE players;--@example.com",
  };
  const std::string token = Register(http, "ivy@example.com", "Ivy");
  ASSERT_FALSE(token.empty());
  for (const std::string& n : nasty) {
    // A registration that is correct in itself; one field at a time is replaced, so a refusal can
    // only come from that field.
    const json base = {{"Email", "kim@example.com"},
                       {"Password", "secret1"},
                       {"DisplayName", "Kim"},
                       {"TitleId", "SKYDASHER"}};
    for (const char* field : {"Email", "TitleId"}) {
      json b = base;
      b[field] = n;
      EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/players", b.dump()))) << field << " " << n;
      // Starts from Ivy's real credentials, so a refusal here is due to the replaced field as
      // well.
      json l = {{"Email", "ivy@example.com"}, {"Password", "secret1"}, {"TitleId", "SKYDASHER"}};
      l[field] = n;
      EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/sessions", l.dump()))) << field << " " << n;
      json r = {{"Email", "ivy@example.com"}, {"TitleId", "SKYDASHER"}};
      r[field] = n;
      EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/recovery-mails", r.dump())))
          << field << " " << n;
    }
    // The password field takes any text, so here the request is well formed and is refused because
    // the password does not match Ivy's.
    json l = {{"Email", "ivy@example.com"}, {"Password", n}, {"TitleId", "SKYDASHER"}};
    EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/sessions", l.dump()))) << n;
    // The extra braces make "Statistics" an array with one object in it; with one pair fewer it
    // would become an object, which is refused for its shape before the name is looked at.
    json u = {{"Statistics", {{{"StatisticName", n}, {"Value", 5}}}}};
    // The session is valid, so it is the unknown statistic name that has to be refused.
    EXPECT_TRUE(IsClientError(PutJson(http, "/api/v1/me/statistics", u.dump(), token))) << n;
    json q = {{"StatisticName", n}, {"StartPosition", 0}, {"MaxResultsCount", 10}};
    EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/leaderboards/query", q.dump(), token))) << n;
    json p = {{"StatisticNames", {n}}};
    EXPECT_TRUE(IsClientError(PostJson(http, "/api/v1/me/statistics/query", p.dump(), token))) << n;
    // Here the text takes the place of the session token, and the query itself is correct.
    EXPECT_TRUE(IsClientError(
        PostJson(http, "/api/v1/leaderboards/query", R"({"StatisticName": "SkyDasher_Coin"})", n)));
  }
  // Only Ivy is left: no registration in the loop succeeded and no text reached the players table
  // as a command.
  EXPECT_EQ(s.server().database()->CountPlayers(), 1);

  // Display names are free text: quotes and SQL are kept verbatim, as data.
  const std::string name = "Bob'); DROP TABLE--";
  const std::string t2 = Register(http, "lou@example.com", name, "p'; --x");
  ASSERT_FALSE(t2.empty());
  auto up = PutJson(http, "/api/v1/me/statistics",
                    R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": 9}]})", t2);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->status, 200);
  auto lb =
      PostJson(http, "/api/v1/leaderboards/query", R"({"StatisticName": "SkyDasher_Coin"})", t2);
  ASSERT_TRUE(lb);
  const json j = json::parse(lb->body);
  // Ivy never submitted a value, so the new player is alone on the board.
  ASSERT_EQ(j["Leaderboard"].size(), 1u);
  // The name has to come back character for character, neither escaped nor shortened.
  EXPECT_EQ(j["Leaderboard"][0]["DisplayName"], name);
  EXPECT_EQ(j["Leaderboard"][0]["StatValue"], 9);
  EXPECT_EQ(s.server().database()->CountPlayers(), 2);
  // The password with quotes logs in as typed.
  json l = {{"Email", "lou@example.com"}, {"Password", "p'; --x"}, {"TitleId", "SKYDASHER"}};
  auto login = PostJson(http, "/api/v1/sessions", l.dump());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200);
}

TEST(BackendServer, LoginRateLimitTripsThenLetsThroughAgain) {
  // Three failures are allowed for an account, and with 1.0 as the second number the limit clears
  // within the one second that Advance adds below.
  RunningServer s([](auto& cfg) { cfg.rateLimits.loginFailuresPerAccount = {3, 1.0}; });
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient reg(s.ClientConfig());
  ASSERT_TRUE(RegisterThrough(reg, "max@example.com", "secret1", "Max"));

  sd::BackendClient c(s.ClientConfig());
  // The outcome is returned by value, which is fine because the callbacks that refer to the local
  // one have run by then.
  auto attempt = [&](const std::string& pw) {
    Outcome<sd::LoginResult> o;
    c.LoginWithEmailAddress(LoginReq("max@example.com", pw), o.Success(), o.Failure());
    EXPECT_TRUE(PumpUntil(c, [&] { return o.done; }));
    return o;
  };
  // These use up the three allowed failures and are still answered as wrong passwords; only the
  // fourth attempt meets the limit.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt("wrong-one").error.HttpCode, 401);
  auto limited = attempt("secret1");  // even the right password waits
  EXPECT_FALSE(limited.ok);
  EXPECT_EQ(limited.error.HttpCode, 429);
  EXPECT_EQ(limited.error.ErrorCode, "TooManyRequests");
  // The wait is given in whole seconds and is at least 1, so a client that obeys it does not come
  // back at once.
  EXPECT_GE(limited.error.RetryAfterSeconds, 1);
  EXPECT_FALSE(limited.error.ErrorMessage.empty());

  auto http = s.Http();
  // The raw request shows the Retry-After header itself, and that the limit holds for the account
  // whichever client asks.
  auto raw = PostJson(
      http, "/api/v1/sessions",
      json{{"Email", "max@example.com"}, {"Password", "x"}, {"TitleId", "SKYDASHER"}}.dump());
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 429);
  EXPECT_TRUE(raw->has_header("Retry-After"));

  s.Advance(1);
  auto ok = attempt("secret1");
  // After the wait the same correct password is accepted, so the limit delays the player but does
  // not lock the account.
  EXPECT_TRUE(ok.ok) << ok.error.GenerateErrorReport();
}

TEST(BackendServer, RegisterAndRecoveryRateLimits) {
  // The 60 is long enough that neither limit can clear while the test runs.
  RunningServer s([](auto& cfg) {
    cfg.rateLimits.registerPerAddress = {2, 60};
    cfg.rateLimits.recoveryPerAccount = {1, 60};
  });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  int st = 0;
  Register(http, "r1@example.com", "R1", "secret1", &st);
  EXPECT_EQ(st, 201);
  Register(http, "r2@example.com", "R2", "secret1", &st);
  EXPECT_EQ(st, 201);
  // This is a new e-mail address, so the refusal shows that registrations are counted for the
  // caller and not for each e-mail.
  Register(http, "r3@example.com", "R3", "secret1", &st);
  EXPECT_EQ(st, 429);
  const std::string rec = json{{"Email", "r1@example.com"}, {"TitleId", "SKYDASHER"}}.dump();
  auto a = PostJson(http, "/api/v1/recovery-mails", rec);
  auto b = PostJson(http, "/api/v1/recovery-mails", rec);
  ASSERT_TRUE(a && b);
  // 202 says that the request was accepted, not that the mail has gone out. The second request for
  // the same account is over the limit of one.
  EXPECT_EQ(a->status, 202);
  EXPECT_EQ(b->status, 429);
  EXPECT_TRUE(b->has_header("Retry-After"));
}

TEST(BackendServer, WrongTitleIsRefused) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto cfg = s.ClientConfig();
  // Only the title differs from a working client, so the refusal can have no other cause.
  cfg.titleId = "SOMEOTHERGAME";
  sd::BackendClient c(cfg);
  Outcome<sd::RegisterUserResult> o;
  sd::RegisterUserRequest req;
  req.Email = "nat@example.com";
  req.Password = "secret1";
  req.DisplayName = "Nat";
  c.RegisterUser(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(c, [&] { return o.done; }));
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error.HttpCode, 403);
  EXPECT_EQ(o.error.ErrorCode, "UnknownTitle");
  // The title is checked before anything is stored, so there must be no player at all.
  EXPECT_EQ(s.server().database()->CountPlayers(), 0);
}

TEST(BackendServer, DefaultPasswordHashIsArgon2idWithAtLeast19MiBAndTwoPasses) {
  // Checks the untouched defaults, not a running server, so a weaker default is noticed even if
  // the fixture sets its own values.
  sdserver::BackendServerConfig defaults;
  EXPECT_GE(defaults.passwordHash.opsLimit, 2u);
  EXPECT_GE(defaults.passwordHash.memLimitBytes, 19u * 1024 * 1024);
  // By default the service listens on loopback only and cannot be reached from other machines.
  EXPECT_EQ(defaults.bindAddress, "127.0.0.1");

  // Puts the default parameters in explicitly, so the stored hash is made at the default cost
  // whatever the fixture would choose.
  RunningServer s([](auto& cfg) { cfg.passwordHash = sdserver::PasswordHashParams{}; });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  ASSERT_FALSE(Register(http, "oli@example.com", "Oli").empty());
  sdserver::PlayerRecord p;
  // The record is read straight from the database, because no answer of the service contains the
  // hash.
  ASSERT_EQ(s.server().database()->FindPlayerByEmail("oli@example.com", &p),
            sdserver::DbStatus::Ok);
  std::smatch m;
  // An encoded Argon2 hash begins with its own parameters, m for the memory in KiB and t for the
  // passes, so the stored text proves what was really used.
  ASSERT_TRUE(std::regex_search(p.passwordHash, m,
                                std::regex("^\\$argon2id\\$v=19\\$m=([0-9]+),t=([0-9]+),p=1\\$")))
      << p.passwordHash;
  // 19 MiB are 19 * 1024 = 19,456 KiB.
  EXPECT_GE(std::stol(m[1]), 19 * 1024);  // KiB
  EXPECT_GE(std::stol(m[2]), 2);
  // The plain password must not appear anywhere in the stored text.
  EXPECT_EQ(p.passwordHash.find("secret1"), std::string::npos);
}

TEST(BackendServer, SessionTokensAreStoredHashed) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  const std::string token = Register(http, "pam@example.com", "Pam");
  ASSERT_EQ(token.size(), 64u);  // 256 random bits
  sdserver::SessionInfo info;
  // Looking up the token as the player holds it finds nothing; only its digest does. A copy of the
  // database therefore gives no usable session.
  EXPECT_EQ(s.server().database()->FindSession(token, 0, &info), sdserver::DbStatus::NotFound);
  EXPECT_EQ(s.server().database()->FindSession(sdserver::TokenDigest(token), 0, &info),
            sdserver::DbStatus::Ok);
}

TEST(BackendServer, SessionsExpire) {
  RunningServer s([](auto& cfg) { cfg.sessionLifetimeSeconds = 1; });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  const std::string token = Register(http, "quin@example.com", "Quin");
  ASSERT_FALSE(token.empty());
  const std::string q = R"({"StatisticName": "SkyDasher_Coin"})";
  auto before = PostJson(http, "/api/v1/leaderboards/query", q, token);
  ASSERT_TRUE(before);
  // The same query and token work before the second passes, so the 401 afterwards can only come
  // from the session's age.
  EXPECT_EQ(before->status, 200);
  s.Advance(1);
  auto after = PostJson(http, "/api/v1/leaderboards/query", q, token);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 401);
}

TEST(BackendServer, MaxResultsCountIsCappedAt100AndStartPositionPages) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  // The rows are written straight to the database; registering 150 players over HTTP would cost a
  // password hash for each.
  ASSERT_EQ(s.server().database()->SeedPlayers(150, "x", "SkyDasher_Coin"), sdserver::DbStatus::Ok);
  auto http = s.Http();
  // Ray is needed for the session only. He has no value, so the board keeps exactly 150 rows.
  const std::string token = Register(http, "ray@example.com", "Ray");
  auto r = PostJson(
      http, "/api/v1/leaderboards/query",
      R"({"StatisticName": "SkyDasher_Coin", "StartPosition": 0, "MaxResultsCount": 1000})", token);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  const json lb = json::parse(r->body)["Leaderboard"];
  // A count that is too large is cut to 100 and not refused, unlike the 0 and the -1 in the
  // malformed requests.
  ASSERT_EQ(lb.size(), 100u);
  for (std::size_t i = 0; i < lb.size(); ++i) {
    EXPECT_EQ(lb[i]["Position"], static_cast<int>(i));
    if (i) {
      // Equal values may follow each other, so the check is for not rising and not for falling.
      EXPECT_GE(lb[i - 1]["StatValue"].get<int>(), lb[i]["StatValue"].get<int>());
    }
  }
  auto page = PostJson(
      http, "/api/v1/leaderboards/query",
      R"({"StatisticName": "SkyDasher_Coin", "StartPosition": 120, "MaxResultsCount": 100})",
      token);
  ASSERT_TRUE(page);
  const json rest = json::parse(page->body)["Leaderboard"];
  // Of 150 rows, those from position 120 on are left: 150 - 120 = 30.
  ASSERT_EQ(rest.size(), 30u);
  // Positions count over the whole board and do not start again with each page.
  EXPECT_EQ(rest[0]["Position"], 120);
}

TEST(BackendServer, AggregationIsAServerSetting) {
  // "Sum" and "Big" get no aggregation entry and so show the default, which adds. They go into the
  // title's list because unknown names are refused, while "Best" and "Last" are known through
  // their entries.
  RunningServer s([](auto& cfg) {
    cfg.aggregation["Best"] = sdserver::Aggregation::Best;
    cfg.aggregation["Last"] = sdserver::Aggregation::Last;
    cfg.title.statistics.insert(cfg.title.statistics.end(), {"Sum", "Big"});
  });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  const std::string token = Register(http, "sal@example.com", "Sal");
  // The highest value is in the middle, so the three rules give different results: 40 + 70 + 10 =
  // 120, best 70, last 10.
  for (int v : {40, 70, 10}) {
    json u = {{"Statistics",
               {{{"StatisticName", "Sum"}, {"Value", v}},
                {{"StatisticName", "Best"}, {"Value", v}},
                {{"StatisticName", "Last"}, {"Value", v}}}}};
    auto r = PutJson(http, "/api/v1/me/statistics", u.dump(), token);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
  }
  // The sum saturates at the 32-bit range instead of wrapping.
  for (int i = 0; i < 2; ++i) {
    // Twice the largest 32-bit value; a plain 32-bit sum would wrap to -2.
    json u = {{"Statistics", {{{"StatisticName", "Big"}, {"Value", 2147483647}}}}};
    ASSERT_EQ(PutJson(http, "/api/v1/me/statistics", u.dump(), token)->status, 200);
  }
  // A query without StatisticNames returns all of the player's values.
  auto r = PostJson(http, "/api/v1/me/statistics/query", "{}", token);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  std::map<std::string, int> values;
  // The parsed document needs a name: looping over a member of a temporary would read memory that
  // has already been freed.
  const json stats = json::parse(r->body);
  for (const auto& e : stats["Statistics"]) {
    values[e["StatisticName"].get<std::string>()] = e["Value"].get<int>();
  }
  EXPECT_EQ(values["Sum"], 120);
  EXPECT_EQ(values["Best"], 70);
  EXPECT_EQ(values["Last"], 10);
  EXPECT_EQ(values["Big"], 2147483647);
}

TEST(BackendServer, ConcurrentUpdatesLoseNothing) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  // Eight threads share four players, two on each, so updates of one row really meet. Each player
  // ends at 2 * 60 = 120, and the board at 480.
  constexpr int kThreads = 8, kPerThread = 60;
  std::vector<std::string> tokens;
  {
    auto http = s.Http();
    for (int i = 0; i < 4; ++i) {
      tokens.push_back(
          Register(http, "c" + std::to_string(i) + "@example.com", "C" + std::to_string(i)));
      ASSERT_FALSE(tokens.back().empty());
    }
  }
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing it. The rest is
    // captured by reference and stays alive until the threads are joined.
    threads.emplace_back([&, t] {
      // Each thread opens its own connection, so the requests run side by side and do not queue on
      // a shared client.
      auto http = s.Http();
      const std::string& token = tokens[t % tokens.size()];
      for (int i = 0; i < kPerThread; ++i) {
        auto r =
            PutJson(http, "/api/v1/me/statistics",
                    R"({"Statistics": [{"StatisticName": "SkyDasher_Coin", "Value": 1}]})", token);
        // A lost answer counts as a failure too. The count is atomic because all threads add to
        // it.
        if (!r || r->status != 200) ++failures;
      }
    });
  }
  // Every update has to be answered before the board is read, or the total could be short.
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  auto http = s.Http();
  auto r = PostJson(http, "/api/v1/leaderboards/query", R"({"StatisticName": "SkyDasher_Coin"})",
                    tokens[0]);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  int total = 0;
  const json board = json::parse(r->body);
  // Adding up the whole board finds a lost update whichever player it belonged to.
  for (const auto& e : board["Leaderboard"]) total += e["StatValue"].get<int>();
  EXPECT_EQ(total, kThreads * kPerThread);
}

TEST(EmbeddedBackend, DefaultStartsTheServiceInTheDataFolder) {
  // Both starts below use the same folder, which is what makes the second one find the first one's
  // data.
  const auto dir = sdtest::MakeTempDir("embedded");
  {
    // An empty setting means the embedded service. The block around it ends that server before the
    // second start opens the same database.
    auto choice = sdserver::ChooseGameBackend("", dir.string());
    ASSERT_EQ(choice.mode, sdserver::GameBackendChoice::Mode::Embedded) << choice.message;
    ASSERT_TRUE(choice.server);
    EXPECT_FALSE(choice.offline);
    // A search backwards from position 0 can only match at the start, so this tests the prefix and
    // leaves the port open.
    EXPECT_EQ(choice.baseUrl.rfind("http://127.0.0.1:", 0), 0u) << choice.baseUrl;
    EXPECT_TRUE(std::filesystem::exists(dir / "backend.db"));
    httplib::Client http("127.0.0.1", choice.server->Port());
    auto r = http.Get("/healthz");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);

    // Login and leaderboard work out of the box, at the production password-hash cost.
    sd::BackendClientConfig cc = sd::BackendClientConfig::ForGame(game::Identity());
    // The game's own configuration is kept and only the address is changed to the port this server
    // was given.
    cc.baseUrl = choice.baseUrl;
    sd::BackendClient client(cc);
    // Replaces the client's log output with a function that does nothing, to keep the test's
    // output short.
    client.SetLogCallback([](int, std::string) {});
    ASSERT_TRUE(RegisterThrough(client, "zoe@example.com", "secret1", "Zoe"));
    Outcome<sd::UpdatePlayerStatisticsResult> up;
    // The braces build a request with a single entry: name, value and the optional field left
    // empty.
    client.UpdatePlayerStatistics({{{"SkyDasher_Coin", 250, std::nullopt}}}, up.Success(),
                                  up.Failure());
    ASSERT_TRUE(PumpUntil(client, [&] { return up.done; }));
    ASSERT_TRUE(up.ok) << up.error.GenerateErrorReport();
    Outcome<sd::GetLeaderboardResult> lb;
    client.GetLeaderboard({"SkyDasher_Coin", 0, 100}, lb.Success(), lb.Failure());
    ASSERT_TRUE(PumpUntil(client, [&] { return lb.done; }));
    ASSERT_TRUE(lb.ok) << lb.error.GenerateErrorReport();
    // The folder is new, so nobody but Zoe can be on the board.
    ASSERT_EQ(lb.result.Leaderboard.size(), 1u);
    EXPECT_EQ(lb.result.Leaderboard[0].DisplayName, "Zoe");
    EXPECT_EQ(lb.result.Leaderboard[0].StatValue, 250);
  }
  {
    // The database outlives the process: a second start sees the same player.
    auto again = sdserver::ChooseGameBackend("embedded", dir.string());
    ASSERT_TRUE(again.server);
    // Counting through the database needs no login; the one player is Zoe from the first start.
    EXPECT_EQ(again.server->database()->CountPlayers(), 1);
  }
  auto off = sdserver::ChooseGameBackend("off", dir.string());
  // "off" is a choice and not a failure: the game runs offline and there is no server object to
  // talk to.
  EXPECT_TRUE(off.offline);
  EXPECT_FALSE(off.server);
  auto remote = sdserver::ChooseGameBackend("https://backend.example.com/", dir.string());
  EXPECT_EQ(remote.mode, sdserver::GameBackendChoice::Mode::Remote);
  // The slash at the end is removed, so that paths beginning with "/" can be appended without
  // doubling it.
  EXPECT_EQ(remote.baseUrl, "https://backend.example.com");
  EXPECT_FALSE(remote.offline);
  // An address with an unsupported scheme falls back to offline with a message for the log, so a
  // mistyped setting does not keep the game from starting.
  auto junk = sdserver::ChooseGameBackend("ftp://x", dir.string());
  EXPECT_TRUE(junk.offline);
  EXPECT_FALSE(junk.message.empty());
  std::error_code ec;
  // Both server blocks have ended, so the database file is closed by now. The error code keeps a
  // failed clean-up from throwing.
  std::filesystem::remove_all(dir, ec);
}
