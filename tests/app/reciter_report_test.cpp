/*
 * Tests the Arabic build report, the one-line English summary and reciterBuiltWhole, all made from
 * a content::BuildSummary. A chapter row holds a folder name, the chapter number, the verses
 * expected and built, the missing verse numbers and one further count; skipped files with reasons
 * and free notes ride along with the rows. Chapters with no verse built are counted, not listed,
 * and Latin text inside the Arabic lines is wrapped in directional isolates.
 */
#include "reciter/reciter_report.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace hifz {
namespace {

// Chapter 114 is whole (6 of 6), 113 has 3 of 5 with verses 2 and 5 missing, and 112 has none of
// its 4. So 2 chapters are built with 6 + 3 = 9 verses, 1 is not built, and only the part-built
// chapter's 2 verses count as missing.
content::BuildSummary twoOfThreeChapters() {
  content::BuildSummary summary;
  summary.chapters = {{"1-1/An Nas (114)", 114, 6, 6, {}, 0},
                      {"1-1/Al Falaq (113)", 113, 5, 3, {2, 5}, 1},
                      {"1-1/Iklas (112)", 112, 4, 0, {1, 2, 3, 4}, 0}};
  summary.skipped = {{"114007.mp3", "chapter 114 has no verse 7"}};
  summary.notes = {"113001.mp3: its last frame, cut short, is left out"};
  return summary;
}

TEST(ReciterReportTest, CountsWhatWasBuiltAndNamesWhatWasLeftOut) {
  const QString report = reciterReport(twoOfThreeChapters());
  EXPECT_TRUE(report.contains(QStringLiteral("عدد السور التي بُنيت: 2، وعدد آياتها: 9.")))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("فلم تُبنَ: 1.")));
  EXPECT_TRUE(report.contains(QStringLiteral("سورة الفلق: الآيات 2، 5")));
  // A chapter with no verse at all is counted, not listed verse by verse.
  EXPECT_FALSE(report.contains(QStringLiteral("Iklas")));
  // U+2066 and U+2069 open and close a left-to-right isolate, so a Latin file name and its reason
  // keep their order inside an Arabic line; a note is isolated as a whole.
  EXPECT_TRUE(report.contains(
      QStringLiteral("\u2066114007.mp3\u2069: \u2066chapter 114 has no verse 7\u2069")));
  EXPECT_TRUE(report.contains(
      QStringLiteral("\u2066113001.mp3: its last frame, cut short, is left out\u2069")));
  EXPECT_EQ(
      reciterReportLine(twoOfThreeChapters()),
      QStringLiteral("chapters built: 2 of 3, verses: 9, verses missing: 2, files skipped: 1"));
}

// Chapters by their Arabic names, a name the catalog does not hold as it
// came, set apart; numbers in the locale's digits.
TEST(ReciterReportTest, SpeaksTheLearnersLocale) {
  // The default locale is process-wide, so it is saved here and put back right after the report is
  // made, before any check runs.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  content::BuildSummary summary;
  // 17 + 3 = 20 verses over 2 built chapters. Chapter 200 has no catalog name, so its folder name
  // is shown isolated in place of an Arabic name.
  summary.chapters = {{"2-1/Al Ala (87)", 87, 19, 17, {3, 12}, 0},
                      {"9-9/Nowhere (200)", 200, 4, 3, {4}, 0}};
  const QString report = reciterReport(summary);
  QLocale::setDefault(before);
  EXPECT_TRUE(report.contains(QStringLiteral("عدد السور التي بُنيت: ٢، وعدد آياتها: ٢٠.")))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("\nسورة الأعلى: الآيات ٣، ١٢")));
  EXPECT_TRUE(report.contains(QStringLiteral("\n\u20669-9/Nowhere (200)\u2069: الآيات ٤")));
}

// With nothing missing, skipped or noted, the report is the count sentence alone.
TEST(ReciterReportTest, AWholeBuildSaysNothingOfMissingOrSkipped) {
  content::BuildSummary summary;
  summary.chapters = {{"1-1/An Nas (114)", 114, 6, 6, {}, 0}};
  const QString report = reciterReport(summary);
  EXPECT_EQ(report, QStringLiteral("عدد السور التي بُنيت: 1، وعدد آياتها: 6."));
  EXPECT_TRUE(reciterBuiltWhole(summary));
}

// Anything to tell keeps the learner's word before the content is taken.
TEST(ReciterReportTest, ABuildWithSomethingToTellIsNotWhole) {
  // Each variant keeps just one reason not to be whole: a skipped file, a chapter with missing
  // verses, or a chapter with no verse built; the first chapter row is itself whole.
  const content::BuildSummary told = twoOfThreeChapters();
  EXPECT_FALSE(reciterBuiltWhole(told));
  content::BuildSummary skipped;
  skipped.chapters = {told.chapters[0]};
  skipped.skipped = told.skipped;
  EXPECT_FALSE(reciterBuiltWhole(skipped));
  content::BuildSummary missing;
  missing.chapters = {told.chapters[0], told.chapters[1]};
  EXPECT_FALSE(reciterBuiltWhole(missing));
  content::BuildSummary leftOut;
  leftOut.chapters = {told.chapters[0], told.chapters[2]};
  EXPECT_FALSE(reciterBuiltWhole(leftOut));
}

}  // namespace
}  // namespace hifz
