// The service's HTTP layer under clients that misbehave: pipelined batches, oversized or broken
// heads, trickling and idle connections, too many connections from one network, login floods.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/RawHttpClient.h"
#include "server/ServerFixture.h"

using nlohmann::json;
using sdtest::RawHttpClient;
using sdtest::RunningServer;

namespace {

// Bound on every wait in these tests; none should come near it.
constexpr double kPatience = 10;

// Steps on by one character after a hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". An empty text gives 0.
std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Builds a complete request without a body. Whatever goes in extra must be whole header lines,
// each with its own CRLF, because the CRLF appended after it is the blank line that ends the head.
std::string Get(const std::string& path, const std::string& extra = {}) {
  return "GET " + path + " HTTP/1.1\r\nHost: x\r\n" + extra + "\r\n";
}

TEST(HttpLayer, EveryRequestOfAPipelinedBatchIsAnswered) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  RawHttpClient c(s.port());
  const std::string login = R"({"Email": "nobody@example.com", "TitleId": "SKYDASHER"})";
  // All four requests go out in one send, so the server has to find each boundary itself. The
  // POST's Content-Length must match the body exactly, or the last GET would be read from the
  // wrong place. That GET asks for the connection to be closed, which gives the read below an end.
  ASSERT_TRUE(c.Send(Get("/healthz") + Get("/healthz") +
                     "POST /api/v1/sessions HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                     std::to_string(login.size()) + "\r\n\r\n" + login +
                     Get("/healthz", "Connection: close\r\n")));
  const std::string answers = c.Read(kPatience);
  EXPECT_TRUE(c.closed());
  // Three health checks succeed. The login between them is refused without ending the connection,
  // since the GET after it is still answered.
  EXPECT_EQ(CountOf(answers, "HTTP/1.1 200 OK"), 3u) << answers;
  EXPECT_EQ(CountOf(answers, "HTTP/1.1 400 Bad Request"), 1u) << answers;  // no Password
}

TEST(HttpLayer, HeadsAndBodiesOutsideTheBoundsAreRefusedAndTheConnectionEnds) {
  RunningServer s;
  ASSERT_TRUE(s.ok()) << s.error();
  // The two oversized heads test different bounds. The 100 short lines come to just 890 bytes, so
  // their number is what gets refused, while bigLine is one line with a value of 10,240
  // characters.
  std::string manyLines, bigLine = "X-Big: " + std::string(10 * 1024, 'a') + "\r\n";
  for (int i = 0; i < 100; ++i) manyLines += "X-" + std::to_string(i) + ": 1\r\n";
  const std::string post = "POST /api/v1/sessions HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    const char* what;
    std::string request;
    const char* statusLine;
  };
  const Case cases[] = {
      {"100 header lines", Get("/healthz", manyLines), "HTTP/1.1 431 "},
      {"a 10 KiB header", Get("/healthz", bigLine), "HTTP/1.1 431 "},
      {"300,000 header lines", Get("/healthz", std::string(300000, 'x') + ": 1\r\n"),
       "HTTP/1.1 431 "},
      {"a 5,000-character target", Get("/" + std::string(5000, 'a')), "HTTP/1.1 414 "},
      {"a negative Content-Length", post + "Content-Length: -5\r\n\r\n", "HTTP/1.1 400 "},
      {"a Content-Length that is no number", post + "Content-Length: 1x\r\n\r\n", "HTTP/1.1 400 "},
      {"two Content-Lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
       "HTTP/1.1 400 "},
      {"a 17 KiB body", post + "Content-Length: 17408\r\n\r\n" + std::string(17408, ' '),
       "HTTP/1.1 413 "},
      {"no request line", "\r\n\r\n\r\n", "HTTP/1.1 400 "},
      {"a broken request line", "GET\r\n\r\n", "HTTP/1.1 400 "},
  };
  // Each case gets its own connection, because a refusal ends it.
  for (const Case& c : cases) {
    RawHttpClient raw(s.port());
    // The result of Send is ignored: the server may refuse and close before it has taken the whole
    // request.
    raw.Send(c.request);
    const std::string answer = raw.Read(kPatience);
    // rfind from position 0 matches at the very start or not at all, so the status line has to be
    // the first thing received.
    EXPECT_EQ(answer.rfind(c.statusLine, 0), 0u) << c.what << ": " << answer.substr(0, 200);
    EXPECT_NE(answer.find("\"ErrorMessage\""), std::string::npos) << c.what;
    EXPECT_TRUE(raw.closed()) << c.what;
  }
  // After all the refusals, an ordinary client must still be served.
  auto http = s.Http();
  auto r = http.Get("/healthz");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

// The deadline runs from a request's first byte to its last and does not restart with each
// byte, so a trickle of one byte at a time is cut off.
TEST(HttpLayer, ARequestThatTricklesInIsCutOffAtItsDeadline) {
  RunningServer s([](auto& cfg) { cfg.http.requestSeconds = 0.3; });
  ASSERT_TRUE(s.ok()) << s.error();
  RawHttpClient slow(s.port());
  const std::string request = Get("/healthz");
  bool cut = false;
  // The request is 34 bytes long. At up to 0.05 s a byte it would need about 1.7 s, so the 0.3 s
  // limit falls after some six bytes, long before the blank line that completes the head.
  for (char byte : request) {
    // The cut can show up in two ways, as a failed send or as a close seen while reading, and
    // either one ends the loop.
    if (!slow.Send(std::string(1, byte))) {
      cut = true;
      break;
    }
    slow.Read(0.05);  // about 40 bytes at 20 a second: well past the deadline
    if (slow.closed()) {
      cut = true;
      break;
    }
  }
  const std::string answer = slow.Read(kPatience);
  EXPECT_TRUE(cut || slow.closed());
  // An empty answer passes as well; what must not arrive is a success.
  EXPECT_EQ(answer.find("200 OK"), std::string::npos) << answer;
}

TEST(HttpLayer, IdleAndSlowConnectionsStallNobody) {
  // With two threads, a server that tied up a thread for each open connection would be stuck after
  // two of the hundred. The limit per address is raised so that it does not turn the held
  // connections away first.
  RunningServer s([](auto& cfg) {
    cfg.threads = 2;
    cfg.http.maxConnectionsPerAddress = 1000;
  });
  ASSERT_TRUE(s.ok()) << s.error();
  std::vector<std::unique_ptr<RawHttpClient>> held;
  for (int i = 0; i < 100; ++i) {
    held.push_back(std::make_unique<RawHttpClient>(s.port()));
    if (i % 2) held.back()->Send("GET /heal");  // half of them stop mid-request
  }
  auto http = s.Http();
  for (int i = 0; i < 5; ++i) {
    auto r = http.Get("/healthz");
    ASSERT_TRUE(r) << "no answer with " << held.size() << " connections held";
    EXPECT_EQ(r->status, 200);
  }
}

TEST(HttpLayer, OpenConnectionsPerNetworkAreBounded) {
  RunningServer s([](auto& cfg) { cfg.http.maxConnectionsPerAddress = 3; });
  ASSERT_TRUE(s.ok()) << s.error();
  std::vector<std::unique_ptr<RawHttpClient>> mine;
  for (int i = 0; i < 3; ++i) {
    mine.push_back(std::make_unique<RawHttpClient>(s.port(), "127.0.0.2"));
    mine.back()->Send(Get("/healthz"));
    // Waiting for each answer proves that the connection was admitted and holds its slot before
    // the next one opens. The read stops at the blank line because these connections stay open.
    ASSERT_NE(mine.back()->Read(kPatience, "\r\n\r\n").find("200 OK"), std::string::npos);
  }
  RawHttpClient fourth(s.port(), "127.0.0.2");
  fourth.Send(Get("/healthz"));
  // A connection over the limit is closed without any HTTP answer, not even an error status.
  EXPECT_EQ(fourth.Read(kPatience), "");
  EXPECT_TRUE(fourth.closed());

  RawHttpClient elsewhere(s.port(), "127.0.0.3");
  elsewhere.Send(Get("/healthz"));
  EXPECT_NE(elsewhere.Read(kPatience, "\r\n\r\n").find("200 OK"), std::string::npos);

  mine.pop_back();  // a slot frees when a connection closes
  // The server may notice the close a little later, so one attempt could fail by chance. Each
  // failed client is destroyed at the end of its round, and the first success ends the test.
  for (int attempt = 0; attempt < 100; ++attempt) {
    RawHttpClient again(s.port(), "127.0.0.2");
    again.Send(Get("/healthz"));
    if (again.Read(kPatience, "\r\n\r\n").find("200 OK") != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the freed slot was never given again";
}

// Password checks wait on their own pool: while it is busy every other request is answered, and
// once its queue is full further logins are refused at once.
TEST(HttpLayer, ALoginFloodSlowsLoginsOnly) {
  // One check can run and one can wait, so the third login sent at the same time finds no room.
  RunningServer s([](auto& cfg) {
    cfg.passwordHash.opsLimit = 20;  // about half a second of argon2 per check
    cfg.passwordHash.memLimitBytes = 64u << 20;
    cfg.maxConcurrentHashes = 1;
    cfg.maxQueuedHashes = 1;
  });
  ASSERT_TRUE(s.ok()) << s.error();
  // All three fields are present so that the login gets as far as the password check; one without
  // a Password is answered with 400.
  const std::string login =
      json{{"Email", "flood@example.com"}, {"Password", "guess"}, {"TitleId", "SKYDASHER"}}.dump();
  const std::string request = "POST /api/v1/sessions HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                              std::to_string(login.size()) + "\r\n\r\n" + login;
  RawHttpClient running(s.port()), waiting(s.port()), refused(s.port());
  for (RawHttpClient* c : {&running, &waiting, &refused}) {
    ASSERT_TRUE(c->Send(request));
    // The short pause lets each request reach the server before the next is sent, which settles
    // which login runs, which waits and which is refused.
    c->Read(0.05);  // in this order
  }
  EXPECT_EQ(refused.Read(kPatience, "\r\n\r\n").rfind("HTTP/1.1 503 ", 0), 0u);
  auto http = s.Http();
  auto health = http.Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  // A read with no waiting time just polls. Silence here shows that the 503 and the health check
  // were both answered while the first hash was still being computed.
  EXPECT_EQ(running.Read(0), "") << "the first check should still be running";
  EXPECT_EQ(running.Read(kPatience, "\r\n\r\n").rfind("HTTP/1.1 401 ", 0), 0u);
  // The queued login gets its real verdict, 401, once the first has finished; waiting does not
  // turn it into a 503.
  EXPECT_EQ(waiting.Read(kPatience, "\r\n\r\n").rfind("HTTP/1.1 401 ", 0), 0u);
}

}  // namespace
