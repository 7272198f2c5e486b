// Date-time text form, parsing, differences and the fake clock.
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/core/Log.h"

namespace sd {
namespace {

// Checks DateTime in its text form, in arithmetic and as read from the current clock. Text goes
// through ParseDateTime, which returns either a value or an error, or through ParseDateTimeOrNow,
// which falls back to the current time. A ScopedFakeClock replaces Clock::Current() for as long as
// it lives, which makes results that depend on the present exact.
TEST(ClockTest, TextRoundTrip) {
  DateTime t{2026, 12, 23, 6, 30, 5};
  EXPECT_EQ(t.ToText(), "2026-12-23 06:30:05");
  DateTimeParse parsed = ParseDateTime(t.ToText());
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(*parsed.value, t);
}

// A fraction of a second kept in Now() would be lost in the text and break the equality, so the
// clock must deliver whole seconds.
TEST(ClockTest, NowRoundTripsThroughText) {
  DateTime now = RealClock().Now();
  DateTimeParse parsed = ParseDateTime(now.ToText());
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(*parsed.value, now);
}

TEST(ClockTest, ParseFailureIsReportedNotZero) {
  // Covers fields out of range, days the month does not have (2027 is no leap year), a wrong
  // separator, a trailing space, missing seconds and a letter among the digits. The error must
  // quote the rejected text.
  for (const char* bad : {"", "garbage", "2026-13-01 00:00:00", "2026-02-30 10:00:00",
                          "2027-02-29 10:00:00", "2026-12-23T06:30:00", "2026-12-23 24:00:00",
                          "2026-12-23 06:30:00 ", "2026-12-23 06:30", "20x6-12-23 06:30:00"}) {
    DateTimeParse parsed = ParseDateTime(bad);
    EXPECT_FALSE(parsed) << bad;
    EXPECT_FALSE(parsed.value.has_value()) << bad;
    EXPECT_NE(parsed.error.find(bad), std::string::npos) << parsed.error;
  }
  EXPECT_TRUE(ParseDateTime("2028-02-29 23:59:59"));  // a leap day
}

TEST(ClockTest, DaysBetweenTwoTexts) {
  DateTime a = *ParseDateTime("2026-12-22 06:30:00").value;
  DateTime b = *ParseDateTime("2026-12-23 18:30:00").value;
  EXPECT_DOUBLE_EQ(DaysBetween(a, b), 1.5);
  EXPECT_DOUBLE_EQ(DaysBetween(b, a), -1.5);
  // One and a half days are 36 hours; the sign follows the order of the arguments, later minus
  // earlier.
  EXPECT_DOUBLE_EQ(SecondsBetween(a, b), 36 * 3600.0);
  DateTime c = *ParseDateTime("2026-12-23 06:29:00").value;
  EXPECT_LT(DaysBetween(a, c), 1.0);  // 23 h 59 min is not yet a day
  EXPECT_GT(DaysBetween(a, c), 0.999);
}

TEST(ClockTest, AddSecondsCrossesMonthAndYear) {
  DateTime t{2026, 12, 31, 23, 59, 59};
  EXPECT_EQ(t.AddSeconds(1).ToText(), "2027-01-01 00:00:00");
  // 86400 seconds are one day, and a negative count goes back.
  EXPECT_EQ(t.AddSeconds(-86400).ToText(), "2026-12-30 23:59:59");
}

TEST(ClockTest, FakeClockIsSetAndAdvanced) {
  // Taken from the real clock before the fake one exists, to compare with once the scope has
  // ended.
  DateTime before = Clock::Current().Now();
  {
    ScopedFakeClock fake(DateTime{2026, 3, 1, 12, 0, 0});
    EXPECT_EQ(Clock::Current().Now().ToText(), "2026-03-01 12:00:00");
    fake.Advance(7200);
    EXPECT_EQ(Clock::Current().Now().ToText(), "2026-03-01 14:00:00");
    fake.Set(DateTime{2025, 1, 2, 3, 4, 5});
    EXPECT_EQ(Clock::Current().Now().ToText(), "2025-01-02 03:04:05");
  }
  // The real clock is back.
  EXPECT_GE(SecondsBetween(before, Clock::Current().Now()), 0.0);
  // The upper limit leaves room for a slow run.
  EXPECT_LT(SecondsBetween(before, Clock::Current().Now()), 60.0);
}

TEST(ClockTest, UnreadableSavedTimeIsNowWithAWarning) {
  // Pins the present, so the fallback value can be compared exactly.
  ScopedFakeClock fake(DateTime{2026, 6, 1, 8, 0, 0});
  LogCapture log;
  EXPECT_EQ(ParseDateTimeOrNow("12/23/2026 6:30 AM").ToText(), "2026-06-01 08:00:00");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("CLOCK: "), std::string::npos);
  EXPECT_EQ(ParseDateTimeOrNow("2026-12-23 06:30:00").ToText(), "2026-12-23 06:30:00");
  // Still the one line from before: readable text adds no warning.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_LT(DateTime(2026, 1, 1, 0, 0, 0), DateTime(2026, 1, 1, 0, 0, 1));
}

}  // namespace
}  // namespace sd
