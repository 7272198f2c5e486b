// Date-time text form, parsing, differences, and the real/fake clocks.
#include "platform/clock/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"

namespace sd {
namespace {

// Converts between calendar fields and time_t in the local time zone, and builds parsing,
// arithmetic and the current clock on that. Differences and additions go through time_t, so they
// count elapsed seconds even across a daylight-saving change. Parsing checks the layout, then the
// digits, then the ranges, each step relying on the one before. The current clock is a replaceable
// pointer that falls back to the real clock.
std::tm ToTm(const DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;  // let the C library decide whether daylight saving applies
  return tm;
}

std::time_t ToTimeT(const DateTime& t) {
  // mktime normalises the structure it is given, so it works on a local copy.
  std::tm tm = ToTm(t);
  return std::mktime(&tm);
}

DateTime FromTimeT(std::time_t seconds) {
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; ParseDateTime checks it before calling.
int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` decimal digits at text[at..]; false if any is not a digit.
bool ReadDigits(std::string_view text, size_t at, int count, int* out) {
  // There is no bounds check here: the caller has to make sure the text is long enough. Signs and
  // spaces are rejected, and the output is written only on success.
  int v = 0;
  for (int i = 0; i < count; ++i) {
    char c = text[at + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

DateTimeParse Fail(std::string_view text, const char* why) {
  DateTimeParse r;
  r.error = "not a date-time (" + std::string(why) + "): \"" + std::string(text) +
            "\"; expected YYYY-MM-DD HH:MM:SS";
  return r;
}

RealClock& TheRealClock() {
  static RealClock clock;
  return clock;
}

// Returns a reference to the pointer itself so that SetCurrent can assign through it; null stands
// for the real clock.
Clock*& CurrentSlot() {
  static Clock* current = nullptr;
  return current;
}

}  // namespace

std::string DateTime::ToText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

// Overflow carries into the larger fields: 23:59:59 on 31 January plus 1 second is 00:00:00 on 1
// February.
DateTime DateTime::AddSeconds(int64_t seconds) const {
  return FromTimeT(ToTimeT(*this) + static_cast<std::time_t>(seconds));
}

DateTimeParse ParseDateTime(std::string_view text) {
  // Fixed layout: 0123-56-89 12:45:78, 19 characters.
  if (text.size() != 19) return Fail(text, "wrong length");
  // These fixed positions exist only because the length was checked first.
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return Fail(text, "wrong separators");
  DateTime t;
  if (!ReadDigits(text, 0, 4, &t.year) || !ReadDigits(text, 5, 2, &t.month) ||
      !ReadDigits(text, 8, 2, &t.day) || !ReadDigits(text, 11, 2, &t.hour) ||
      !ReadDigits(text, 14, 2, &t.minute) || !ReadDigits(text, 17, 2, &t.second))
    return Fail(text, "a field is not a number");
  if (t.month < 1 || t.month > 12) return Fail(text, "month out of range");
  if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return Fail(text, "day out of range");
  // Only upper bounds are needed, because ReadDigits cannot produce a negative number. A leap
  // second of 60 is rejected.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return Fail(text, "time out of range");
  DateTimeParse r;
  r.value = t;
  return r;
}

DateTime ParseDateTimeOrNow(std::string_view text) {
  DateTimeParse parsed = ParseDateTime(text);
  if (parsed) return *parsed.value;
  Log::Warning("CLOCK: " + parsed.error + "; using now");
  // Asks the current clock, so a clock set through SetCurrent also decides the fallback.
  return Clock::Current().Now();
}

double SecondsBetween(const DateTime& from, const DateTime& to) {
  return std::difftime(ToTimeT(to), ToTimeT(from));
}

// A day here is exactly 24 hours: noon to noon across a 23-hour local day gives about 0.958.
double DaysBetween(const DateTime& from, const DateTime& to) {
  return SecondsBetween(from, to) / 86400.0;
}

DateTime RealClock::Now() const {
  return FromTimeT(std::time(nullptr));
}

Clock& Clock::Current() {
  Clock* c = CurrentSlot();
  return c ? *c : TheRealClock();
}

// Only the pointer is stored, so the clock must outlive its use here. The result is never null: if
// none was set, it is the real clock, and passing it back restores the earlier behaviour.
Clock* Clock::SetCurrent(Clock* clock) {
  // Read before the slot is overwritten, or the new clock would be returned.
  Clock* previous = &Current();
  CurrentSlot() = clock;
  return previous;
}

}  // namespace sd
