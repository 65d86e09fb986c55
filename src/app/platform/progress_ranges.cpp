/*
 * Builds SQL conditions as text from small helpers, each true when one column holds a value of
 * another type or one outside its range. The three row checks join these with OR over each table's
 * columns. Each helper tests typeof first, so a NULL column gives typeof 'null', the OR is already
 * true, and the whole condition never comes out NULL. pastChapterEnd() is kept apart: it is a CASE
 * built from the verse count of each of the 114 chapters.
 */
#include "platform/progress_ranges.h"

#include <QStringList>
#include <span>

#include "platform/sqlite_progress_store.h"
#include "progress/chapter_lengths.h"

namespace hifz {
namespace {

// The end of the year 9999, in ms since 1970.
constexpr long long kLatestTime = 253'402'300'799'999;
// Room to count up from, well inside an int.
constexpr long long kMostCount = 1'000'000'000;

// Both bounds are inclusive: outside("chapter", 1, 114) passes 114 but flags 115, or 2.5, whose
// typeof is 'real'.
QString outside(const char* column, long long least, long long most) {
  return QString("(typeof(%1) != 'integer' OR %1 NOT BETWEEN %2 AND %3)")
      .arg(column)
      .arg(least)
      .arg(most);
}

QString isCount(const char* column) { return outside(column, 0, kMostCount); }

QString isTime(const char* column) { return outside(column, 0, kLatestTime); }

QString isNoneOf(const char* column, std::span<const char* const> names) {
  QStringList list;
  // Each name becomes a quoted SQL literal, so two names give NOT IN ('x', 'y') and a value of
  // another case or type is flagged.
  for (const char* name : names) list << QString("'%1'").arg(name);
  return QString("(typeof(%1) != 'text' OR %1 NOT IN (%2))").arg(column, list.join(", "));
}

// A number, whole or not, outside [least, most]; `above` excludes `least` itself.
QString isNumberOutside(const char* column, double least, double most, bool above) {
  // With `above` true, stability must be above 0 and at most 1e9; with it false, difficulty may be
  // 1 to 10 with both ends allowed.
  return QString("(typeof(%1) NOT IN ('integer', 'real') OR NOT (%1 %2 %3 AND %1 <= %4))")
      .arg(column, above ? ">" : ">=")
      .arg(least)
      .arg(most);
}

// Verses past the chapter's end are pastChapterEnd()'s to find.
QString isNoPassage() {
  // A passage of one verse has first_verse equal to last_verse, which passes.
  return outside("chapter", 1, 114) +
         " OR typeof(first_verse) != 'integer' OR typeof(last_verse) != 'integer' OR"
         " first_verse < 1 OR last_verse < first_verse";
}

}  // namespace

QString readingMakesNoSense() {
  return "(" + isNoPassage() + " OR " + isNoneOf("way", kWays) + " OR " + isCount("plays_heard") +
         " OR " + isCount("turns_given") + " OR " + isTime("started_at") + " OR " +
         isTime("length_ms") + ")";
}

QString cardMakesNoSense() {
  return "(" + isNoPassage() + " OR " + isNoneOf("state", kStates) + " OR " + isTime("due") +
         " OR (last_review IS NOT NULL AND " + isTime("last_review") + ") OR " +
         isNumberOutside("stability", 0, 1e9, true) + " OR " +
         isNumberOutside("difficulty", 1, 10, false) + " OR " + isCount("scheduled_days") + " OR " +
         isCount("elapsed_days") + " OR " + isCount("reps") + " OR " + isCount("lapses") + " OR " +
         isCount("learning_step") + ")";
}

QString reviewMakesNoSense() {
  return "(" + isNoPassage() + " OR " + isNoneOf("grade", kGrades) + " OR " +
         isNoneOf("state", kStates) + " OR " + isTime("reviewed_at") + " OR " + isTime("due") + ")";
}

QString pastChapterEnd() {
  QString ends;
  for (int chapter = 1; chapter <= 114; ++chapter)
    ends += QString(" WHEN %1 THEN %2").arg(chapter).arg(versesInChapter(chapter));
  // The ELSE compares last_verse with itself, which is false, so a chapter outside 1 to 114 is
  // never reported here; isNoPassage() flags it instead.
  return "(last_verse > CASE chapter" + ends + " ELSE last_verse END)";
}

}  // namespace hifz
