// The mailer's SMTP road through the run-time loaded libcurl: a message goes to a small SMTP
// listener on loopback with its envelope, headers and body, and nothing goes to the outbox.
#include "server/Mailer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/LoopbackSocket.h"
#include "support/TempFolder.h"

namespace {

// Answers one SMTP session on a loopback port with "250" to everything and keeps what it was sent.
class SmtpListener {
 public:
  SmtpListener() : fd_(sdtest::ListenOnLoopback(1, &port_)) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~SmtpListener() {
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  // Every line the client sent, once the session has ended.
  const std::string& Transcript() {
    if (thread_.joinable()) thread_.join();
    return transcript_;
  }

 private:
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 20000) != 1) return;  // nobody came
    const int c = ::accept(fd_, nullptr, nullptr);
    Say(c, "220 test ESMTP");
    bool inData = false;
    std::string line;
    while (ReadLine(c, &line)) {
      transcript_ += line + "\n";
      if (inData) {
        if (line != ".") continue;
        inData = false;
        Say(c, "250 queued");
      } else if (line == "DATA") {
        inData = true;
        Say(c, "354 go on");
      } else if (line == "QUIT") {
        Say(c, "221 bye");
        break;
      } else {
        Say(c, "250 ok");
      }
    }
    ::close(c);
  }
  static void Say(int c, const std::string& reply) {
    const std::string out = reply + "\r\n";
    if (::send(c, out.data(), out.size(), MSG_NOSIGNAL) < 0) return;
  }
  static bool ReadLine(int c, std::string* line) {
    line->clear();
    char ch = 0;
    while (::recv(c, &ch, 1, 0) == 1) {
      if (ch == '\n') {
        if (!line->empty() && line->back() == '\r') line->pop_back();
        return true;
      }
      *line += ch;
    }
    return false;
  }

  int port_ = 0;
  int fd_ = -1;
  std::thread thread_;
  std::string transcript_;
};

TEST(Mailer, SmtpSendsTheEnvelopeAndTheMessage) {
  sdtest::TempFolder dir("mailer");
  SmtpListener smtp;
  {
    sdserver::SmtpSettings settings;
    settings.url = "smtp://127.0.0.1:" + std::to_string(smtp.port());
    settings.requireTls = false;
    sdserver::Mailer mailer((dir.path() / "outbox").string(), "game@example.org", settings);
    mailer.Send({"ada@example.com", "Your code", "Line one\nLine two"});
    mailer.Flush();
  }
  const std::string& sent = smtp.Transcript();
  EXPECT_NE(sent.find("MAIL FROM:<game@example.org>"), std::string::npos) << sent;
  EXPECT_NE(sent.find("RCPT TO:<ada@example.com>"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Subject: Your code\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Line one\nLine two\n.\n"), std::string::npos) << sent;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "outbox"));
}

}  // namespace
