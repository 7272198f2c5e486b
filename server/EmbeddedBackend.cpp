// EmbeddedBackend: see EmbeddedBackend.h.
#include "server/EmbeddedBackend.h"

#include <filesystem>

namespace sdserver {

// Turns the backend option into a GameBackendChoice. A new choice starts out offline, and only a
// started server or an http(s) address switches it online. ChooseGameBackend tests the option in
// turn and leaves the embedded case to StartEmbeddedBackend; a failed start or an unknown option
// comes back as an offline choice with its reason in message.
GameBackendChoice StartEmbeddedBackend(const std::string& dataDir, const std::string& titleId) {
  namespace fs = std::filesystem;
  GameBackendChoice choice;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  BackendServerConfig cfg;
  cfg.port = 0;
  cfg.bindAddress = "127.0.0.1";
  cfg.dbPath = (fs::path(dataDir) / "backend.db").string();
  cfg.outboxDir = (fs::path(dataDir) / "outbox").string();
  cfg.titleId = titleId;
  cfg.threads = 2;  // one local player
  cfg.maxConcurrentHashes = 2;
  auto server = std::make_unique<BackendServer>(cfg);
  std::string error;
  if (server->Start(&error) < 0) {
    choice.message = "BACKEND: the embedded service did not start (" + error + "); running offline";
    return choice;
  }
  choice.mode = GameBackendChoice::Mode::Embedded;
  choice.offline = false;
  // Asked only after Start, because with port 0 the port is not known before.
  choice.baseUrl = server->BaseUrl();
  choice.message = "BACKEND: embedded service at " + choice.baseUrl + " (database " + cfg.dbPath +
                   ", recovery e-mails in " + cfg.outboxDir + ")";
  choice.server = std::move(server);
  return choice;
}

GameBackendChoice ChooseGameBackend(const std::string& option, const std::string& dataDir,
                                    const std::string& titleId) {
  if (option.empty() || option == "embedded") return StartEmbeddedBackend(dataDir, titleId);
  GameBackendChoice choice;
  if (option == "off") {
    choice.message = "BACKEND: offline (--backend off); online features are unavailable";
    return choice;
  }
  // rfind with position 0 is a case-sensitive prefix test, so an upper-case scheme falls through
  // to the last message.
  if (option.rfind("http://", 0) == 0 || option.rfind("https://", 0) == 0) {
    choice.mode = GameBackendChoice::Mode::Remote;
    choice.offline = false;
    // Trailing slashes are dropped, however many; the bound of 8, the length of the https prefix,
    // keeps a bare scheme whole.
    choice.baseUrl = option;
    while (choice.baseUrl.size() > 8 && choice.baseUrl.back() == '/') choice.baseUrl.pop_back();
    choice.message = "BACKEND: using the service at " + choice.baseUrl;
    return choice;
  }
  choice.message = "BACKEND: '--backend " + option +
                   "' is not an http(s):// address, 'embedded' or 'off'; running offline";
  return choice;
}

}  // namespace sdserver
