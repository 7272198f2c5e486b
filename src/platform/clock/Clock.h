// Local date and time to the second, its one text form, and the clock that tells "now".
// Depends on: the C library's local-time conversion only. Tests replace the process-wide clock
// with a FakeClock that they set and advance by hand.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sd {

// A local calendar date and time of day, to the second. Plain value; no time zone is stored:
// it is always the device's local time.
struct DateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  // The one text form, written and read: "YYYY-MM-DD HH:MM:SS", e.g. "2026-12-23 06:30:00".
  std::string ToText() const;

  // This moment plus a number of seconds (negative goes back), as local time.
  DateTime AddSeconds(int64_t seconds) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;  // earlier is less
};

// The outcome of parsing a date-time text: a value, or an error sentence (never a silent zero).
struct DateTimeParse {
  std::optional<DateTime> value;
  std::string error;  // empty when value is set

  explicit operator bool() const { return value.has_value(); }
};

// Reads exactly the form ToText writes. Anything else (other separators, out-of-range fields such
// as month 13 or February 30, trailing text) fails with a sentence that quotes the text.
DateTimeParse ParseDateTime(std::string_view text);

// For saved date-times that must be usable: the parsed value, or, when the text cannot be read,
// the current clock's now with one warning line ("CLOCK: not a date-time ...; using now").
DateTime ParseDateTimeOrNow(std::string_view text);

// Elapsed real seconds from `from` to `to` (negative when `to` is earlier). Both are local times;
// a daylight-saving change between them counts as the hour it really is.
double SecondsBetween(const DateTime& from, const DateTime& to);
// The same in days, as a fraction (86400 seconds a day): 36 hours is 1.5.
double DaysBetween(const DateTime& from, const DateTime& to);

// The source of "now". One process-wide current clock; the real one unless a test sets another.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;

  // The clock game code asks. Never null.
  static Clock& Current();
  // Makes `clock` the current one (nullptr restores the real clock). The caller keeps ownership
  // and must keep it alive while it is current. Returns the previous clock.
  static Clock* SetCurrent(Clock* clock);
};

// The device's local time.
class RealClock final : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that stands still until told: tests set it and advance it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(const DateTime& now) { now_ = now; }
  void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

// Installs a FakeClock as the current clock for the life of this object (tests).
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(DateTime start = {2026, 1, 1, 12, 0, 0})
      : clock_(start), previous_(Clock::SetCurrent(&clock_)) {}
  ~ScopedFakeClock() { Clock::SetCurrent(previous_); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  FakeClock& clock() { return clock_; }
  void Set(const DateTime& now) { clock_.Set(now); }
  void Advance(int64_t seconds) { clock_.Advance(seconds); }

 private:
  FakeClock clock_;
  Clock* previous_;
};

}  // namespace sd
