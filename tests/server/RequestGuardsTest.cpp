// Smaller guards of the service: display names that show nothing or reorder text, the reset
// form's confirmation and its limit page, and recovery answers that say nothing of the account.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"
#include "server/Validation.h"

using nlohmann::json;
using sdtest::RunningServer;

namespace {

TEST(RequestGuards, DisplayNamesThatShowNothingOrReorderTextAreRefused) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"Ann", true},
      {"Ann Lee", true},
      {"\xC3\x89lodie", true},                          // É
      {"\xE2\x80\x8B", false},                          // zero-width space
      {"\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D", false},  // zero-width space, non-joiner, joiner
      {"\xC2\xA0\xC2\xA0", false},                      // no-break spaces
      {"\xE3\x80\x80 \xEF\xBB\xBF", false},  // ideographic space, space, zero-width no-break
      {"\xE3\x85\xA4", false},               // Hangul filler
      {"Ann\xE2\x80\xAEnimda", false},       // right-to-left override
      {"\xE2\x81\xA6"
       "Ann\xE2\x81\xA9",
       false},                     // left-to-right isolate ... pop
      {"Ann\xE2\x80\x8F", false},  // right-to-left mark
      {"A\xE2\x80\x8B"
       "nn",
       true},  // a visible name may hold a zero-width space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdserver::CheckDisplayName(c.name).empty(), c.accepted) << c.name;
  }
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  int status = 0;
  EXPECT_TRUE(sdtest::Register(http, "bidi@example.com", "Ann\xE2\x80\xAEnimda", "secret1", &status)
                  .empty());
  EXPECT_EQ(status, 400);
}

TEST(RequestGuards, ResetFormWithoutConfirmationIsRefusedAndItsLimitAnswersWithAPage) {
  RunningServer s([](auto& cfg) { cfg.rateLimits.recoveryPerAddress = {2, 60}; });
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  const std::string token(64, 'a');
  auto unconfirmed =
      http.Post("/recover", httplib::Params{{"token", token}, {"password", "x12345"}});
  ASSERT_TRUE(unconfirmed);
  EXPECT_EQ(unconfirmed->status, 400);
  EXPECT_NE(unconfirmed->body.find("Type the new password twice."), std::string::npos);

  http.Post("/recover", httplib::Params{{"token", token}});
  auto limited = http.Post("/recover", httplib::Params{{"token", token}});
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->status, 429);
  EXPECT_EQ(limited->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(limited->body.find("<h1>Too many attempts</h1>"), std::string::npos);
  EXPECT_TRUE(limited->has_header("Retry-After"));
}

// The recovery answer is given before the account is looked up, so not even a storage failure
// tells an existing address from an unknown one.
TEST(RequestGuards, RecoveryAnswersAlikeForKnownAndUnknownAddresses) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  auto http = s.Http();
  ASSERT_FALSE(sdtest::Register(http, "known@example.com", "Known").empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((s.dir() / "backend.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "DROP TABLE recovery_tokens", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  for (const char* email : {"known@example.com", "unknown@example.com"}) {
    json body = {{"Email", email}, {"TitleId", "SKYDASHER"}};
    auto r = http.Post("/api/v1/recovery-mails", body.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 202) << email;
    EXPECT_EQ(r->body, R"({"Accepted":true})") << email;
  }
  s.server().FlushMail();
}

}  // namespace
