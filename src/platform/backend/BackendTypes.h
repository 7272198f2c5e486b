// BackendTypes: the request and result records of the game-backend service, with
// the service's wire field names as member names, and the error record with its full text form.
// Depends on: the standard library only. The JSON mapping lives in BackendTypes.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sd {

// --- Login with e-mail address -------------------------------------------------------------
struct LoginWithEmailAddressRequest {
  std::string Email;
  std::string Password;
  std::string TitleId;  // empty: the client's configured title identifier is sent
};

struct LoginResult {
  std::string PlayerId;      // the player's identifier on the service
  std::string SessionToken;  // kept by the client in memory only; never logged
  std::string DisplayName;
  bool NewlyCreated = false;
  std::int64_t SessionExpiresInSeconds = 0;
};

// --- Register user ---------------------------------------------------------------------------
struct RegisterUserRequest {
  std::string Email;
  std::string Password;
  std::string DisplayName;
  std::optional<bool> RequireBothUsernameAndEmail;  // sent when set (the game sets false)
  std::string TitleId;                              // empty: the configured one
};

struct RegisterUserResult {
  std::string PlayerId;
  std::string SessionToken;
  std::string DisplayName;
  std::int64_t SessionExpiresInSeconds = 0;
};

// --- Send account-recovery e-mail ------------------------------------------------------------
struct SendAccountRecoveryEmailRequest {
  std::string Email;
  std::string TitleId;  // empty: the configured one
};

struct SendAccountRecoveryEmailResult {};

// --- Update player statistics ----------------------------------------------------------------
struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;
  std::optional<std::uint32_t> Version;  // left unset by the game; sent only when set
  // The level whose reward this is (1 or more); unset for any other submission. The service
  // rewards each level once per window of its allowance.
  std::optional<std::int32_t> Level;
};

struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};

// What the service made of one update: the service cuts a reward to its own allowance.
struct StatisticTaken {
  std::string StatisticName;
  std::int32_t Submitted = 0;
  std::int32_t Taken = 0;                 // the part added to the stored value
  std::optional<std::int32_t> Remaining;  // what the allowance leaves; unset without one
};

struct UpdatePlayerStatisticsResult {
  std::vector<StatisticTaken> Statistics;  // in request order; empty from an older service
};

// --- Get leaderboard -------------------------------------------------------------------------
struct GetLeaderboardRequest {
  std::string StatisticName;
  std::int32_t StartPosition = 0;
  std::optional<std::int32_t> MaxResultsCount;  // the service caps it at 100
};

struct PlayerLeaderboardEntry {
  std::int32_t Position = 0;  // 0 for the first place
  std::string PlayerId;
  std::string DisplayName;
  std::int32_t StatValue = 0;
};

struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;  // rank order
};

// --- Get player statistics -------------------------------------------------------------------
struct GetPlayerStatisticsRequest {
  std::vector<std::string> StatisticNames;  // empty: every statistic of the player
};

struct StatisticValue {
  std::string StatisticName;
  std::int32_t Value = 0;
};

struct GetPlayerStatisticsResult {
  std::vector<StatisticValue> Statistics;
};

// --- Errors ----------------------------------------------------------------------------------
struct BackendError {
  std::string ErrorMessage;     // one sentence for the player or the log
  std::string ErrorCode;        // the service's code ("InvalidCredentials"), or the client's
                                // ("Offline", "NotLoggedIn", "Timeout", "ConnectionFailed", ...)
  int HttpCode = 0;             // 0 when no answer arrived
  std::string Field;            // the request field at fault, when the service names one
  int RetryAfterSeconds = 0;    // from Retry-After on 429
  std::string Operation;        // "LoginWithEmailAddress", ...
  std::string Method;           // "POST"
  std::string Url;              // full request address
  std::string TransportDetail;  // libcurl's description when the request did not complete

  // One line with everything above, for logs:
  // "LoginWithEmailAddress failed: The e-mail address or the password is wrong. (HTTP 401,
  //  InvalidCredentials; POST http://127.0.0.1:4242/api/v1/sessions)"
  std::string GenerateErrorReport() const;
};

// Text forms of results for logs (JSON; session tokens are never included).
std::string ToText(const LoginResult& r);
std::string ToText(const RegisterUserResult& r);
std::string ToText(const GetLeaderboardResult& r);
std::string ToText(const GetPlayerStatisticsResult& r);

}  // namespace sd
