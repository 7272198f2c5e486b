// Tests of the engine-layer backend client: callbacks only inside Poll() on the main thread,
// timeouts and refused connections as error callbacks, offline mode, the logged-out guard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/backend/BackendClient.h"
#include "server/ServerFixture.h"
#include "support/LoopbackSocket.h"
#include "support/ScriptedBackend.h"

using sdtest::Outcome;
using sdtest::PumpUntil;
using sdtest::RunningServer;

namespace {

// A TCP socket on loopback that listens but never answers (the kernel completes connections in
// the backlog; nobody reads or writes).
class SilentListener {
 public:
  SilentListener() : fd_(sdtest::ListenOnLoopback(16, &port_)) {}
  ~SilentListener() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int port_ = 0;
  int fd_ = -1;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
  int port = 0;
  ::close(sdtest::ListenOnLoopback(1, &port));
  return port;
}

sd::BackendClientConfig ConfigFor(int port, double timeout) {
  sd::BackendClientConfig c;
  c.baseUrl = "http://127.0.0.1:" + std::to_string(port);
  c.timeoutSeconds = timeout;
  c.connectTimeoutSeconds = timeout;
  return c;
}

}  // namespace

TEST(BackendClient, CallbacksRunOnlyInsidePollOnTheMainThread) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient client(s.ClientConfig());
  client.SetLogCallback([](int, std::string) {});
  const auto mainThread = std::this_thread::get_id();
  bool inPoll = false;
  int callbacks = 0, outsidePoll = 0, offThread = 0;
  auto check = [&] {
    ++callbacks;
    if (!inPoll) ++outsidePoll;
    if (std::this_thread::get_id() != mainThread) ++offThread;
  };
  auto poll = [&] {
    inPoll = true;
    client.Poll();
    inPoll = false;
  };

  sd::RegisterUserRequest reg;
  reg.Email = "tia@example.com";
  reg.Password = "secret1";
  reg.DisplayName = "Tia";
  reg.RequireBothUsernameAndEmail = false;
  client.RegisterUser(
      reg, [&](const sd::RegisterUserResult&) { check(); },
      [&](const sd::BackendError&) { check(); });
  // Calls that fail without the network also wait for Poll.
  sd::GetLeaderboardRequest lb;
  lb.StatisticName = "SkyDasher_Coin";
  client.GetLeaderboard(
      lb, [&](const sd::GetLeaderboardResult&) { check(); },
      [&](const sd::BackendError&) { check(); });
  // Both calls returned with their requests still open and no callback run.
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(client.PendingCount(), 2);

  EXPECT_TRUE(sdtest::PumpUntil(poll, [&] { return callbacks == 2; }));
  EXPECT_EQ(outsidePoll, 0);
  EXPECT_EQ(offThread, 0);
  EXPECT_TRUE(client.IsClientLoggedIn());

  // A callback may start the next call; its callback comes in a later Poll.
  int chained = 0;
  client.GetLeaderboard(
      lb,
      [&](const sd::GetLeaderboardResult&) {
        check();
        sd::GetPlayerStatisticsRequest ps;
        ps.StatisticNames = {"SkyDasher_Coin"};
        client.GetPlayerStatistics(
            ps,
            [&](const sd::GetPlayerStatisticsResult&) {
              check();
              ++chained;
            },
            [&](const sd::BackendError&) { check(); });
      },
      [&](const sd::BackendError&) { check(); });
  ASSERT_TRUE(PumpUntil(client, [&] { return chained == 1; }));
  EXPECT_EQ(offThread, 0);
}

TEST(BackendClient, SilentServerGivesTheErrorCallbackWithinTheTimeout) {
  SilentListener silent;
  sd::BackendClient client(ConfigFor(silent.port(), 0.5));
  client.SetLogCallback([](int, std::string) {});
  Outcome<sd::LoginResult> o;
  sd::LoginWithEmailAddressRequest req;
  req.Email = "uma@example.com";
  req.Password = "secret1";
  client.LoginWithEmailAddress(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(client, [&] { return o.done; }));
  EXPECT_FALSE(o.ok);
  // The transfer ended on the configured limit (curl's own timer), not on some other failure.
  EXPECT_EQ(o.error.ErrorCode, "Timeout");
  EXPECT_EQ(o.error.ErrorMessage, "The backend service did not answer within 0.5 seconds.");
  EXPECT_EQ(o.error.HttpCode, 0);
  EXPECT_NE(o.error.GenerateErrorReport().find("/api/v1/sessions"), std::string::npos);
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(BackendClient, RefusedConnectionGivesTheErrorCallback) {
  sd::BackendClient client(ConfigFor(ClosedPort(), 2));
  client.SetLogCallback([](int, std::string) {});
  Outcome<sd::SendAccountRecoveryEmailResult> o;
  sd::SendAccountRecoveryEmailRequest req;
  req.Email = "vic@example.com";
  client.SendAccountRecoveryEmail(req, o.Success(), o.Failure());
  ASSERT_TRUE(PumpUntil(
      client, [&] { return o.done; }, 5));
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error.ErrorCode, "ConnectionFailed");
  EXPECT_FALSE(o.error.ErrorMessage.empty());
  EXPECT_FALSE(o.error.TransportDetail.empty());
}

TEST(BackendClient, OfflineModeFailsEveryCallWithAClearError) {
  sd::BackendClientConfig cfg;
  cfg.offline = true;
  sd::BackendClient client(cfg);
  std::vector<std::string> lines;
  client.SetLogCallback([&](int, std::string line) { lines.push_back(std::move(line)); });
  int errors = 0;
  std::vector<sd::BackendError> seen;
  auto err = [&](const sd::BackendError& e) {
    ++errors;
    seen.push_back(e);
  };
  client.LoginWithEmailAddress(
      {"a@b.com", "secret1", ""}, [](const sd::LoginResult&) {}, err);
  client.RegisterUser(
      {"a@b.com", "secret1", "A", false, ""}, [](const sd::RegisterUserResult&) {}, err);
  client.SendAccountRecoveryEmail(
      {"a@b.com", ""}, [](const sd::SendAccountRecoveryEmailResult&) {}, err);
  client.UpdatePlayerStatistics(
      {{{"SkyDasher_Coin", 5, std::nullopt}}}, [](const sd::UpdatePlayerStatisticsResult&) {}, err);
  client.GetLeaderboard(
      {"SkyDasher_Coin", 0, 100}, [](const sd::GetLeaderboardResult&) {}, err);
  client.GetPlayerStatistics(
      {{"SkyDasher_Coin"}}, [](const sd::GetPlayerStatisticsResult&) {}, err);
  EXPECT_EQ(errors, 0);  // nothing inside the calls
  client.Poll();
  EXPECT_EQ(errors, 6);
  for (const auto& e : seen) {
    EXPECT_EQ(e.ErrorCode, "Offline");
    EXPECT_NE(e.ErrorMessage.find("offline"), std::string::npos) << e.ErrorMessage;
  }
  EXPECT_EQ(lines.size(), 6u);  // each error is logged in its full text form
  EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST(BackendClient, StatisticCallsNeedALogin) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  sd::BackendClient client(s.ClientConfig());
  client.SetLogCallback([](int, std::string) {});
  Outcome<sd::UpdatePlayerStatisticsResult> o;
  client.UpdatePlayerStatistics({{{"SkyDasher_Coin", 5, std::nullopt}}}, o.Success(), o.Failure());
  client.Poll();
  EXPECT_TRUE(o.done);
  EXPECT_EQ(o.error.ErrorCode, "NotLoggedIn");
  EXPECT_EQ(o.error.HttpCode, 0);  // nothing was sent
}

// A login ends when the service says the session is gone (401 to a session call) or when the
// lifetime it stated has passed; the client then counts as logged out and sends no session call
// until the next login. Any other failure leaves the login as it was.
TEST(BackendClient, AnEndedSessionLogsTheClientOut) {
  using Answer = sdtest::ScriptedBackend::Answer;
  const struct {
    const char* what;
    Answer answer;
    int sessionSeconds;
    bool loggedInAfter;
  } cases[] = {{"the service no longer knows the session", Answer::SessionInvalid, 3600, false},
               {"the stated lifetime has passed", Answer::Taken, 1, false},
               {"a server failure", Answer::ServerError, 3600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sdtest::ScriptedBackend backend;
    backend.answer = c.answer;
    backend.sessionSeconds = c.sessionSeconds;
    sd::BackendClient client(backend.ClientConfig());
    client.SetLogCallback([](int, std::string) {});
    Outcome<sd::LoginResult> login;
    client.LoginWithEmailAddress({"ann@example.com", "secret1"}, login.Success(), login.Failure());
    ASSERT_TRUE(PumpUntil(client, [&] { return login.done; }));
    ASSERT_TRUE(login.ok);
    ASSERT_TRUE(client.IsClientLoggedIn());
    if (c.sessionSeconds == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    Outcome<sd::UpdatePlayerStatisticsResult> first;
    client.UpdatePlayerStatistics({{{"SkyDasher_Coin", 5, std::nullopt}}}, first.Success(),
                                  first.Failure());
    ASSERT_TRUE(PumpUntil(client, [&] { return first.done; }));
    EXPECT_EQ(client.IsClientLoggedIn(), c.loggedInAfter);
    const int reached = backend.submissions;

    Outcome<sd::UpdatePlayerStatisticsResult> second;
    client.UpdatePlayerStatistics({{{"SkyDasher_Coin", 5, std::nullopt}}}, second.Success(),
                                  second.Failure());
    ASSERT_TRUE(PumpUntil(client, [&] { return second.done; }));
    if (!c.loggedInAfter) {
      EXPECT_EQ(second.error.ErrorCode, "NotLoggedIn");
      EXPECT_EQ(backend.submissions, reached);  // nothing was sent
      EXPECT_EQ(client.PlayerId(), "");
    }
  }
}

TEST(BackendClient, CurrentIsTheProcessWideAccessPoint) {
  EXPECT_EQ(sd::BackendClient::Current(), nullptr);
  {
    sd::BackendClient client(sd::BackendClientConfig{});
    sd::BackendClient::SetCurrent(&client);
    EXPECT_EQ(sd::BackendClient::Current(), &client);
  }
  EXPECT_EQ(sd::BackendClient::Current(), nullptr);  // a destroyed client is not left behind
}

TEST(BackendClient, ErrorReportCarriesEverything) {
  sd::BackendError e;
  e.Operation = "RegisterUser";
  e.ErrorMessage = "An account with this e-mail address already exists.";
  e.ErrorCode = "EmailAddressTaken";
  e.HttpCode = 409;
  e.Field = "Email";
  e.Method = "POST";
  e.Url = "http://127.0.0.1:1/api/v1/players";
  EXPECT_EQ(e.GenerateErrorReport(),
            "RegisterUser failed: An account with this e-mail address already exists. (HTTP 409, "
            "EmailAddressTaken, field Email; POST http://127.0.0.1:1/api/v1/players)");
}
