/*
 * Checks the today panel end to end through the form: the count of due passages on its button, the
 * entries it lists, the per-chapter share bars and daily practice bars, opening a passage from an
 * entry, moving progress to and from a file, and bringing back a set-aside log. Each fixture
 * subclass fills the practice log in keepBeforeStart, which SetUp runs before the program starts,
 * so the panel sees that log from its first drawing. Cards are placed relative to the virtual wall
 * clock's calendar time. Readings are logged with start times and lengths in milliseconds.
 */
#include "navigation/today_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dialog/msg_form.h"
#include "progress/calendar_day.h"
#include "progress/progress_picture.h"
#include "recitation/repetition_settings.h"
#include "recitation_fixture.h"

namespace hifz {
namespace {

using testing::MovieLength;

constexpr int kAnNas = 114;
constexpr int kAlFalaq = 113;

class TodayPanelTest : public testing::RecitationTest {
 protected:
  // keepBeforeStart must run before RecitationTest::SetUp, because the base setup starts the
  // program and the log must already hold the cards and readings by then.
  void SetUp() override {
    keepBeforeStart();
    RecitationTest::SetUp();
    addMovies({"1-001.gif", "2-001.gif", "3-001.gif", "4-001.gif", "5-001.gif", "6-001.gif"},
              MovieLength{300, 25});
  }
  /// What the practice log holds when the program starts.
  virtual void keepBeforeStart() {}

  // A passage graded `gradedDaysAgo` days before the start, due `dueDaysAgo`
  // days before it (negative: after).
  void keep(Passage passage, int gradedDaysAgo, int dueDaysAgo, Grade grade = Grade::Good) {
    // Both dates count back from the calendar start in whole days of kDayMs. A negative dueDaysAgo
    // puts the due date in the future, so that card is not counted as due.
    const std::int64_t start = program.wallClock.calendarNow();
    Card card;
    card.state = CardState::Review;
    card.lastReview = start - gradedDaysAgo * kDayMs;
    card.due = start - dueDaysAgo * kDayMs;
    program.progress.saveCard(passage, card, grade);
  }
  // The tests read slot 0 for the next new passage, slot 1 for a passage one day late and slot 4
  // for one three days late.
  Label& entry(int slot) { return form()[form1::TodayEntry.at(slot)]; }
  bool panelShown() { return form()[form1::TodayPanel].visible(); }
  // Polls in 10 ms steps until the grade strip shows. It gives up after 10 s of virtual time, so a
  // strip that never shows fails the later checks instead of looping forever.
  void waitForStrip() {
    for (int waited = 0; !form()[form1::GradeStrip].visible() && waited < 10000; waited += 10)
      advance(10);
  }
};

class WithDuePassages : public TodayPanelTest {
 protected:
  // Two cards are due, one and three days ago, and the third is due four days ahead, so the button
  // counts two. The reading of An Nas 1–3 a day ago lasts twelve minutes (12 × 60'000 ms) and
  // fills yesterday's day bar.
  void keepBeforeStart() override {
    keep({kAnNas, 1, 3}, 5, 1);
    keep({kAlFalaq, 1, 5}, 60, 3);
    keep({kAlFalaq, 1, 2}, 60, -4);  // due in four days
    program.progress.log({{kAnNas, 1, 3},
                          ReadingWay::RangeOnce,
                          3,
                          0,
                          program.wallClock.now() - kDayMs,
                          12 * 60'000});
  }
};

TEST_F(WithDuePassages, CountsThePassagesDueOnItsButtonAtStartAndAfterEachGrade) {
  EXPECT_EQ("اليوم (٢)", form()[form1::TodayButton].caption());
  // Reads a passage and grades it Good. The graded card's due date moves days ahead, so the
  // button's count drops from two to one.
  form()[form1::Image24].click();
  click("1");
  click("3");
  waitForStrip();
  form()[form1::GradeGood].click();
  // Reviewed, the passage comes back days later.
  EXPECT_EQ("اليوم (١)", form()[form1::TodayButton].caption());
}

TEST_F(WithDuePassages, ListsTodaysPassagesAndDrawsTheProgress) {
  EXPECT_FALSE(panelShown());
  form()[form1::TodayButton].click();
  ASSERT_TRUE(panelShown());
  // Slot 0 holds An Nas 4–6, the verses after the reviewed 1–3. Slot 1 holds the card one day late
  // and slot 4 the card three days late. The card due in four days is in no slot.
  EXPECT_EQ("الناس ٤–٦", entry(0).caption());
  EXPECT_EQ("الناس ١–٣، تأخرت يوماً", entry(1).caption());
  EXPECT_EQ("", entry(2).caption());
  EXPECT_EQ("الفلق ١–٥، تأخرت ٣ أيام", entry(4).caption());
  EXPECT_EQ("", entry(5).caption());
  // An Nas: 3 of 6 verses learned; Al Falaq: 5 of 5. The larger share first.
  EXPECT_EQ("الفلق", form()[form1::ChapterName[0]].caption());
  EXPECT_EQ("الناس", form()[form1::ChapterName[1]].caption());
  EXPECT_FALSE(form()[form1::ChapterName[2]].visible());
  EXPECT_FALSE(form()[form1::NoChapterYet].visible());
  EXPECT_TRUE(form()[form1::ChapterTrack[1]].visible());
  EXPECT_FALSE(form()[form1::ChapterTrack[2]].visible());
  // Both bars share one scale: Al Falaq's 5 of 5 gives 2580, and An Nas's 3 of 6 gives half that,
  // 1290.
  EXPECT_FLOAT_EQ(2580, form()[form1::ChapterBar[0]].width());
  EXPECT_FLOAT_EQ(1290, form()[form1::ChapterBar[1]].width());
  EXPECT_FLOAT_EQ(240 + 1290, form()[form1::ChapterBar[1]].left());
  // Twelve minutes yesterday, the longest day: the full height.
  EXPECT_FLOAT_EQ(1380, form()[form1::DayBar[28]].height());
  // Day bars grow up from a bottom edge at 7200, so each bar's top is 7200 minus its height.
  // DayBar[29], a day with no reading, stays at zero.
  EXPECT_FLOAT_EQ(7200 - 1380, form()[form1::DayBar[28]].top());
  EXPECT_FLOAT_EQ(0, form()[form1::DayBar[29]].height());
  EXPECT_EQ("أطول يوم: ١٢ دقيقة", form()[form1::DayScale].caption());
  form()[form1::TodayClose].click();
  EXPECT_FALSE(panelShown());
}

// Each case gives the zone offset in ms before and after a clock change, and the reading's time of
// day on the learner's clock.
struct ZoneChange {
  const char* name;
  std::int64_t offsetThen;
  std::int64_t offsetNow;
  std::int64_t timeOfDay;  // of the reading, on the learner's clock then
};

class MinutesAcrossAZoneChange : public TodayPanelTest,
                                 public ::testing::WithParamInterface<ZoneChange> {};

// Daylight saving moved the clock between a reading and today: the reading
// stays on the day the learner's clock showed then.
TEST_P(MinutesAcrossAZoneChange, CountsAReadingOnItsOwnDay) {
  testing::VirtualWallClock& clock = program.wallClock;
  clock.zoneOffset = GetParam().offsetNow;
  clock.zoneChangedAt = clock.now() - 5 * kDayMs;
  clock.zoneOffsetBefore = GetParam().offsetThen;
  // today is the start of the current calendar day in ms, with calendarDay turning a calendar time
  // into a day number.
  const std::int64_t today = calendarDay(clock.calendarNow()) * kDayMs;
  // Subtracting offsetThen turns a local time 12 days ago into clock time; the change five days
  // ago came after it. For ClocksWentForward the reading is at 23:30 with a 1 h offset. Read with
  // today's 2 h offset, it would fall at 00:30 the next day, one bar late.
  const std::int64_t started = today - 12 * kDayMs + GetParam().timeOfDay - GetParam().offsetThen;
  program.progress.log({{kAnNas, 1, 1}, ReadingWay::OneVerse, 1, 0, started, 10 * 60'000});
  form()[form1::TodayButton].click();
  // Bar kPracticeDays - 1 is today, so 12 days back is 12 bars lower. The single reading is the
  // longest day and so gets the full height, 1380. Both neighbouring bars stay empty.
  const int bar = kPracticeDays - 1 - 12;
  EXPECT_FLOAT_EQ(1380, form()[form1::DayBar.at(bar)].height());
  EXPECT_FLOAT_EQ(0, form()[form1::DayBar.at(bar - 1)].height());
  EXPECT_FLOAT_EQ(0, form()[form1::DayBar.at(bar + 1)].height());
}

constexpr std::int64_t kHour = 3'600'000;

// ClocksWentBack is the mirror case: 00:30 at a 2 h offset would fall at 23:30 the day before
// under today's 1 h offset.
INSTANTIATE_TEST_SUITE_P(
    Zones, MinutesAcrossAZoneChange,
    ::testing::Values(ZoneChange{"ClocksWentForward", 1 * kHour, 2 * kHour, 23 * kHour + kHour / 2},
                      ZoneChange{"ClocksWentBack", 2 * kHour, 1 * kHour, kHour / 2}),
    [](const ::testing::TestParamInfo<ZoneChange>& param) {
      // The case's name becomes the suffix of the test's name.
      return std::string(param.param.name);
    });

// With an empty log the button shows no count, each entry gives its empty-slot text and
// NoChapterYet takes the place of the chapter rows.
TEST_F(TodayPanelTest, SaysSoWhenThereIsNothingToDo) {
  form()[form1::TodayButton].click();
  EXPECT_EQ("اليوم", form()[form1::TodayButton].caption());
  EXPECT_EQ("لا جديد بعد", entry(0).caption());
  EXPECT_EQ("لا مراجعة قريبة اليوم", entry(1).caption());
  EXPECT_EQ("لا مراجعة سابقة اليوم", entry(4).caption());
  EXPECT_FALSE(form()[form1::ChapterName[0]].visible());
  EXPECT_TRUE(form()[form1::NoChapterYet].visible());
  EXPECT_EQ("لا تدريب في آخر ٣٠ يوماً", form()[form1::DayScale].caption());
  // An entry without a passage reads nothing.
  entry(1).click();
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(form()[form1::playing].visible());
}

// lastWay is how the passage was last logged; readAs is the range mode the form must show after
// the entry is clicked.
struct WayCase {
  const char* name;
  ReadingWay lastWay;
  RangeWay readAs;
};

class TodayEntryClick : public TodayPanelTest, public ::testing::WithParamInterface<WayCase> {
 protected:
  void keepBeforeStart() override {
    keep({kAnNas, 2, 4}, 40, 2);
    // This reading, logged at time 0 with the case's way, tells the panel how the passage was last
    // read.
    program.progress.log({{kAnNas, 2, 4}, GetParam().lastWay, 3, 0, 0, 1000});
  }
};

TEST_P(TodayEntryClick, OpensTheChapterAndReadsThePassageTheWayItWasLastRead) {
  // Another chapter is current and Repeat is 2, so the test can show that the click switches the
  // chapter.
  state().CurrentChapter = "1-2\\Al Asr\\";
  form()[form1::Repeat].setText("2");
  form()[form1::TodayButton].click();
  entry(4).click();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ("1-1\\An Nas\\", state().CurrentChapter);
  EXPECT_EQ(GetParam().readAs, rangeWay(form()));
  EXPECT_TRUE(form()[form1::playing].visible());
  waitForStrip();
  const Reading& read = program.progress.readings.back();
  EXPECT_EQ((Passage{kAnNas, 2, 4}), read.passage);
  // Only StepByStep is logged again as itself. Every other way, including WithoutEnd, is read and
  // logged as RangeOnce.
  EXPECT_EQ(
      GetParam().lastWay == ReadingWay::StepByStep ? ReadingWay::StepByStep : ReadingWay::RangeOnce,
      read.way);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TodayEntryClick,
    ::testing::Values(WayCase{"RangeOnce", ReadingWay::RangeOnce, RangeWay::Once},
                      WayCase{"StepByStep", ReadingWay::StepByStep, RangeWay::Drill},
                      WayCase{"NeverReadThatWay", ReadingWay::WithoutEnd, RangeWay::Once}),
    [](const ::testing::TestParamInfo<WayCase>& param) { return std::string(param.param.name); });

struct TransferCase {
  const char* name;
  ControlHandle<Form1, Image> button;
  TransferResult result;
  // The notice's message; none for no notice.
  const char* told;
};

class TodayTransfer : public TodayPanelTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TodayTransfer, MovesTheProgressThroughAChosenFileAndSaysWhatCameOfIt) {
  // The fake file service returns this result whichever way the file goes. imported runs only when
  // something is added to the log.
  program.progressFiles.result = GetParam().result;
  // What a file from another machine adds: a passage due today.
  program.progressFiles.imported = [this] { keep({kAlFalaq, 1, 5}, 60, 3); };
  form()[form1::TodayButton].click();
  form()[GetParam().button].click();
  // One click on export or import makes exactly one call to the file service.
  EXPECT_EQ(1, program.progressFiles.exports + program.progressFiles.imports);
  MsgForm* notice = program.dialog();
  if (GetParam().told == nullptr) {
    // Cases with no file chosen pass when no dialog exists or the dialog is hidden.
    EXPECT_TRUE(notice == nullptr || !notice->window().visible());
  } else {
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(GetParam().told, (*notice)[msg_form::MyMsg].caption());
  }
  // Only a successful import adds the Al Falaq card that is three days late, so only then do slot
  // 4 and the button's count change.
  const bool added =
      GetParam().button == form1::TodayImport && GetParam().result == TransferResult::Done;
  EXPECT_EQ(added ? "الفلق ١–٥، تأخرت ٣ أيام" : "لا مراجعة سابقة اليوم", entry(4).caption());
  EXPECT_EQ(added ? "اليوم (١)" : "اليوم", form()[form1::TodayButton].caption());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TodayTransfer,
    ::testing::Values(
        TransferCase{"Exported", form1::TodayExport, TransferResult::Done, "حُفظ تقدمك في الملف\r"},
        TransferCase{"NotWritten", form1::TodayExport, TransferResult::Refused,
                     "تعذرت كتابة الملف\rولم يتغير شيء من تقدمك"},
        TransferCase{"NoFileToWrite", form1::TodayExport, TransferResult::NoFileChosen, nullptr},
        TransferCase{"Imported", form1::TodayImport, TransferResult::Done,
                     "أضيف ما في الملف إلى تقدمك\r"},
        TransferCase{"NotAProgressFile", form1::TodayImport, TransferResult::Refused,
                     "ليس الملف تقدماً حفظه البرنامج\rولم يتغير شيء من تقدمك"},
        TransferCase{"NoFileToRead", form1::TodayImport, TransferResult::NoFileChosen, nullptr}),
    [](const ::testing::TestParamInfo<TransferCase>& param) {
      return std::string(param.param.name);
    });

// The file is read while the program goes on; what it added shows when the
// reading ends, and not before.
TEST_F(TodayPanelTest, TellsOfAnImportWhenTheFileHasBeenRead) {
  // heldBack keeps the import pending until finishImport. The second of virtual time therefore
  // passes with nothing added and no notice shown.
  program.progressFiles.result = TransferResult::Done;
  program.progressFiles.heldBack = true;
  program.progressFiles.imported = [this] { keep({kAlFalaq, 1, 5}, 60, 3); };
  form()[form1::TodayButton].click();
  form()[form1::TodayImport].click();
  advance(1000);
  MsgForm* notice = program.dialog();
  EXPECT_TRUE(notice == nullptr || !notice->window().visible());
  EXPECT_EQ("اليوم", form()[form1::TodayButton].caption());
  program.progressFiles.finishImport();
  notice = program.dialog();
  ASSERT_NE(nullptr, notice);
  EXPECT_EQ("أضيف ما في الملف إلى تقدمك\r", (*notice)[msg_form::MyMsg].caption());
  EXPECT_EQ("الفلق ١–٥، تأخرت ٣ أيام", entry(4).caption());
  EXPECT_EQ("اليوم (١)", form()[form1::TodayButton].caption());
}

// A log set aside that reads whole is offered back; taken, its practice is drawn.
TEST_F(TodayPanelTest, OffersALogSetAsideThatReadsWholeAndBringsItBack) {
  // The restore label stays hidden while nothing is restorable. It shows once
  // program.progress.restorable holds a log and the panel is opened again.
  Label& restore = form()[form1::TodayRestore];
  form()[form1::TodayButton].click();
  EXPECT_FALSE(restore.visible());
  form()[form1::TodayClose].click();
  program.progress.restorable = std::vector<Reading>{
      {{kAnNas, 1, 3}, ReadingWay::RangeOnce, 3, 0, program.wallClock.now() - kDayMs, 6 * 60'000}};
  form()[form1::TodayButton].click();
  ASSERT_TRUE(restore.visible());
  EXPECT_EQ("استعادة", restore.caption());
  // Until the log is restored, its six-minute reading draws no bar. Once restored, that reading is
  // the only day and so the longest, at full height.
  EXPECT_FLOAT_EQ(0, form()[form1::DayBar[28]].height());
  restore.click();
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(restore.visible());
  EXPECT_FLOAT_EQ(1380, form()[form1::DayBar[28]].height());
  MsgForm* notice = program.dialog();
  ASSERT_NE(nullptr, notice);
  EXPECT_EQ("عاد سجل تدريبك الذي نُحّي جانبًا\rونُحّي ما كان قبله جانبًا، فلم يُحذف شيء",
            (*notice)[msg_form::MyMsg].caption());
}

TEST_F(WithDuePassages, GoesAwayAtAPressElsewhereAndStaysForOneOnIt) {
  form()[form1::TodayButton].click();
  // Presses on an entry and on the panel itself keep the panel open. A press on another control
  // closes it, and the button toggles it.
  entry(2).mouseDown({1, 0, 10, 10});
  form()[form1::TodayPanel].mouseDown({1, 0, 10, 10});
  EXPECT_TRUE(panelShown());
  form()[form1::Image2].mouseDown({1, 0, 10, 10});
  EXPECT_FALSE(panelShown());
  form()[form1::TodayButton].click();
  EXPECT_TRUE(panelShown());
  form()[form1::TodayButton].click();
  EXPECT_FALSE(panelShown());
}

}  // namespace
}  // namespace hifz
