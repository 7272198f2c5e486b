// Error codes to sentences for the player.
#include "online/AccountErrorText.h"

namespace online {

namespace {
// Turns a backend error into one sentence for the player by testing its code from top to bottom,
// with ForField refining an InvalidField error by the field it names. A code or field that matches
// nothing gets a general sentence, so the result is never empty.
std::string ForField(const std::string& field) {
  if (field == "Email") return "That e-mail address is not valid.";
  if (field == "Password") return "The password is too short: use 6 characters or more.";
  if (field == "DisplayName") return "That name cannot be used.";
  return "The server refused the request.";
}
}  // namespace

std::string AccountErrorText::For(const sd::BackendError& error) {
  const std::string& code = error.ErrorCode;
  if (code == "EmailAddressTaken") return "That e-mail address already has an account.";
  if (code == "InvalidField") return ForField(error.Field);
  if (code == "InvalidCredentials") return "The e-mail address or the password is wrong.";
  if (code == "TooManyRequests")
    return error.RetryAfterSeconds > 0 ? "Too many attempts: try again in " +
                                             std::to_string(error.RetryAfterSeconds) + " s."
                                       : "Too many attempts: try again later.";
  // An HttpCode of 0 counts as an unreachable server even under an unlisted code; BadResponse is
  // excepted and gets the last sentence.
  if (code == "Offline" || code == "Timeout" || code == "ConnectionFailed" ||
      code == "NetworkError" || (error.HttpCode == 0 && code != "BadResponse"))
    return "The server cannot be reached: check the connection and try again.";
  return "The server could not do it right now: try again later.";
}

}  // namespace online
