// BackendClient: the engine layer's game-backend client. Six asynchronous calls named after the
// operations of the game-backend service; each takes its request record, a success callback and an
// error callback and returns at once. Requests go out over libcurl's multi interface (libcurl is
// loaded on the first request; when it cannot be, requests fail as network errors); Poll(),
// called once per frame by the frame loop on the main thread, advances them and runs the callbacks.
// Callbacks run only inside Poll(), so game code never sees another thread. The logged-in state
// lives in memory only; nothing of the account is written to the device.
// Depends on: CurlLibrary (private), BackendTypes. Knows nothing of scenes or components.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/core/GameIdentity.h"

namespace sd {

class CurlLibrary;

struct BackendClientConfig {
  std::string baseUrl;        // "http://127.0.0.1:8420"; empty = offline
  std::string titleId;        // sent with login, registration and recovery
  std::string sessionHeader;  // carries the session token on the calls that need a login
  std::string userAgent;
  double timeoutSeconds = 10;  // whole request, connection included
  double connectTimeoutSeconds = 5;
  bool offline = false;  // every call fails with a clear ErrorMessage

  // The title id, session header and user agent of the given game; the rest left as above.
  static BackendClientConfig ForGame(const GameIdentity& identity);
};

// Log levels of the pluggable log callback (match the engine log: info, warning, error).
enum class BackendLogLevel { Info = 0, Warning = 1, Error = 2 };

class BackendClient {
 public:
  template <class T>
  using Success = std::function<void(const T&)>;
  using Failure = std::function<void(const BackendError&)>;
  using LogCallback = std::function<void(int level, std::string line)>;

  // `curl` is the libcurl to use: null for the process-wide one (tests pass one that failed).
  explicit BackendClient(BackendClientConfig config, const CurlLibrary* curl = nullptr);
  ~BackendClient();  // abandons requests in flight; their callbacks never run
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                             Success<LoginResult> onSuccess, Failure onError);
  void RegisterUser(const RegisterUserRequest& request, Success<RegisterUserResult> onSuccess,
                    Failure onError);
  void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                Success<SendAccountRecoveryEmailResult> onSuccess, Failure onError);
  // The three calls below need a login; without one they fail (on the next Poll) with
  // ErrorCode "NotLoggedIn" and send nothing.
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              Success<UpdatePlayerStatisticsResult> onSuccess, Failure onError);
  void GetLeaderboard(const GetLeaderboardRequest& request, Success<GetLeaderboardResult> onSuccess,
                      Failure onError);
  void GetPlayerStatistics(const GetPlayerStatisticsRequest& request,
                           Success<GetPlayerStatisticsResult> onSuccess, Failure onError);

  // True from a successful login or registration until the session ends: its stated lifetime
  // has passed, or the service answered a session call with 401 (the session expired or was
  // ended by a new password). The client is then logged out until the next login.
  bool IsClientLoggedIn() const;
  const std::string& PlayerId() const;  // empty while logged out

  // Advances the requests in flight without blocking and runs the callbacks of those that
  // finished, in completion order. Call once per frame from the main thread.
  void Poll();
  int PendingCount() const;  // requests not yet answered (callbacks still to run)

  void SetLogCallback(LogCallback log);  // default: lines go to stderr
  const BackendClientConfig& config() const { return config_; }

  // The process-wide client that game components call (set by the application at start-up).
  static BackendClient* Current();
  static void SetCurrent(BackendClient* client);

  struct Impl;

 private:
  BackendClientConfig config_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sd
