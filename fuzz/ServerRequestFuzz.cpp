// Fuzz harness for the backend service's request handling: the input is the bytes a client
// sends on one connection (one request or a pipelined batch, head and body). They go through the
// service's own request reader under its limits and then to the running service, whose answers
// must be well formed and never an internal failure. "@SESSION@" in the input stands for a valid
// session token, so the operations behind a login are reached too.
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzInput.h"
#include "server/BackendServer.h"
#include "server/HttpRequestReader.h"

namespace {

namespace http = boost::beast::http;

constexpr int kMaxRequestsPerInput = 8;

struct Service {
  sdserver::BackendServer* server = nullptr;
  std::string token;
};

std::string RegisterOnce(sdserver::BackendServer& server) {
  sdserver::HttpRequest req;
  req.method = "POST";
  req.path = "/api/v1/players";
  req.remoteAddress = "127.0.0.1";
  req.body = R"({"Email": "fuzz@example.test", "Password": "fuzz-pass", "DisplayName": "Fuzz",
                 "TitleId": "SKYDASHER"})";
  std::promise<sdserver::HttpResponse> answer;
  server.Handle(std::move(req), [&](sdserver::HttpResponse&& r) { answer.set_value(r); });
  const auto body = nlohmann::json::parse(answer.get_future().get().body, nullptr, false);
  return body.is_object() ? body.value("SessionToken", "") : "";
}

Service& TheService() {
  static Service service = [] {
    const std::filesystem::path dir = sdfuzz::FreshFolder();
    sdserver::BackendServerConfig cfg;
    cfg.dbPath = (dir / "fuzz.db").string();
    cfg.outboxDir = (dir / "outbox").string();
    cfg.passwordHash.opsLimit = 1;  // libsodium's floor: the fuzzer wants many runs a second
    cfg.passwordHash.memLimitBytes = 8192;
    cfg.threads = 1;
    // No limit on logins and registrations, so the fuzzer never locks itself out of them.
    cfg.rateLimits.loginPerAddress = {0, 60};
    cfg.rateLimits.loginFailuresPerPair = {0, 60};
    cfg.rateLimits.loginFailuresPerAccount = {0, 60};
    cfg.rateLimits.registerPerAddress = {0, 60};
    cfg.rateLimits.registerPerAccount = {0, 60};
    Service s;
    s.server = new sdserver::BackendServer(cfg);  // lives as long as the fuzzing process
    std::string error;
    if (s.server->Start(&error) < 0) {
      std::fprintf(stderr, "fuzz: the service did not start: %s\n", error.c_str());
      std::abort();
    }
    s.token = RegisterOnce(*s.server);
    return s;
  }();
  return service;
}

// An answer the service may give: a real status, never an internal failure, and a JSON body
// that is an object (with ErrorMessage when it reports an error).
void CheckAnswer(const sdserver::HttpResponse& r) {
  if (r.status < 100 || r.status > 599 || r.status == 500) {
    std::fprintf(stderr, "fuzz: status %d: %s\n", r.status, r.body.c_str());
    std::abort();
  }
  if (r.Header("Content-Type") != "application/json") return;
  const auto body = nlohmann::json::parse(r.body, nullptr, false);
  if (!body.is_object() || (r.status >= 400 && !body.contains("ErrorMessage"))) {
    std::fprintf(stderr, "fuzz: malformed answer %d: %s\n", r.status, r.body.c_str());
    std::abort();
  }
}

void Answer(sdserver::HttpRequest&& request) {
  std::promise<sdserver::HttpResponse> answer;
  TheService().server->Handle(std::move(request),
                              [&](sdserver::HttpResponse&& r) { answer.set_value(r); });
  CheckAnswer(answer.get_future().get());
}

// Reads one request from input at *pos as the connection would. Returns false when the
// connection would end there (refused, broken or incomplete).
bool ReadOne(const std::string& input, std::size_t* pos) {
  const sdserver::HttpLimits limits;
  sdserver::HttpRequestReader reader(limits);
  auto& parser = reader.Begin();
  parser.eager(true);
  bool headChecked = false;
  boost::beast::error_code ec;
  while (!parser.is_done()) {
    const std::size_t used =
        parser.put(boost::asio::buffer(input.data() + *pos, input.size() - *pos), ec);
    *pos += used;
    // All the input was given: what the parser still wants will never come.
    if (ec == http::error::need_more || (!ec && used == 0)) {
      ec = {};
      parser.put_eof(ec);
      if (!ec && !parser.is_done()) return false;
    }
    if (ec) {
      const int status = sdserver::HttpRequestReader::RefusalFor(ec);
      if (status) CheckAnswer(sdserver::ErrorAnswer(status));
      return false;
    }
    if (parser.is_header_done() && !headChecked) {
      headChecked = true;
      if (const int status = reader.CheckHead()) {
        CheckAnswer(sdserver::ErrorAnswer(status));
        return false;
      }
    }
  }
  sdserver::HttpRequest request = reader.Take("127.0.0.1");
  const bool keepAlive = request.keepAlive;
  Answer(std::move(request));
  return keepAlive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  const std::string& token = TheService().token;
  for (auto at = input.find("@SESSION@"); at != std::string::npos; at = input.find("@SESSION@"))
    input.replace(at, 9, token);
  std::size_t pos = 0;
  for (int i = 0; i < kMaxRequestsPerInput && pos < input.size(); ++i) {
    if (!ReadOne(input, &pos)) break;
  }
  return 0;
}
