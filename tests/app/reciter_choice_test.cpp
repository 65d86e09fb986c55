/*
 * Tests ReciterChoice with three reciters under an Arabic locale: the order and marks of list
 * rows, which bitrate subfolder is chosen, the bitrate text, and which choices may be deleted once
 * setKept reports stored recitations and the one in use.
 */
#include "reciter/reciter_choice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>

namespace hifz {
namespace {

Reciter voice(const QString& name, const QString& arabic, QList<ReciterOffer> offers) {
  Reciter reciter;
  // Key and name are the same, so a name also serves as the key.
  reciter.key = reciter.name = name;
  reciter.arabicName = arabic;
  reciter.style = "murattal";
  reciter.offers = std::move(offers);
  return reciter;
}

ReciterList threeVoices() {
  // Only Second offers two bitrates, 64 and 128, so the bitrate choice is tested there.
  return {.hosts = {},
          .reciters = {voice("First", "الأول", {{"First_64kbps", 64}}),
                       voice("Second", "الثاني", {{"Second_64kbps", 64}, {"Second_128kbps", 128}}),
                       voice("Third", "الثالث", {{"Third_64kbps", 64}})}};
}

class ReciterChoiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The offscreen platform lets widgets be made without a display; the static QApplication is
    // built once and lives for the whole suite.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "reciter_choice_test";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
  // The program's numbers are in Arabic digits; the other tests' are not.
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); }
  // before_ was taken from the default locale when the fixture was built, before SetUp changed it.
  void TearDown() override { QLocale::setDefault(before_); }
  QStringList rows() const {
    QStringList shown;
    // The first QListWidget inside the choice holds one row per reciter.
    const auto* names = choice.findChild<QListWidget*>();
    for (int row = 0; row < names->count(); ++row) shown << names->item(row)->text();
    return shown;
  }
  QString bitrateShown() const { return choice.findChild<QComboBox*>()->currentText(); }

  QLocale before_;
  // Built anew for each test, before SetUp, so every test starts from the three voices with
  // nothing kept.
  ReciterChoice choice{threeVoices()};
};

TEST_F(ReciterChoiceTest, WithNothingKeptTheListIsTheHostsAndTheLowestBitrateIsChosen) {
  EXPECT_EQ(rows().size(), 3);
  EXPECT_TRUE(rows()[0].startsWith(QStringLiteral("الأول")));
  EXPECT_FALSE(rows().join("").contains(QStringLiteral("محفوظة")));
  // With nothing kept the first row is chosen, with its lowest-bitrate subfolder.
  EXPECT_EQ(choice.subfolder(), "First_64kbps");
}

TEST_F(ReciterChoiceTest, KeptRecitationsComeFirstMarkedWithWhatTheyHoldAndWhichIsInUse) {
  // Maps each subfolder to what it holds; the second argument is the subfolder in use.
  choice.setKept({{"Second_128kbps", {.chapters = 2, .verses = 11, .bytes = 3'000'000}},
                  {"Third_64kbps", {.chapters = 1, .verses = 6, .bytes = 1'000'000}}},
                 "Second_128kbps");
  const QStringList shown = rows();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("الثاني"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("الثالث"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].startsWith(QStringLiteral("الأول")));
  EXPECT_TRUE(shown[0].endsWith(QStringLiteral("محفوظة عندك")));
  EXPECT_FALSE(shown[2].contains(QStringLiteral("محفوظة")));
  // The kept bitrate is chosen, not the lowest, and says what it holds.
  EXPECT_EQ(choice.subfolder(), "Second_128kbps");
  // The shown text uses Arabic digits from the locale: bitrate 128, two chapters, 3'000'000 bytes
  // as 3, and a mark that it is in use.
  EXPECT_EQ(bitrateShown(), QStringLiteral("١٢٨ ك.ب/ث — محفوظة: ٢ سورة، ٣ م.ب، تقرأ بها الآن"));
  // The files in use stay; another kept one may go; one not kept has nothing to delete.
  EXPECT_FALSE(choice.choiceDeletable());
  choice.findChild<QListWidget*>()->setCurrentRow(1);
  EXPECT_EQ(choice.subfolder(), "Third_64kbps");
  EXPECT_TRUE(choice.choiceDeletable());
  choice.findChild<QListWidget*>()->setCurrentRow(2);
  EXPECT_FALSE(choice.choiceDeletable());
}

TEST_F(ReciterChoiceTest, ARefreshedListKeepsTheMarksAndTheChoice) {
  // An empty subfolder in use means no kept recitation is in use.
  choice.setKept({{"Third_64kbps", {.chapters = 1, .verses = 6, .bytes = 1'000'000}}}, {});
  // Replacing the list must keep the kept marks and the chosen subfolder rather than resetting to
  // the first row.
  choice.setList(threeVoices());
  EXPECT_EQ(choice.subfolder(), "Third_64kbps");
  EXPECT_TRUE(rows()[0].endsWith(QStringLiteral("محفوظة عندك")));
  EXPECT_EQ(bitrateShown(), QStringLiteral("٦٤ ك.ب/ث — محفوظة: ١ سورة، ١ م.ب"));
}

}  // namespace
}  // namespace hifz
