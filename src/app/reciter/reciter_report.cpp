/*
 * Turns a content::BuildSummary into text: an Arabic report for the learner, a one-line English
 * tally for standard output, and a yes-or-no answer on whether anything needs telling. Both
 * reports start from counted(), which counts a chapter as built only when at least one of its
 * verses was built. A chapter with no built verses counts as unbuilt, and its missing verses are
 * neither listed nor tallied. The Arabic report adds its sections for missing verses, skipped
 * files and notes only when each has entries, each after a blank line.
 */
#include "reciter/reciter_report.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "reciter/chapter_title.h"
#include "view/isolated.h"

namespace hifz {
namespace {

struct Counts {
  int chapters = 0;
  int verses = 0;
};

// A chapter with built 0 adds nothing to either count: chapters with 5 and 0 built verses give
// chapters 1, verses 5.
Counts counted(const content::BuildSummary& summary) {
  Counts counts;
  for (const content::ChapterOutcome& chapter : summary.chapters) {
    if (chapter.built > 0) ++counts.chapters;
    counts.verses += chapter.built;
  }
  return counts;
}

// Each number is formatted in the default locale, so the digits follow that locale, and the
// numbers are joined with an Arabic comma: {3, 7} gives "3، 7" where Latin digits are used.
QString numbers(const std::vector<int>& verses) {
  QStringList texts;
  for (int verse : verses) texts << QLocale().toString(verse);
  return texts.join(QStringLiteral("، "));
}

}  // namespace

QString reciterReport(const content::BuildSummary& summary) {
  const Counts counts = counted(summary);
  QStringList lines;
  const QLocale locale;
  lines << QStringLiteral("عدد السور التي بُنيت: %1، وعدد آياتها: %2.")
               .arg(locale.toString(counts.chapters), locale.toString(counts.verses));
  QStringList missing;
  for (const content::ChapterOutcome& chapter : summary.chapters) {
    // A chapter with no built verses is left out here and shows only in the unbuilt count below.
    if (chapter.built > 0 && !chapter.missing.empty())
      missing << QStringLiteral("%1: الآيات %2")
                     .arg(arabicChapterTitle(chapter.name), numbers(chapter.missing));
  }
  // Every chapter not counted as built: 10 chapters with 7 built gives 3.
  const auto unbuilt = static_cast<int>(summary.chapters.size()) - counts.chapters;
  if (unbuilt > 0)
    lines << QStringLiteral("سور ليس في الملفات شيء من آياتها، فلم تُبنَ: %1.")
                 .arg(locale.toString(unbuilt));
  if (!missing.isEmpty()) {
    lines << QString() << QStringLiteral("آيات لا تلاوة لها، تُركت من قائمة سورتها:");
    lines << missing;
  }
  if (!summary.skipped.empty()) {
    lines << QString() << QStringLiteral("ملفات تُركت، وسبب كل منها:");
    for (const content::SkippedFile& file : summary.skipped)
      lines << isolatedLtr(QString::fromStdString(file.name)) + QStringLiteral(": ") +
                   isolatedLtr(QString::fromStdString(file.why));
  }
  if (!summary.notes.empty()) {
    lines << QString() << QStringLiteral("ملاحظات:");
    for (const std::string& note : summary.notes)
      lines << isolatedLtr(QString::fromStdString(note));
  }
  return lines.join('\n');
}

bool reciterBuiltWhole(const content::BuildSummary& summary) {
  // Notes do not count here. An empty chapter list with no skipped files gives true, because
  // all_of holds on an empty range.
  return summary.skipped.empty() && std::all_of(summary.chapters.begin(), summary.chapters.end(),
                                                [](const content::ChapterOutcome& chapter) {
                                                  return chapter.built > 0 &&
                                                         chapter.missing.empty();
                                                });
}

QString reciterReportLine(const content::BuildSummary& summary) {
  const Counts counts = counted(summary);
  int missing = 0;
  for (const content::ChapterOutcome& chapter : summary.chapters)
    if (chapter.built > 0) missing += static_cast<int>(chapter.missing.size());
  return QStringLiteral(
             "chapters built: %1 of %2, verses: %3, verses missing: %4, files skipped: %5")
      .arg(counts.chapters)
      .arg(summary.chapters.size())
      .arg(counts.verses)
      .arg(missing)
      .arg(summary.skipped.size());
}

}  // namespace hifz
