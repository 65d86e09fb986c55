#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/progress_files.h"
#include "platform/progress_store.h"
#include "platform/wall_clock.h"
#include "virtual_clock.h"

namespace hifz::testing {

/// A grade kept with the card it gave.
struct SavedGrade {
  Passage passage;
  Card card;
  Grade grade = Grade::Again;
};

/// A practice log in memory: every reading logged and every grade saved, in
/// order, and each passage's card.
class FakeProgressStore final : public ProgressStore {
 public:
  void log(const Reading& reading) override { readings.push_back(reading); }
  std::optional<Card> card(const Passage& passage) const override {
    const auto found = cards.find(passage);
    return found == cards.end() ? std::nullopt : std::optional<Card>(found->second);
  }
  void saveCard(const Passage& passage, const Card& card, Grade grade) override {
    cards[passage] = card;
    grades.push_back({passage, card, grade});
  }
  std::vector<KeptCard> keptCards() const override {
    std::vector<KeptCard> kept;
    for (const auto& [passage, card] : cards) {
      KeptCard one{passage, card, std::nullopt, Grade::Good};
      for (const SavedGrade& saved : grades) {
        if (saved.passage != passage) continue;
        const bool learned = saved.grade == Grade::Good || saved.grade == Grade::Easy;
        if (learned && !one.firstLearned) one.firstLearned = saved.card.lastReview;
        one.lastGrade = saved.grade;
      }
      kept.push_back(one);
    }
    return kept;
  }
  std::vector<Reading> readingsSince(std::int64_t since) const override {
    std::vector<Reading> kept;
    for (const Reading& reading : readings)
      if (reading.startedAt >= since) kept.push_back(reading);
    return kept;
  }
  std::optional<Reading> lastReading(const Passage& passage) const override {
    for (auto reading = readings.rbegin(); reading != readings.rend(); ++reading)
      if (reading->passage == passage &&
          (reading->way == ReadingWay::OneVerse || reading->way == ReadingWay::RangeOnce ||
           reading->way == ReadingWay::StepByStep))
        return *reading;
    return std::nullopt;
  }
  bool hasRestorableLog() const override { return restorable.has_value(); }
  bool restoreLog() override {
    if (!restorable) return false;
    readings = *std::exchange(restorable, std::nullopt);
    return true;
  }
  std::vector<Reading> readings;
  std::map<Passage, Card> cards;
  std::vector<SavedGrade> grades;
  /// The readings of a log set aside that reads whole, which a restore brings back.
  std::optional<std::vector<Reading>> restorable;
};

/// Moves progress as the test says: each export and import gives `result`
/// and is counted; a successful import runs `imported`. An import ends at
/// once, or when the test says when it is held back.
class FakeProgressFiles final : public ProgressFiles {
 public:
  TransferResult exportToChosenFile() override {
    ++exports;
    return result;
  }
  void importFromChosenFile(std::function<void(TransferResult)> done) override {
    ++imports;
    pending = [this, done = std::move(done)] {
      if (result == TransferResult::Done && imported) imported();
      done(result);
    };
    if (!heldBack) finishImport();
  }
  /// Ends the import begun last, as the file's reading ends.
  void finishImport() {
    if (pending) std::exchange(pending, nullptr)();
  }
  TransferResult result = TransferResult::NoFileChosen;
  int exports = 0;
  int imports = 0;
  std::function<void()> imported;
  /// An import ends only at finishImport().
  bool heldBack = false;

 private:
  std::function<void()> pending;
};

/// The time of day moving with a virtual clock, from `epoch` on.
class VirtualWallClock final : public WallClock {
 public:
  VirtualWallClock(const VirtualClock& clock, std::int64_t epoch) : clock_(clock), epoch_(epoch) {}
  std::int64_t now() const override { return epoch_ + clock_.now(); }
  std::int64_t calendarNow() const override { return now() + zoneOffsetAt(now()); }
  std::int64_t zoneOffsetAt(std::int64_t unix) const override {
    return unix < zoneChangedAt ? zoneOffsetBefore : zoneOffset;
  }
  /// The learner's time zone's offset from UTC, in milliseconds.
  std::int64_t zoneOffset = 0;
  /// When daylight saving last moved the zone's offset (Unix time, ms), and
  /// its offset before.
  std::int64_t zoneChangedAt = std::numeric_limits<std::int64_t>::min();
  std::int64_t zoneOffsetBefore = 0;

 private:
  const VirtualClock& clock_;
  std::int64_t epoch_;
};

}  // namespace hifz::testing
