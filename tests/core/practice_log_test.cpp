/*
 * Tests that each reading of a verse, a range or a whole chapter is appended to
 * `program.progress.readings` exactly once, when it ends. Each entry holds the passage, the way,
 * the whole plays heard, the learner's turns, the start time and the length. Everything runs on
 * `RecitationTest`'s scripted display and virtual clock, so lengths follow from each movie's
 * `MovieLength` and the poll period. `PracticeLogWays` runs one `LogCase` per way; its `read`
 * lambda drives the window through `PracticeLog`'s public wrappers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "recitation_fixture.h"

namespace hifz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MovieLength;
using testing::TestProgram;

// The chapter number the log reports for the fixture's chosen chapter.
constexpr int kAnNas = 114;

}  // namespace

// Declared in `hifz` beside `Reading`, outside the anonymous namespace, so gtest finds it by
// argument-dependent lookup and prints a readable failure.
void PrintTo(const Reading& r, std::ostream* out) {
  *out << r.passage.chapter << ":" << r.passage.firstVerse << "-" << r.passage.lastVerse << " way "
       << static_cast<int>(r.way) << ", " << r.playsHeard << " plays, " << r.turnsGiven
       << " turns, from " << r.startedAt << " for " << r.lengthMs << " ms";
}

namespace {

class PracticeLog : public testing::RecitationTest {
 public:
  // For the cases' steps, which are not members.
  Form1& window() { return form(); }
  // Public wrappers, because the `LogCase` lambdas are not fixture members and cannot reach its
  // protected helpers.
  void verse(const std::string& args) { click(args); }
  void wait(std::int64_t ms) { advance(ms); }

 protected:
  // Six verse movies, each stopping 300 ms after its load on frame 25.
  void SetUp() override {
    RecitationTest::SetUp();
    addMovies({"1-001.gif", "2-001.gif", "3-001.gif", "4-001.gif", "5-001.gif", "6-001.gif"},
              MovieLength{300, 25});
  }

 public:
  // Picks the way by its image, then the first and the last verse through the display's menu.
  void range(ControlHandle<Form1, Image> way, int first, int last) {
    form()[way].click();
    click(std::to_string(first));
    click(std::to_string(last));
  }
  void stop() { form()[form1::playing].click(); }
  const std::vector<Reading>& logged() const { return program.progress.readings; }
};

struct LogCase {
  const char* name;
  // Drives one reading from the test's start; `expected` is the single entry it logs.
  std::function<void(PracticeLog&)> read;
  Reading expected;
};

class PracticeLogWays : public PracticeLog, public ::testing::WithParamInterface<LogCase> {};

// Each reading is logged once, when it ends, with the time it began and took.
TEST_P(PracticeLogWays, IsLoggedWhenItEnds) {
  GetParam().read(*this);
  EXPECT_THAT(logged(), ElementsAre(GetParam().expected));
}

constexpr std::int64_t kT0 = TestProgram::kEpoch;

// In the verse-with-turns case, the 300 ms play is found by the 500 ms poll, then waits 2000 + 25
// × 40 = 3000 ms. The second play therefore starts at 3500 and is found at 4000, giving one turn
// and 4000 ms. The `name` field becomes each test's name through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    EachWayOfReading, PracticeLogWays,
    ::testing::Values(LogCase{"AVerseThreeTimes",
                              [](PracticeLog& p) {
                                p.window()[form1::Repeat].setText("3");
                                p.verse("5");
                                p.wait(3000);
                              },
                              {{kAnNas, 5, 5}, ReadingWay::OneVerse, 3, 0, kT0, 1510}},
                      LogCase{"AVerseTwiceWithTheLearnersTurns",
                              [](PracticeLog& p) {
                                p.window()[form1::Image5[1]].click();  // a pause of 2 seconds
                                p.window()[form1::Repeat].setText("2");
                                p.verse("2");
                                p.wait(20000);
                              },
                              {{kAnNas, 2, 2}, ReadingWay::OneVerse, 2, 1, kT0, 4000}},
                      LogCase{"ARangeOnce",
                              [](PracticeLog& p) {
                                p.range(form1::Image24, 2, 4);
                                p.wait(5000);
                              },
                              {{kAnNas, 2, 4}, ReadingWay::RangeOnce, 3, 0, kT0, 1500}},
                      LogCase{"ARangeStepByStep",
                              [](PracticeLog& p) {
                                p.range(form1::Image26, 3, 4);
                                p.wait(5000);
                              },
                              {{kAnNas, 3, 4}, ReadingWay::StepByStep, 4, 0, kT0, 2000}},
                      LogCase{"ARangeWithoutEndUntilTheStopButton",
                              [](PracticeLog& p) {
                                p.range(form1::Image23, 1, 2);
                                p.wait(2200);
                                p.stop();
                              },
                              {{kAnNas, 1, 2}, ReadingWay::WithoutEnd, 4, 0, kT0, 2200}},
                      LogCase{"TheWholeChapterVerseByVerse",
                              [](PracticeLog& p) {
                                p.window()[form1::Image1].click();
                                p.wait(10000);
                              },
                              {{kAnNas, 1, 6}, ReadingWay::WholeChapter, 6, 0, kT0, 3025}}),
    [](const ::testing::TestParamInfo<LogCase>& param) { return std::string(param.param.name); });

// The first 10 s play ends and is found by 10500, but the reading goes on, so nothing is logged.
// Stopping then logs only that one whole play, over the full 10500 ms.
TEST_F(PracticeLog, AVerseStoppedMidPlayCountsOnlyThePlaysHeardWhole) {
  addMovies({"5-001.gif"}, MovieLength{10000, 250});
  form()[form1::Repeat].setText("3");
  click("5");
  advance(10500);
  EXPECT_THAT(logged(), IsEmpty());
  stop();
  EXPECT_THAT(
      logged(),
      ElementsAre(Reading{{kAnNas, 5, 5}, ReadingWay::OneVerse, 1, 0, TestProgram::kEpoch, 10500}));
}

// Choosing verse 3 at 4000 ms logs verse 5 with no whole play. The new reading starts at that
// moment, and its 300 ms movie gives the usual 1510.
TEST_F(PracticeLog, AnotherVerseChosenWhileOnePlaysEndsTheFirstReading) {
  addMovies({"5-001.gif"}, MovieLength{10000, 250});
  form()[form1::Repeat].setText("3");
  click("5");
  advance(4000);
  click("3");
  advance(10000);
  EXPECT_THAT(
      logged(),
      ElementsAre(
          Reading{{kAnNas, 5, 5}, ReadingWay::OneVerse, 0, 0, TestProgram::kEpoch, 4000},
          Reading{{kAnNas, 3, 3}, ReadingWay::OneVerse, 3, 0, TestProgram::kEpoch + 4000, 1510}));
}

// The file list finds a verse's movie ignoring letter case; so does the log.
TEST_F(PracticeLog, AVerseWhoseMovieIsNamedInCapitalsIsLogged) {
  // The capitalised names are the only movies in the folder. The reading has no whole play because
  // their names match no scripted length and so never end.
  state().CurrentChapter = "1-1\\AlKare3h\\";  // chapter 101, of eleven verses
  const std::string folder = form().chapterFilePath("");
  program.files.addFolder(folder);
  program.files.addFile(folder + "Z1-001.GIF");
  program.files.addFile(folder + "A-001.GIF");
  form()[form1::File1].setPath(folder);
  click("10");
  advance(2000);
  stop();
  EXPECT_THAT(logged(), ElementsAre(Reading{{101, 10, 10}, ReadingWay::OneVerse, 0, 0, kT0, 2000}));
}

TEST_F(PracticeLog, NothingIsLoggedWhenNothingPlays) {
  // With no movie found, no reading starts, and `Image20`'s click leaves the log empty.
  click("9");  // no movie for verse 9
  advance(3000);
  form()[form1::Image20].click();
  EXPECT_THAT(logged(), IsEmpty());
}

}  // namespace
}  // namespace hifz
