/*
 * Tests SystemWallClock: clockOffsetSeconds parses a whole-second offset, a clock built while
 * kClockOffsetVariable holds one shifts now() by it, calendarNow adds the local zone offset, and
 * zoneOffsetAt gives the offset in force at a given moment. The variable is set before each clock
 * is constructed and unset again after each test by the fixture.
 */
#include "platform/system_wall_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <QDateTime>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace hifz {
namespace {

// An optional sign followed by digits is accepted, up to ten digits as the 9999999999 and
// 99999999999 pair shows. Empty text, a bare sign, fractions, units, a leading space and a doubled
// sign all give nullopt.
TEST(ClockOffset, ReadsWholeSecondsEitherWayAndNothingElse) {
  const struct {
    std::string_view text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"0", 0},
      {"86400", 86400},
      {"+60", 60},
      {"-172800", -172800},
      {"9999999999", 9'999'999'999},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      {"3d", std::nullopt},
      {" 5", std::nullopt},
      {"99999999999", std::nullopt},
      {"--5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.seconds, clockOffsetSeconds(c.text)) << c.text;
}

class MovedClock : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv(kClockOffsetVariable); }
};

TEST_F(MovedClock, MovesTheTimeOfDayAndTheCalendarAlike) {
  // 3 × 86 400 000 ms = 259 200 000 ms, matching the 259200 seconds set below.
  constexpr std::int64_t kThreeDays = 3 * 86'400'000;
  setenv(kClockOffsetVariable, "259200", 1);
  const SystemWallClock moved;
  const std::int64_t expected = QDateTime::currentMSecsSinceEpoch() + kThreeDays;
  EXPECT_NEAR(static_cast<double>(expected), static_cast<double>(moved.now()), 1000.0);
  const std::int64_t zone =
      std::int64_t{QDateTime::fromMSecsSinceEpoch(moved.now()).offsetFromUtc()} * 1000;
  EXPECT_NEAR(static_cast<double>(moved.now() + zone), static_cast<double>(moved.calendarNow()),
              1000.0);
}

TEST_F(MovedClock, IgnoresAnOffsetThatIsNoNumber) {
  setenv(kClockOffsetVariable, "three days", 1);
  // A value that is not a number must be reported on stderr by name, and the clock then runs
  // unshifted.
  testing::internal::CaptureStderr();
  const SystemWallClock clock;
  EXPECT_NE(std::string::npos,
            testing::internal::GetCapturedStderr().find("HIFZ_TEST_CLOCK_OFFSET"));
  EXPECT_NEAR(static_cast<double>(QDateTime::currentMSecsSinceEpoch()),
              static_cast<double>(clock.now()), 1000.0);
}

// Daylight saving: each moment has the offset its own date had.
TEST(ZoneOffset, IsTheOffsetOfTheMomentAsked) {
  // getenv's pointer may not survive a later setenv, so the old value is copied before TZ is
  // changed.
  const char* before = std::getenv("TZ");
  const std::optional<std::string> kept =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("TZ", "Europe/Berlin", 1);
  // tzset makes the C library read the new TZ before the clock asks for offsets.
  tzset();
  const SystemWallClock clock;
  constexpr std::int64_t kHour = 3'600'000;
  EXPECT_EQ(1 * kHour, clock.zoneOffsetAt(1'767'225'600'000));  // 2026-01-01
  EXPECT_EQ(2 * kHour, clock.zoneOffsetAt(1'782'864'000'000));  // 2026-07-01
  if (kept)
    setenv("TZ", kept->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace hifz
