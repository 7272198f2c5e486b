// The runner's hourly token allowance: at most 800 tokens are submitted per window of 3600
// seconds. The window counts down in 5-second steps while the run scene is open and loses the
// time spent away from it when the scene starts again. State lives in the persisted settings.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace online {

class TokenCollectionTracker : public sd::Behaviour {
 public:
  static constexpr int MAX_TOKEN_HOUR_KEY = 800;
  static constexpr int MAX_TIME_SEC_KEY = 3600;
  static constexpr const char* REM_THIS_HOUR_KEY = "Rem_This_Hour";
  static constexpr const char* TIME_REM_KEY = "Time_Rem";
  static constexpr const char* LAST_SAVED_TIME_KEY = "Last_Saved_Time";

  // The part of `tokens` the current window still permits; that part is used up.
  int GetValidTokenNumber(int tokens);
  // Gives back tokens that GetValidTokenNumber counted as used but that never reached the
  // leaderboard (the submission failed); the window never holds more than its maximum. Works on
  // the persisted settings alone, so it also serves after the run scene has gone.
  static void GiveBack(int tokens);
  // Starts a new window with a full allowance.
  void ResetTimer();
  // Takes the wall-clock seconds since the last countdown step off the window.
  void ReduceTimeWhileBeingExit();

  static void Describe(sd::TypeInfo<TokenCollectionTracker>& t);

  void Start() override;

 private:
  void InitialiseOnFirstRun();
  sd::Routine Countdown();
};

}  // namespace online
