/*
 * Turns the kept cards and the practice log into the two pictures the Today panel draws.
 * learnedShares lays each graded passage over its chapter's verses, keeps for each verse the
 * review with the latest time, and counts the verses whose latest review ended good or easy.
 * minutesPerDay sorts the readings into kPracticeDays calendar-day buckets by their zone-shifted
 * start.
 */
#include "progress/progress_picture.h"

#include <algorithm>
#include <map>

#include "progress/calendar_day.h"
#include "progress/chapter_lengths.h"

namespace hifz {

std::vector<ChapterShare> learnedShares(std::span<const KeptCard> cards) {
  // Each verse's latest review: when, and whether it left the verse learned.
  struct Latest {
    std::int64_t at = 0;
    bool learned = false;
  };
  // Keyed by chapter, so the shares come out in ascending chapter order. Each vector has one slot
  // per verse, empty until a passage covers that verse.
  std::map<int, std::vector<std::optional<Latest>>> chapters;
  for (const KeptCard& kept : cards) {
    if (!isValid(kept.passage)) continue;
    auto& verses = chapters[kept.passage.chapter];
    verses.resize(static_cast<std::size_t>(versesInChapter(kept.passage.chapter)));
    // A card with no last review is timed by its due time instead.
    const Latest review{kept.card.lastReview.value_or(kept.card.due),
                        kept.lastGrade == Grade::Good || kept.lastGrade == Grade::Easy};
    for (int verse = kept.passage.firstVerse; verse <= kept.passage.lastVerse; ++verse) {
      std::optional<Latest>& latest = verses[static_cast<std::size_t>(verse - 1)];
      // With >=, a tie goes to the card that comes later in `cards`.
      if (!latest || review.at >= latest->at) latest = review;
    }
  }
  std::vector<ChapterShare> shares;
  for (const auto& [chapter, verses] : chapters) {
    const auto learned = std::count_if(
        verses.begin(), verses.end(), [](const auto& latest) { return latest && latest->learned; });
    shares.push_back({chapter, static_cast<int>(learned), static_cast<int>(verses.size())});
  }
  return shares;
}

std::vector<double> minutesPerDay(std::span<const Reading> readings, std::int64_t now,
                                  const std::function<std::int64_t(std::int64_t)>& zoneOffsetAt) {
  std::vector<double> minutes(kPracticeDays, 0.0);
  const std::int64_t today = calendarDay(now);
  for (const Reading& reading : readings) {
    // Both within a century of the epoch: the sum cannot overflow.
    constexpr std::int64_t kCentury = 100 * 366 * kDayMs;
    if (reading.startedAt < -kCentury || reading.startedAt > kCentury) continue;
    const std::int64_t start =
        reading.startedAt + std::clamp(zoneOffsetAt(reading.startedAt), -kDayMs, kDayMs);
    if (start > now) continue;
    const std::int64_t daysAgo = today - calendarDay(start);
    if (daysAgo >= kPracticeDays) continue;
    // A negative length adds nothing. At 60000 ms a minute, 90000 ms adds 1.5.
    const std::int64_t length = std::clamp<std::int64_t>(reading.lengthMs, 0, kDayMs);
    // Today (daysAgo 0) fills the last slot, 29; a reading from 29 days back fills slot 0.
    minutes[static_cast<std::size_t>(kPracticeDays - 1 - daysAgo)] +=
        static_cast<double>(length) / 60000.0;
  }
  return minutes;
}

}  // namespace hifz
