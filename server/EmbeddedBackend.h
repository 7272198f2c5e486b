// EmbeddedBackend: how the game chooses its backend from the --backend option, and the embedded
// default (the service started in-process on a free loopback port, its database and outbox in
// the user data folder), so that login and leaderboard work out of the box.
// Depends on: BackendServer. Knows nothing of the game client: the caller copies baseUrl/offline
// into its client configuration.
#pragma once

#include <memory>
#include <string>

#include "server/BackendServer.h"

namespace sdserver {

struct GameBackendChoice {
  enum class Mode { Embedded, Remote, Offline };
  Mode mode = Mode::Offline;
  std::string baseUrl;  // where the client should send requests; empty when offline
  bool offline = true;  // the client should fail every call with a clear error
  std::unique_ptr<BackendServer> server;  // the embedded service; keep alive while the game runs
  std::string message;  // one line for the log: what was chosen, or why the embedded start failed
};

// Starts the embedded service: database <dataDir>/backend.db, outbox <dataDir>/outbox,
// loopback, free port. On failure the result is offline with the reason in message.
GameBackendChoice StartEmbeddedBackend(const std::string& dataDir,
                                       const std::string& titleId = "SKYDASHER");

// option: "" or "embedded" (the embedded default), "off" (offline), or an http(s):// address
// (another server). Anything else is reported in message and treated as offline.
GameBackendChoice ChooseGameBackend(const std::string& option, const std::string& dataDir,
                                    const std::string& titleId = "SKYDASHER");

}  // namespace sdserver
