// Failed logins are counted per account and client network as well as per account, so an
// attacker's network is slowed first and the owner's network keeps its own budget.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

using nlohmann::json;
using sdtest::RunningServer;

namespace {

// Login attempts from one loopback address (the tests' stand-in for a client network).
class From {
 public:
  From(const RunningServer& s, const char* address) : http_(s.Http()) {
    http_.set_interface(address);
  }
  int Login(const std::string& password) {
    json body = {{"Email", "own@example.com"}, {"Password", password}, {"TitleId", "SKYDASHER"}};
    auto r = http_.Post("/api/v1/sessions", body.dump(), "application/json");
    return r ? r->status : -1;
  }

 private:
  httplib::Client http_;
};

TEST(LoginThrottle, AnAttackingNetworkIsSlowedAndTheOwnersNetworkKeepsItsBudget) {
  RunningServer s([](auto& cfg) {
    cfg.rateLimits.loginFailuresPerPair = {5, 60};
    cfg.rateLimits.loginFailuresPerAccount = {10, 60};
  });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  ASSERT_FALSE(sdtest::Register(http, "own@example.com", "Own").empty());
  From owner(s, "127.0.0.1"), attacker(s, "127.0.0.2"), second(s, "127.0.0.3"),
      stranger(s, "127.0.0.4");
  ASSERT_EQ(owner.Login("secret1"), 200);  // the owner's network has logged in lately

  struct Attempt {
    From* from;
    const char* password;
    int status;
  };
  const Attempt attempts[] = {
      {&attacker, "guess1", 401},
      {&attacker, "guess2", 401},
      {&attacker, "guess3", 401},
      {&attacker, "guess4", 401},
      {&attacker, "guess5", 401},
      {&attacker, "secret1", 429},  // the attacker's network waits, right password or not...
      {&owner, "secret1", 200},     // ...the account does not
      {&second, "guess6", 401},
      {&second, "guess7", 401},
      {&second, "guess8", 401},
      {&second, "guess9", 401},
      {&second, "guess10", 401},    // ten failures on the account:
      {&stranger, "secret1", 429},  // networks without a login wait,
      {&owner, "wrong", 401},       // the owner keeps its own budget
      {&owner, "secret1", 200},
  };
  for (const Attempt& a : attempts) EXPECT_EQ(a.from->Login(a.password), a.status) << a.password;
  s.Advance(60);
  EXPECT_EQ(attacker.Login("secret1"), 200);
  EXPECT_EQ(stranger.Login("secret1"), 200);
}

}  // namespace
