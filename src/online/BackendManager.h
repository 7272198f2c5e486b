// The game's one door to the game-backend service: login, registration and recovery e-mail for
// the title menu's account screens, the logged-in query, submission of the statistic
// "SkyDasher_Coin" and reads of its leaderboard and of the player's own value. One long-lived
// instance survives scene changes; a later one (the title scene loaded again) removes itself.
// It keeps no reference to the title menu: each answer looks the menu up again and, when no menu
// is loaded, skips the screen updates with a warning.
// Depends on: platform core/ui/backend, online/MenuManager (Old::MenuManager).
#pragma once

#include <functional>
#include <string>

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace Old {
class MenuManager;
}

namespace online {

class BackendManager : public sd::Behaviour {
 public:
  static inline BackendManager* Instance = nullptr;

  static constexpr const char* STATISTIC_NAME = "SkyDasher_Coin";
  static constexpr int MIN_PASSWORD_LENGTH = 6;  // UTF-16 code units of the typed text
  static constexpr int LEADERBOARD_START = 0;
  static constexpr int LEADERBOARD_SIZE = 100;

  using LeaderboardCallback = std::function<void(const sd::GetLeaderboardResult&)>;
  using StatisticsCallback = std::function<void(const sd::GetPlayerStatisticsResult&)>;
  using FailureCallback = std::function<void(const sd::BackendError&)>;

  // Title menu buttons.
  void LoginButton();
  void RegisterButton();
  void ResetPasswordButton();

  bool IsLoggedIn() const;
  // The display name of the account logged in during this process ("" before a login).
  const std::string& playerName() const { return playerName_; }
  const std::string& playerId() const { return playerId_; }
  // Submits coinValue as the statistic: a run's reward, or with levelNumber > 0 that level's
  // reward. When the service cuts it to its own allowance, the device's allowance is lowered to
  // what the service says is left, so the two agree. onFailure (optional) hears of a submission
  // the service did not take.
  void SendLeaderboard(int coinValue, int levelNumber = 0, FailureCallback onFailure = {});
  void GetLeaderboard(LeaderboardCallback callback);
  void GetStat(StatisticsCallback callback);
  // Reads the leaderboard and writes it to the debug log.
  void GetLeaderboard();

  // Answers of the service.
  void OnLoginSuccess(const sd::LoginResult& result);
  void OnLoginError(const sd::BackendError& error);
  void OnRegisterSuccess(const sd::RegisterUserResult& result);
  void SignUpError(const sd::BackendError& error);
  void OnPasswordReset(const sd::SendAccountRecoveryEmailResult& result);
  void ResetError(const sd::BackendError& error);
  void OnLeaderboardUpdateSuccess(const sd::UpdatePlayerStatisticsResult& result,
                                  int levelNumber = 0);
  void OnLeaderboardGet(const sd::GetLeaderboardResult& result);
  void LearderboardError(const sd::BackendError& error);

  static void Describe(sd::TypeInfo<BackendManager>& t);

  void Awake() override;
  void OnDestroy() override;

 private:
  static sd::BackendClient* Client();
  static Old::MenuManager* FindMenu();
  bool RegisterInputsValid(Old::MenuManager& menu);
  sd::GetLeaderboardRequest LeaderboardRequest() const;

  std::string playerName_;
  std::string playerId_;
};

}  // namespace online
