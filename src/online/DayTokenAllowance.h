// The shared day allowance behind both day managers: a number of tokens per 24-hour window and
// the list of levels already rewarded in it, kept in the persisted settings. There is one day
// window on the device; the manager that starts a window writes its own maximum.
#pragma once

#include <string>

#include "platform/clock/Clock.h"
#include "platform/core/Behaviour.h"

namespace online {

class DayTokenAllowance : public sd::Behaviour {
 public:
  static constexpr const char* REM_THIS_DAY_KEY = "Rem_This_Day";
  static constexpr const char* LAST_SAVED_DAY_KEY = "Last_Saved_Day";
  static constexpr const char* LEVELS_COMPLETED_KEY = "Levels_Completed";

  // The part of `tokens` the day window still permits; that part is used up.
  int GetValidTokenNumber(int tokens);
  // Records the level as rewarded in the current day window (no duplicate test).
  void MarkLevelAsCompleted(int levelNumber);
  // Whether the level was rewarded in the current day window.
  bool IsLevelCompleted(int levelNumber) const;
  // Starts a new day window with this manager's maximum and an empty level list.
  void ResetInfo();

 protected:
  explicit DayTokenAllowance(int maxTokensPerDay) : maxTokensPerDay_(maxTokensPerDay) {}
  // The start step: first-run initialisation, then a new window once a day has passed.
  void StartWindow();

 private:
  sd::DateTime WindowStart() const;

  int maxTokensPerDay_;
};

}  // namespace online
