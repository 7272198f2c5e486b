// The runner's hourly token allowance.
#include "online/TokenCollectionTracker.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace online {

namespace {

// Limits tokens per time window using persisted values: the tokens left, the seconds left and the
// time of the last save. Start fills them on a first run, subtracts the time spent away and then
// launches the countdown, which refills the allowance when the window runs out. Taking and giving
// back tokens changes only the token count, never the window's time.
constexpr int kCountdownStepSeconds = 5;

std::string NowText() {
  return sd::Clock::Current().Now().ToText();
}

}  // namespace

void TokenCollectionTracker::Describe(sd::TypeInfo<TokenCollectionTracker>& t) {
  t.Method("ResetTimer", &TokenCollectionTracker::ResetTimer)
      .Method("ReduceTimeWhileBeingExit", &TokenCollectionTracker::ReduceTimeWhileBeingExit);
}

void TokenCollectionTracker::Start() {
  InitialiseOnFirstRun();
  ReduceTimeWhileBeingExit();
  StartRoutine(Countdown());
}

void TokenCollectionTracker::InitialiseOnFirstRun() {
  sd::Settings& store = sd::Settings::Current();
  // This one key stands for all three values: if it exists, none of them is written.
  if (store.HasKey(REM_THIS_HOUR_KEY)) return;
  store.SetInt(REM_THIS_HOUR_KEY, MAX_TOKEN_HOUR_KEY);
  store.SetInt(TIME_REM_KEY, MAX_TIME_SEC_KEY);
  store.SetString(LAST_SAVED_TIME_KEY, NowText());
}

int TokenCollectionTracker::GetValidTokenNumber(int tokens) {
  sd::Settings& store = sd::Settings::Current();
  const int remaining = store.GetInt(REM_THIS_HOUR_KEY, 0);
  // Grants the smaller of the two numbers: with 100 left, a request for 250 returns 100 and stores
  // 0.
  const int valid = remaining < tokens ? remaining : tokens;
  store.SetInt(REM_THIS_HOUR_KEY, remaining - valid);
  sd::Log::Info("This Time (return): " + std::to_string(valid) +
                " | Remaining: " + std::to_string(remaining - valid));
  return valid;
}

void TokenCollectionTracker::GiveBack(int tokens) {
  if (tokens <= 0) return;
  sd::Settings& store = sd::Settings::Current();
  // The cap matters when the window was refilled in between: 790 left plus 50 given back is stored
  // as 800, not 840.
  const int remaining =
      std::min(store.GetInt(REM_THIS_HOUR_KEY, 0) + tokens, int{MAX_TOKEN_HOUR_KEY});
  store.SetInt(REM_THIS_HOUR_KEY, remaining);
  sd::Log::Info("Given back: " + std::to_string(tokens) +
                " | Remaining: " + std::to_string(remaining));
}

void TokenCollectionTracker::ReduceTimeWhileBeingExit() {
  sd::Settings& store = sd::Settings::Current();
  // An unreadable saved time counts as now (with a warning from the clock), so a damaged value
  // cannot stop the countdown, and with it the refill, for good.
  const sd::DateTime saved = sd::ParseDateTimeOrNow(store.GetString(LAST_SAVED_TIME_KEY));
  const double away = sd::SecondsBetween(saved, sd::Clock::Current().Now());
  // Whole seconds only: 1250.9 seconds away turn 3600 left into 2350. A longer absence than the
  // time left gives 0, and the first countdown step then refills the allowance.
  const int awaySeconds = static_cast<int>(std::trunc(away));
  // A clock set back gives a negative difference: the window grows by it, with no upper bound.
  store.SetInt(TIME_REM_KEY, std::max(store.GetInt(TIME_REM_KEY, 0) - awaySeconds, 0));
}

void TokenCollectionTracker::ResetTimer() {
  sd::Log::Info("Timer Reset");
  sd::Settings& store = sd::Settings::Current();
  store.SetInt(TIME_REM_KEY, MAX_TIME_SEC_KEY);
  store.SetInt(REM_THIS_HOUR_KEY, MAX_TOKEN_HOUR_KEY);
}

sd::Routine TokenCollectionTracker::Countdown() {
  for (;;) {
    co_await sd::Seconds{static_cast<float>(kCountdownStepSeconds)};
    sd::Settings& store = sd::Settings::Current();
    const int left = store.GetInt(TIME_REM_KEY, 0) - kCountdownStepSeconds;
    store.SetInt(TIME_REM_KEY, left);
    // Saved on every step, so the next Start measures the absence from the last step taken.
    store.SetString(LAST_SAVED_TIME_KEY, NowText());
    // Must follow the store of the reduced time, which ResetTimer replaces with a full window.
    if (left <= 0) ResetTimer();
  }
}

}  // namespace online
