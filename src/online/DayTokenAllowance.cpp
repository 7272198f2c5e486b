// The shared day allowance behind both day managers.
#include "online/DayTokenAllowance.h"

#include <cmath>
#include <sstream>

#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace online {

// Keeps a token budget in the persisted settings, along with the window's start and a list of
// rewarded levels. StartWindow has to run first, as it creates the stored values and renews a
// window that is a day old; token requests then draw on the budget, and completed levels are added
// to the list and looked up there. The object itself holds only the maximum, so its instances
// share everything else.
int DayTokenAllowance::GetValidTokenNumber(int tokens) {
  sd::Settings& store = sd::Settings::Current();
  const int remaining = store.GetInt(REM_THIS_DAY_KEY, 0);
  // With 30 left, a request for 50 is granted 30 and leaves 0; a request for 10 leaves 20.
  const int valid = remaining < tokens ? remaining : tokens;
  store.SetInt(REM_THIS_DAY_KEY, remaining - valid);
  sd::Log::Info("This Time (return): " + std::to_string(valid) +
                " | Remaining: " + std::to_string(remaining - valid));
  return valid;
}

void DayTokenAllowance::MarkLevelAsCompleted(int levelNumber) {
  sd::Settings& store = sd::Settings::Current();
  store.SetString(LEVELS_COMPLETED_KEY,
                  store.GetString(LEVELS_COMPLETED_KEY) + std::to_string(levelNumber) + ",");
}

bool DayTokenAllowance::IsLevelCompleted(int levelNumber) const {
  std::istringstream list(sd::Settings::Current().GetString(LEVELS_COMPLETED_KEY));
  const std::string wanted = std::to_string(levelNumber);
  // Levels 3 and 12 are stored as "3,12,". Comparing whole pieces keeps a search for 1 from
  // matching the 12.
  for (std::string piece; std::getline(list, piece, ',');)
    if (piece == wanted) return true;
  return false;
}

void DayTokenAllowance::ResetInfo() {
  sd::Log::Info("Info Reset Occured");
  sd::Settings& store = sd::Settings::Current();
  store.SetInt(REM_THIS_DAY_KEY, maxTokensPerDay_);
  store.SetString(LAST_SAVED_DAY_KEY, sd::Clock::Current().Now().ToText());
  store.SetString(LEVELS_COMPLETED_KEY, "");
}

// An unreadable window start would stop the window from ever renewing; it is reported and the
// window is taken to begin now.
sd::DateTime DayTokenAllowance::WindowStart() const {
  sd::Settings& store = sd::Settings::Current();
  const std::string saved = store.GetString(LAST_SAVED_DAY_KEY);
  if (sd::DateTimeParse parsed = sd::ParseDateTime(saved)) return *parsed.value;
  const sd::DateTime now = sd::Clock::Current().Now();
  sd::Log::Warning("DayTokenAllowance: \"" + saved + "\" in \"" + LAST_SAVED_DAY_KEY +
                   "\" is not a date-time; the day window begins now");
  // Saved so that later calls measure from this same moment instead of starting over each time.
  store.SetString(LAST_SAVED_DAY_KEY, now.ToText());
  return now;
}

void DayTokenAllowance::StartWindow() {
  sd::Settings& store = sd::Settings::Current();
  if (!store.HasKey(REM_THIS_DAY_KEY)) {
    store.SetInt(REM_THIS_DAY_KEY, maxTokensPerDay_);
    store.SetString(LAST_SAVED_DAY_KEY, sd::Clock::Current().Now().ToText());
    store.SetString(LEVELS_COMPLETED_KEY, "");
  }
  // Only whole days count: 0.99 becomes 0 and keeps the window, while 1.9 becomes 1 and starts a
  // new one.
  const double days = std::trunc(sd::DaysBetween(WindowStart(), sd::Clock::Current().Now()));
  if (days >= 1) ResetInfo();
}

}  // namespace online
