// Mailer: delivers the service's e-mails on a worker thread, either as .eml files in an outbox
// folder (the default) or over SMTP (libcurl, loaded on the first SMTP send) when an SMTP address
// is configured.
// Depends on: CurlLibrary (SMTP only).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace sdserver {

struct SmtpSettings {
  std::string url;       // "smtp://host:587" or "smtps://host:465"; empty = write the outbox
  std::string username;  // empty = no authentication
  std::string password;
  bool requireTls = true;  // STARTTLS required on smtp:// addresses
};

struct MailMessage {
  std::string to;  // a validated address (no CR/LF possible)
  std::string subject;
  std::string textBody;
};

class Mailer {
 public:
  Mailer(std::string outboxDir, std::string from, SmtpSettings smtp);
  ~Mailer();  // delivers what is queued, then stops

  // Queues a message; returns at once. Same cost whoever the message is for.
  void Send(MailMessage message);
  // Blocks until the queue is empty (tests, shutdown).
  void Flush();

 private:
  void Run();
  bool WriteOutbox(const std::string& eml);
  bool SendSmtp(const MailMessage& m, const std::string& eml);
  std::string Format(const MailMessage& m) const;

  std::string outboxDir_;
  std::string from_;
  SmtpSettings smtp_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idleCv_;
  std::deque<MailMessage> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace sdserver
