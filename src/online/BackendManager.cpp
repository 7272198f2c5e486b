// The game's door to the game-backend service.
#include "online/BackendManager.h"

#include "platform/core/Reflection.h"

#include <string>

#include "online/AccountErrorText.h"
#include "online/DayTokenAllowance.h"
#include "online/MenuManager.h"
#include "online/TokenCollectionTracker.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"

namespace online {

namespace {

// Length as the typed text counts it: UTF-16 code units (a character beyond the basic plane
// counts twice, any other character once).
int Utf16Length(const std::string& utf8) {
  int units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    // Only lead bytes get here; 0xF0 and above opens a four-byte sequence, which is a surrogate
    // pair in UTF-16. An a, an é and an emoji make 1 + 1 + 2 = 4 units.
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// An unset input reads as empty text, so the request builders and the input check need no null
// test of their own.
std::string TextOf(const sd::Ref<sd::TextInput>& input) {
  return input ? input->text : std::string();
}

void SetInteractable(const sd::Ref<sd::Button>& button, bool on) {
  if (button) button->interactable = on;
}

// The device's allowance never promises more than the service's.
void LowerRemaining(const char* key, int serviceRemaining) {
  sd::Settings& store = sd::Settings::Current();
  // A stored 500 with 200 left at the service becomes 200, while a stored 100 stays 100. A missing
  // key reads as 0, so a remainder of 0 or more does not create it; DayTokenAllowance takes the
  // absence of its key as the sign of a first run.
  if (store.GetInt(key, 0) > serviceRemaining) store.SetInt(key, serviceRemaining);
}

}  // namespace

// GetLeaderboard is overloaded, so the cast is needed to pick the form without arguments.
void BackendManager::Describe(sd::TypeInfo<BackendManager>& t) {
  t.Method("LoginButton", &BackendManager::LoginButton)
      .Method("RegisterButton", &BackendManager::RegisterButton)
      .Method("ResetPasswordButton", &BackendManager::ResetPasswordButton)
      .Method("GetLeaderboard",
              static_cast<void (BackendManager::*)()>(&BackendManager::GetLeaderboard));
}

void BackendManager::Awake() {
  if (Instance != nullptr) {
    sd::Destroy(this);
    return;
  }
  Instance = this;
  sd::DontDestroyOnLoad(&gameObject());
}

void BackendManager::OnDestroy() {
  // A duplicate that Awake has destroyed must not clear the pointer to the instance that stays.
  if (Instance == this) Instance = nullptr;
}

// Null means that the error is already logged, so callers just give up without a message of their
// own.
sd::BackendClient* BackendManager::Client() {
  sd::BackendClient* client = sd::BackendClient::Current();
  if (!client) sd::Log::Error("BackendManager: no backend client; the request is not sent");
  return client;
}

Old::MenuManager* BackendManager::FindMenu() {
  Old::MenuManager* menu = sd::FindObjectOfType<Old::MenuManager>();
  if (!menu) sd::Log::Warning("BackendManager: no title menu loaded; screens not updated");
  return menu;
}

// Asks for the client directly instead of through Client(): having none simply means not logged in
// and is not logged as an error.
bool BackendManager::IsLoggedIn() const {
  const sd::BackendClient* client = sd::BackendClient::Current();
  return client && client->IsClientLoggedIn();
}

// ---- Login ---------------------------------------------------------------------------------

void BackendManager::LoginButton() {
  Old::MenuManager* menu = FindMenu();
  sd::BackendClient* client = Client();
  if (!menu || !client) return;
  // Both answer handlers toggle this back on, so it is turned off only after the early return,
  // when a request is sure to follow.
  menu->ToggleLoginScreenButton(false);
  sd::LoginWithEmailAddressRequest request;
  request.Email = TextOf(menu->emailInput);
  request.Password = TextOf(menu->passwordInput);
  // The callbacks hold a checked reference, not a bare this, so an answer that arrives after the
  // manager is destroyed is dropped.
  sd::Ref<BackendManager> self = this;
  client->LoginWithEmailAddress(
      request,
      [self](const sd::LoginResult& r) {
        if (self) self->OnLoginSuccess(r);
      },
      [self](const sd::BackendError& e) {
        if (self) self->OnLoginError(e);
      });
}

void BackendManager::OnLoginSuccess(const sd::LoginResult& result) {
  sd::Log::Info("Successful login");
  // Name and id are stored before the menu is looked up, so the login counts even when the title
  // scene is gone by the time the answer comes.
  playerName_ = result.DisplayName;
  playerId_ = result.PlayerId;
  Old::MenuManager* menu = FindMenu();
  if (!menu) return;
  menu->ToggleLoginScreenButton(true);
  menu->CloseLoginScreen();
  menu->ClearLoginScreenTextBoxes();
}

void BackendManager::OnLoginError(const sd::BackendError& error) {
  Old::MenuManager* menu = FindMenu();
  if (menu)
    menu->ShowFailure(menu->messageText, menu->messageReasonText, "Login failed",
                      AccountErrorText::For(error));
  // Logged with or without a menu, and with the service's own message where the player sees the
  // sentence from AccountErrorText.
  sd::Log::Error("Login Failed. Reason: " + error.ErrorMessage);
  if (menu) menu->ToggleLoginScreenButton(true);
}

// ---- Registration --------------------------------------------------------------------------

void BackendManager::RegisterButton() {
  Old::MenuManager* menu = FindMenu();
  // The inputs are checked before the client is fetched, so a faulty form gets its message even
  // when there is no client.
  if (!menu || !RegisterInputsValid(*menu)) return;
  sd::BackendClient* client = Client();
  if (!client) return;
  // Disabled only after the last early return; on those paths no answer would come to enable the
  // button again.
  SetInteractable(menu->registerScreenRegisterButton, false);
  sd::RegisterUserRequest request;
  request.Email = TextOf(menu->register_emailInput);
  request.Password = TextOf(menu->register_passwordInput);
  request.DisplayName = TextOf(menu->register_nameInput);
  // The form supplies an e-mail address and a display name but no username, so the request must
  // not demand both.
  request.RequireBothUsernameAndEmail = false;
  sd::Ref<BackendManager> self = this;
  client->RegisterUser(
      request,
      [self](const sd::RegisterUserResult& r) {
        if (self) self->OnRegisterSuccess(r);
      },
      [self](const sd::BackendError& e) {
        if (self) self->SignUpError(e);
      });
}

// Shows the first problem found and returns false, in which case nothing is sent. Just the
// password's length and the presence of a name are tested here; the e-mail address is left to the
// service to judge.
bool BackendManager::RegisterInputsValid(Old::MenuManager& menu) {
  // The password check comes first: with both wrong only its message shows.
  if (Utf16Length(TextOf(menu.register_passwordInput)) < MIN_PASSWORD_LENGTH) {
    menu.ShowFailure(menu.register_messageText, menu.register_messageReasonText,
                     "Password must have at least 6 characters.", "");
    return false;
  }
  if (TextOf(menu.register_nameInput).empty()) {
    menu.ShowFailure(menu.register_messageText, menu.register_messageReasonText,
                     "Please enter a valid name.", "");
    return false;
  }
  return true;
}

void BackendManager::OnRegisterSuccess(const sd::RegisterUserResult& result) {
  Old::MenuManager* menu = FindMenu();
  sd::Log::Info("Register success! " + sd::ToText(result));
  playerName_ = result.DisplayName;
  playerId_ = result.PlayerId;
  // The account's name and id are already stored at this point; what follows concerns the screens
  // only.
  if (!menu) return;
  menu->CloseRegisterScreen();
  menu->CloseLoginScreen();
  SetInteractable(menu->registerScreenRegisterButton, true);
  menu->ClearRegisterScreenTextBoxes();
}

void BackendManager::SignUpError(const sd::BackendError& error) {
  Old::MenuManager* menu = FindMenu();
  if (menu)
    menu->ShowFailure(menu->register_messageText, menu->register_messageReasonText,
                      "Sign up failed.", AccountErrorText::For(error));
  sd::Log::Error("Error: " + error.GenerateErrorReport());
  // Undoes the disabling in RegisterButton, so the player can correct the form and try again.
  if (menu) SetInteractable(menu->registerScreenRegisterButton, true);
}

// ---- Account recovery ----------------------------------------------------------------------

void BackendManager::ResetPasswordButton() {
  Old::MenuManager* menu = FindMenu();
  sd::BackendClient* client = Client();
  if (!menu || !client) return;
  sd::SendAccountRecoveryEmailRequest request;
  // Recovery reads the same e-mail input as the login does, and its messages go to the same text
  // fields.
  request.Email = TextOf(menu->emailInput);
  request.TitleId = client->config().titleId;
  sd::Ref<BackendManager> self = this;
  client->SendAccountRecoveryEmail(
      request,
      [self](const sd::SendAccountRecoveryEmailResult& r) {
        if (self) self->OnPasswordReset(r);
      },
      [self](const sd::BackendError& e) {
        if (self) self->ResetError(e);
      });
}

void BackendManager::OnPasswordReset(const sd::SendAccountRecoveryEmailResult&) {
  sd::Log::Info("Reset request sent");
  if (Old::MenuManager* menu = FindMenu())
    menu->ShowSuccess(menu->messageText, menu->messageReasonText, "Password reset email sent");
}

void BackendManager::ResetError(const sd::BackendError& error) {
  if (Old::MenuManager* menu = FindMenu())
    menu->ShowFailure(menu->messageText, menu->messageReasonText, "Reset request failed.",
                      AccountErrorText::For(error));
  sd::Log::Error("Reset request failed. Reason: " + error.ErrorMessage);
}

// ---- Statistic and leaderboard -------------------------------------------------------------

void BackendManager::SendLeaderboard(int coinValue, int levelNumber, FailureCallback onFailure) {
  // Being logged out is an ordinary case and is logged as information. This path returns without
  // calling onFailure, which hears only of errors the client reports for a request that was sent.
  if (!IsLoggedIn()) {
    sd::Log::Info("Leaderboard not sent due to Client not logged int");
    return;
  }
  sd::UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({.StatisticName = STATISTIC_NAME, .Value = coinValue});
  // With the default 0 the Level field is left as it is, and the submission stands for a run's
  // reward.
  if (levelNumber > 0) request.Statistics.back().Level = levelNumber;
  sd::Ref<BackendManager> self = this;
  // No null test is needed here, since IsLoggedIn returns true only when a client exists.
  Client()->UpdatePlayerStatistics(
      request,
      [self, levelNumber](const sd::UpdatePlayerStatisticsResult& r) {
        if (self) self->OnLeaderboardUpdateSuccess(r, levelNumber);
      },
      [self, onFailure = std::move(onFailure)](const sd::BackendError& e) {
        if (self) self->LearderboardError(e);
        // The caller's callback does not depend on self, so it runs even when the manager is gone
        // by then; only the logging is skipped.
        if (onFailure) onFailure(e);
      });
}

void BackendManager::OnLeaderboardUpdateSuccess(const sd::UpdatePlayerStatisticsResult& result,
                                                int levelNumber) {
  sd::Log::Info("Leaderboard update suscess");
  for (const sd::StatisticTaken& t : result.Statistics) {
    // Goes on only for this statistic, when it was cut and the service says what is left. With 80
    // submitted, 50 taken and 0 remaining the allowance is lowered to 0; with 80 of 80 taken
    // nothing changes.
    if (t.StatisticName != STATISTIC_NAME || t.Taken >= t.Submitted || !t.Remaining) continue;
    sd::Log::Info("The service took " + std::to_string(t.Taken) + " of " +
                  std::to_string(t.Submitted) + " tokens; its allowance has " +
                  std::to_string(*t.Remaining) + " left");
    // levelNumber was captured at submission, so the answer lowers the allowance that belongs to
    // that kind of reward: the day's for a level, the hour's for a run.
    LowerRemaining(levelNumber > 0 ? DayTokenAllowance::REM_THIS_DAY_KEY
                                   : TokenCollectionTracker::REM_THIS_HOUR_KEY,
                   *t.Remaining);
  }
}

void BackendManager::LearderboardError(const sd::BackendError& error) {
  sd::Log::Error("Error. Reason: " + error.GenerateErrorReport());
}

// Covers positions 0 to 99 of the coin statistic.
sd::GetLeaderboardRequest BackendManager::LeaderboardRequest() const {
  sd::GetLeaderboardRequest request;
  request.StatisticName = STATISTIC_NAME;
  request.StartPosition = LEADERBOARD_START;
  request.MaxResultsCount = LEADERBOARD_SIZE;
  return request;
}

// The callback hears of a successful answer only; an error is logged and goes no further. It is
// called without testing whether the manager still exists, so a caller whose callback uses an
// object has to guard that object's lifetime itself.
void BackendManager::GetLeaderboard(LeaderboardCallback callback) {
  sd::BackendClient* client = Client();
  if (!client) return;
  sd::Ref<BackendManager> self = this;
  client->GetLeaderboard(
      LeaderboardRequest(),
      [callback](const sd::GetLeaderboardResult& r) {
        if (callback) callback(r);
      },
      [self](const sd::BackendError& e) {
        if (self) self->LearderboardError(e);
      });
}

void BackendManager::GetLeaderboard() {
  sd::Ref<BackendManager> self = this;
  // The overload above does not guard its callback, so this one tests self before using it.
  GetLeaderboard([self](const sd::GetLeaderboardResult& r) {
    if (self) self->OnLeaderboardGet(r);
  });
}

void BackendManager::OnLeaderboardGet(const sd::GetLeaderboardResult& result) {
  sd::Log::Info("Leaderboard update suscess");
  // Position is written as received, whereas the leaderboard screen adds one to it.
  for (const sd::PlayerLeaderboardEntry& entry : result.Leaderboard)
    sd::Log::Info(entry.PlayerId + " | " + std::to_string(entry.Position) + " | " +
                  std::to_string(entry.StatValue));
}

// Follows the callback form of GetLeaderboard: errors are only logged, and the callback must guard
// what it captures. An answer may hold no statistics at all, which the receiver has to test for.
void BackendManager::GetStat(StatisticsCallback callback) {
  sd::BackendClient* client = Client();
  if (!client) return;
  sd::GetPlayerStatisticsRequest request;
  request.StatisticNames = {STATISTIC_NAME};
  sd::Ref<BackendManager> self = this;
  client->GetPlayerStatistics(
      request,
      [callback](const sd::GetPlayerStatisticsResult& r) {
        if (callback) callback(r);
      },
      [self](const sd::BackendError& e) {
        if (self) self->LearderboardError(e);
      });
}

}  // namespace online
