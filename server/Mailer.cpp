// Mailer: see Mailer.h.
#include "server/Mailer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/curl/CurlLibrary.h"
#include "server/Crypto.h"

namespace sdserver {

// Takes messages from any thread and delivers them one at a time on a worker. Send queues and
// wakes Run, which formats each message and either writes it to the outbox or hands it to libcurl,
// depending on whether an SMTP address is set. mutex_ guards the queue and both flags; cv_ wakes
// the worker and idleCv_ wakes Flush. A failed delivery is logged and not tried again.
Mailer::Mailer(std::string outboxDir, std::string from, SmtpSettings smtp)
    : outboxDir_(std::move(outboxDir)), from_(std::move(from)), smtp_(std::move(smtp)) {
  worker_ = std::thread([this] { Run(); });
}

Mailer::~Mailer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void Mailer::Send(MailMessage message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(message));
  }
  cv_.notify_one();
}

void Mailer::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: busy_ covers the message already taken off it but not yet
  // delivered.
  idleCv_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void Mailer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {
      // Tested only once the queue is empty, so stopping still delivers what was queued.
      if (stopping_) break;
      continue;
    }
    MailMessage m = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Delivery can be slow; releasing the lock lets Send return meanwhile.
    lock.unlock();
    const std::string eml = Format(m);
    const bool ok = smtp_.url.empty() ? WriteOutbox(eml) : SendSmtp(m, eml);
    if (!ok) std::fprintf(stderr, "SERVER: could not deliver an e-mail\n");
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idleCv_.notify_all();
  }
  busy_ = false;
  idleCv_.notify_all();
}

std::string Mailer::Format(const MailMessage& m) const {
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // UTC, to match the fixed +0000 below.
  gmtime_r(&now, &tm);
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  // A sender of "post@host" gives the domain "host"; one without '@' gives "localhost".
  const auto at = from_.find('@');
  const std::string domain = at == std::string::npos ? "localhost" : from_.substr(at + 1);
  std::string eml;
  eml += "From: SkyDasher <" + from_ + ">\r\n";
  eml += "To: <" + m.to + ">\r\n";
  eml += "Subject: " + m.subject + "\r\n";
  eml += "Date: " + std::string(date) + "\r\n";
  eml += "Message-ID: <" + RandomHex(12) + "@" + domain + ">\r\n";
  eml += "MIME-Version: 1.0\r\n";
  eml += "Content-Type: text/plain; charset=utf-8\r\n";
  eml += "Content-Transfer-Encoding: 8bit\r\n";
  eml += "\r\n";
  // Body lines in CRLF form, as SMTP wants them.
  for (char c : m.textBody) {
    if (c == '\n')
      eml += "\r\n";
    else
      eml += c;
  }
  // A body of "Hi" gains a final CRLF; one that ends in a newline already has it, as does an empty
  // body through the blank line after the headers.
  if (eml.size() < 2 || eml.substr(eml.size() - 2) != "\r\n") eml += "\r\n";
  return eml;
}

bool Mailer::WriteOutbox(const std::string& eml) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error is not tested here: if the folder is missing, opening the temporary file fails and
  // returns false.
  fs::create_directories(outboxDir_, ec);
  // The random part keeps messages written within the same second apart.
  const std::string name =
      std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + RandomHex(6) + ".eml";
  // Placed in the outbox itself, so that the rename stays within one file system.
  const fs::path tmp = fs::path(outboxDir_) / ("." + name + ".tmp");
  const fs::path final = fs::path(outboxDir_) / name;
  {
    std::ofstream out(tmp, std::ios::binary);
    if (!out) return false;
    out << eml;
    if (!out) return false;
  }
  // Readers of the outbox never see a half-written message.
  fs::rename(tmp, final, ec);
  return !ec;
}

namespace {
// Tracks how much of the message curl has taken. The text is borrowed and must outlive the
// transfer.
struct UploadState {
  const std::string* data;
  std::size_t offset = 0;
};
// Curl calls this until it returns 0, which ends the upload. A 100-byte message read through a
// 64-byte buffer gives 64, then 36, then 0.
std::size_t ReadUpload(char* buf, std::size_t size, std::size_t n, void* user) {
  auto* st = static_cast<UploadState*>(user);
  const std::size_t left = st->data->size() - st->offset;
  const std::size_t len = std::min(left, size * n);
  std::memcpy(buf, st->data->data() + st->offset, len);
  st->offset += len;
  return len;
}
}  // namespace

bool Mailer::SendSmtp(const MailMessage& m, const std::string& eml) {
  const sd::CurlLibrary& lib = sd::CurlLibrary::Shared();
  if (!lib.Loaded()) {
    std::fprintf(stderr, "SERVER: SMTP failed: %s\n", lib.Error().c_str());
    return false;
  }
  CURL* curl = lib.easyInit();
  if (!curl) return false;
  UploadState st{&eml};
  // Curl keeps only a pointer to this list, so it is freed after the transfer.
  curl_slist* rcpt = lib.slistAppend(nullptr, ("<" + m.to + ">").c_str());
  const std::string from = "<" + from_ + ">";
  lib.easySetopt(curl, CURLOPT_URL, smtp_.url.c_str());
  lib.easySetopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  lib.easySetopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  lib.easySetopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  lib.easySetopt(curl, CURLOPT_READDATA, &st);
  lib.easySetopt(curl, CURLOPT_UPLOAD, 1L);
  // Signals affect the whole process, and this transfer runs on a worker thread.
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Bounds the whole transfer in seconds, so a stalled server cannot hold up the queue for longer
  // per message.
  lib.easySetopt(curl, CURLOPT_TIMEOUT, 30L);
  // The transfer fails if TLS cannot be had, instead of going on in clear text.
  if (smtp_.requireTls) lib.easySetopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!smtp_.username.empty()) {
    lib.easySetopt(curl, CURLOPT_USERNAME, smtp_.username.c_str());
    lib.easySetopt(curl, CURLOPT_PASSWORD, smtp_.password.c_str());
  }
  const CURLcode rc = lib.easyPerform(curl);
  if (rc != CURLE_OK) std::fprintf(stderr, "SERVER: SMTP failed: %s\n", lib.easyStrerror(rc));
  lib.slistFreeAll(rcpt);
  lib.easyCleanup(curl);
  return rc == CURLE_OK;
}

}  // namespace sdserver
