/*
 * Checks two summaries of a learner's history. learnedShares turns kept cards into per-chapter
 * counts of verses whose latest grade was Good or Easy. minutesPerDay sums reading minutes into
 * one slot per day of the practice window, on the learner's clock, with the time zone supplied by
 * a callback.
 */
#include "progress/progress_picture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "progress/calendar_day.h"

namespace hifz {
namespace {

// Midnight of a whole day, so day boundaries fall on exact multiples of kDayMs; kNow is 15:00 on
// that day.
constexpr std::int64_t kToday = 19'792 * kDayMs;
constexpr std::int64_t kNow = kToday + 15 * 3'600'000;
constexpr std::int64_t kHour = 3'600'000;

KeptCard graded(Passage passage, Grade grade, std::int64_t at) {
  Card card;
  card.lastReview = at;
  return {passage, card, at, grade};
}

TEST(ProgressPicture, CountsAVerseLearnedWhenItsLatestGradeWasGoodOrEasy) {
  const std::vector<KeptCard> cards = {
      graded({114, 1, 4}, Grade::Good, kToday - 3 * kDayMs),
      graded({114, 3, 3}, Grade::Again, kToday - kDayMs),  // failed since
      graded({114, 5, 6}, Grade::Hard, kToday),
      graded({78, 1, 10}, Grade::Easy, kToday),
      graded({78, 5, 12}, Grade::Good, kToday - kDayMs),
      graded({1, 1, 9}, Grade::Good, kToday),  // no such passage
  };
  // Passages read as chapter, first and last verse. Chapter 114 keeps verses 1, 2 and 4: verse 3
  // is lost to its later Again, and 5 and 6 were only Hard. Chapter 78 keeps the union 1 to 12 of
  // its two overlapping passages. Chapter 1 is left out.
  EXPECT_EQ((std::vector<ChapterShare>{{78, 12, 40}, {114, 3, 6}}), learnedShares(cards));
}

TEST(ProgressPicture, AddsEachDaysMinutesOnTheLearnersCalendar) {
  constexpr std::int64_t kZone = 3 * kHour;
  const auto at = [](std::int64_t calendar, std::int64_t minutes) {
    // The start is stored as calendar minus kZone, so adding the 3-hour zone back lands on the
    // intended local time.
    return Reading{{114, 1, 1}, ReadingWay::OneVerse, 1, 0, calendar - kZone, minutes * 60'000};
  };
  const std::vector<Reading> readings = {
      at(kToday + kHour, 5),
      at(kToday + 2 * kHour, 7),
      at(kToday - kHour, 10),  // 23:00 yesterday, on the learner's clock
      at(kToday - 29 * kDayMs, 3),
      at(kToday - 30 * kDayMs, 99),  // too long ago
      at(kNow + kHour, 50),          // after now: a clock moved back
      at(kToday - 2 * kDayMs, -4),   // a clock moved back during the reading
      {{114, 1, 1}, ReadingWay::OneVerse, 1, 0, std::numeric_limits<std::int64_t>::max(), 1},
      {{114, 1, 1}, ReadingWay::OneVerse, 1, 0, std::numeric_limits<std::int64_t>::min(), 1},
  };
  const std::vector<double> minutes =
      minutesPerDay(readings, kNow, [](std::int64_t) { return kZone; });
  ASSERT_EQ(static_cast<std::size_t>(kPracticeDays), minutes.size());
  std::vector<double> expected(kPracticeDays, 0.0);
  // Slot 29 is today (5 + 7 minutes), slot 28 holds yesterday's 23:00 reading, and slot 0 is 29
  // days back. The reading 30 days back, the one after now, the negative length and the two
  // extreme start times add nothing.
  expected[29] = 12;
  expected[28] = 10;
  expected[0] = 3;
  EXPECT_EQ(expected, minutes);
}

}  // namespace
}  // namespace hifz
