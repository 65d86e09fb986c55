/*
 * Builds the Today panel from the progress store each time it opens, and keeps the due count on
 * its button current. openPanel plans today from the kept cards, fills the seven entry labels and
 * the shared Entries array in step, and draws the chapter and day bars. An entry's click then
 * reads back the passage stored at its slot. The handlers are wired once, in wireTodayPanel, and
 * share one Entries array, so each of them sees what the last opening put there. Earlier start-up
 * and grade handlers are wrapped rather than replaced, and they run before the added step.
 */
#include "navigation/today_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "controls/number_text.h"
#include "dialog/notice.h"
#include "navigation/chapter_selection.h"
#include "navigation/today_text.h"
#include "progress/calendar_day.h"
#include "progress/chapter_names.h"
#include "progress/progress_picture.h"
#include "progress/today.h"
#include "recitation/repetition_settings.h"
#include "recitation/sequencer.h"
#include "shell/form1.h"

namespace hifz {
namespace {

// What each entry of the panel reads when clicked.
using Entries = std::array<std::optional<Passage>, 7>;

// The panel's lists: their first entry and how many entries they have.
struct List {
  // The index, in TodayEntry and Entries, of the list's first slot; the three lists take slots 0,
  // 1–3 and 4–6 of the seven.
  int first;
  int size;
  // The caption for the list's first slot when nothing is due in it; the other slots go blank
  // then.
  const char* empty;
};
constexpr List kNewPortion{0, 1, "لا جديد بعد"};
constexpr List kRecent{1, 3, "لا مراجعة قريبة اليوم"};
constexpr List kOlder{4, 3, "لا مراجعة سابقة اليوم"};

// The bars' room, in twips: chapter bars grow leftwards from the track's
// right end; day bars grow upwards from the base line.
constexpr float kTrackLeft = 240;
// A full share fills the whole track, so a complete bar's left edge sits at kTrackLeft.
constexpr float kTrackWidth = 2580;
constexpr float kDayBase = 7200;
constexpr float kDayHeight = 1380;
// The step that widths and heights are rounded to, so the bars land on whole multiples of it.
constexpr float kPixel = 15;

// Fills one list's labels from `due` in order, and records each shown passage at the same slot of
// `entries`. Passages beyond list.size are not shown. Slots past the due ones are left untouched
// in `entries`, so the caller must clear it first.
void showList(Form1& form, Entries& entries, const List& list, std::span<const DuePassage> due) {
  for (int slot = 0; slot < list.size; ++slot) {
    Label& entry = form[form1::TodayEntry.at(list.first + slot)];
    const auto at = static_cast<std::size_t>(slot);
    if (at < due.size()) {
      entry.setCaption(dueText(due[at].passage, due[at].daysOverdue));
      entries[static_cast<std::size_t>(list.first + slot)] = due[at].passage;
    } else {
      entry.setCaption(slot == 0 && due.empty() ? list.empty : "");
    }
  }
}

// Takes the shares by value so it can sort them, most learned first; stable_sort keeps chapter
// order among equal counts. Only as many chapters as there are bar rows get drawn.
void drawShares(Form1& form, std::vector<ChapterShare> shares) {
  form[form1::NoChapterYet].setVisible(shares.empty());
  std::stable_sort(shares.begin(), shares.end(), [](const ChapterShare& a, const ChapterShare& b) {
    return a.versesLearned > b.versesLearned;
  });
  for (int row = 0; row < form1::ChapterBar.size(); ++row) {
    Label& name = form[form1::ChapterName.at(row)];
    PicturePanel& bar = form[form1::ChapterBar.at(row)];
    const auto at = static_cast<std::size_t>(row);
    const bool shown = at < shares.size();
    name.setVisible(shown);
    form[form1::ChapterTrack.at(row)].setVisible(shown);
    bar.setVisible(shown);
    if (!shown) continue;
    const ChapterShare& share = shares[at];
    name.setCaption(std::string(chapterName(share.chapter)));
    name.setToolTip(arabicDigits(share.versesLearned) + " من " + arabicDigits(share.verses));
    // For 3 of 7 verses learned: 2580 × 3 / 7 ≈ 1105.7, then /15 ≈ 73.7, rounded to 74, then ×15 =
    // 1110 twips. max(1, verses) keeps a chapter of zero verses from dividing by zero.
    const float width = std::round(kTrackWidth * static_cast<float>(share.versesLearned) /
                                   static_cast<float>(std::max(1, share.verses)) / kPixel) *
                        kPixel;
    bar.setWidth(width);
    // Keeps the bar's right end at 240 + 2580 = 2820, so the bar grows leftwards.
    bar.setLeft(kTrackLeft + kTrackWidth - width);
  }
}

void drawMinutes(Form1& form, const std::vector<double>& minutes) {
  // `minutes` comes from minutesPerDay, which always holds kPracticeDays entries, so max_element
  // has an element to return; each DayBar index must stay below that count.
  const double most = *std::max_element(minutes.begin(), minutes.end());
  for (int day = 0; day < form1::DayBar.size(); ++day) {
    // Bar 0 is the oldest day, on the right; the minutes run oldest first too.
    const double spent = minutes[static_cast<std::size_t>(day)];
    float height = 0;
    // A day with any practice gets at least one step of height. With most = 40 and spent = 10:
    // 1380 × 10 / 40 = 345, and 345 / 15 = 23 steps, so the height is 345 and the top is 6855.
    // When most is 0, every day is 0 too, so nothing divides by it.
    if (spent > 0)
      height = std::max(
          kPixel, static_cast<float>(std::round(kDayHeight * spent / most / kPixel)) * kPixel);
    PicturePanel& bar = form[form1::DayBar.at(day)];
    bar.setHeight(height);
    bar.setTop(kDayBase - height);
  }
  form[form1::DayScale].setCaption(
      most > 0 ? "أطول يوم: " + counted(static_cast<std::int64_t>(std::ceil(most)), kMinutes)
               : std::string("لا تدريب في آخر ٣٠ يوماً"));
}

// Plans the whole day again but keeps only its count; the lists are not touched.
void showDueCount(Form1& form) {
  const std::int64_t now = form.platform().wallClock.calendarNow();
  form[form1::TodayButton].setCaption(
      todayButtonText(planToday(form.platform().progress.keptCards(), now).dueCount()));
}

void openPanel(Form1& form, Entries& entries) {
  const Platform& platform = form.platform();
  // `unix` bounds the log query in Unix time; `now` is calendar time, used for the plan and the
  // day buckets.
  const std::int64_t unix = platform.wallClock.now();
  const std::int64_t now = platform.wallClock.calendarNow();
  const std::vector<KeptCard> cards = platform.progress.keptCards();
  const TodayPlan plan = planToday(cards, now);
  // Cleared first, so a slot left empty by this opening cannot replay a passage from the previous
  // one.
  entries = {};
  std::vector<DuePassage> portion;
  // The new portion goes through showList like the reviews do, with 0 days overdue.
  if (plan.newPortion) portion.push_back({*plan.newPortion, 0});
  showList(form, entries, kNewPortion, portion);
  showList(form, entries, kRecent, plan.recent);
  showList(form, entries, kOlder, plan.older);
  drawShares(form, learnedShares(cards));
  drawMinutes(
      form,
      minutesPerDay(platform.progress.readingsSince(unix - (kPracticeDays + 1) * kDayMs), now,
                    [&platform](std::int64_t at) { return platform.wallClock.zoneOffsetAt(at); }));
  // The count comes from the same plan, so the button agrees with the lists just shown.
  form[form1::TodayButton].setCaption(todayButtonText(plan.dueCount()));
  // The restore button shows only while the set-aside log reads whole.
  form[form1::TodayRestore].setVisible(platform.progress.hasRestorableLog());
  form[form1::TodayPanel].setVisible(true);
}

// Opens the passage's chapter and reads the passage as the chapter's last
// range is read again: the current repeat count and pause, its way.
void readEntry(Form1& form, const Passage& passage) {
  // A passage whose chapter the catalog lacks is ignored, and the panel stays open.
  const ChapterRow* chapter = form.catalog().chapterNumbered(passage.chapter);
  if (chapter == nullptr) return;
  // The panel is hidden before the early returns below, so it stays closed even when nothing ends
  // up being read.
  form[form1::TodayPanel].setVisible(false);
  stopAnyReading(form);
  form[form1::Check2].setValue(0);
  try {
    // A chapter being fetched is read once the program starts again on it.
    if (!openChapter(form, *chapter)) return;
  } catch (const std::exception&) {
    // Content without the chapter's folder: nothing to read.
    return;
  }
  const std::optional<Reading> last = form.platform().progress.lastReading(passage);
  // Drill is chosen only when the last replayable reading went step by step. A reading that went
  // once, a single verse, or no reading at all gives Once.
  setRangeWay(form, last && last->way == ReadingWay::StepByStep ? RangeWay::Drill : RangeWay::Once);
  // The passage's bounds are put in place after the way is set and before the two form steps run.
  form[form1::Label10].setCaption(numberText(passage.firstVerse));
  form[form1::Label13].setCaption(numberText(passage.lastVerse));
  form.run(form1::DoingIt);
  form.run(form1::Command2);
}

// The notices after a move of the progress; none when no file was chosen.
void tellTransfer(MsgFormHolder& msgForm, TransferResult result, const char* done,
                  const char* refused) {
  if (result == TransferResult::NoFileChosen) return;
  // Refused is the only other case: it gets the refusal line and the assurance that nothing
  // changed.
  const bool moved = result == TransferResult::Done;
  showNotice(msgForm, {.title = "نقل التقدم",
                       .firstLine = moved ? done : refused,
                       .secondLine = moved ? "" : "ولم يتغير شيء من تقدمك",
                       .blocksMainWindow = true});
}

// Walks up from the control through its containers, so anything nested inside the panel counts as
// on it, as the button itself does.
bool onPanel(const Form1& form, const Control& control) {
  for (const Control* c = &control; c != nullptr; c = c->container())
    if (c == &form[form1::TodayPanel] || c == &form[form1::TodayButton]) return true;
  return false;
}

}  // namespace

void wireTodayPanel(Form1& form, MsgFormHolder& msgForm) {
  // Shared by the open and entry handlers, so the slot clicked is the one the last opening filled.
  // The shared pointer keeps the array alive while any handler holds it.
  const auto entries = std::make_shared<Entries>();
  form[form1::TodayExport].onClick = [&form, &msgForm] {
    tellTransfer(msgForm, form.platform().progressFiles.exportToChosenFile(), "حُفظ تقدمك في الملف",
                 "تعذرت كتابة الملف");
  };
  form[form1::TodayImport].onClick = [&form, &msgForm, entries] {
    form.platform().progressFiles.importFromChosenFile([&form, &msgForm,
                                                        entries](TransferResult result) {
      // The import reports back later. On success the panel is rebuilt before the notice, so it
      // already shows the added progress.
      if (result == TransferResult::Done) openPanel(form, *entries);
      tellTransfer(msgForm, result, "أضيف ما في الملف إلى تقدمك", "ليس الملف تقدماً حفظه البرنامج");
    });
  };
  form[form1::TodayRestore].onClick = [&form, &msgForm, entries] {
    const bool restored = form.platform().progress.restoreLog();
    // The panel is rebuilt whether or not the restore worked, which also refreshes whether the
    // restore button still shows.
    openPanel(form, *entries);
    showNotice(
        msgForm,
        {.title = "استعادة السجل",
         .firstLine = restored ? "عاد سجل تدريبك الذي نُحّي جانبًا" : "تعذرت استعادة سجل تدريبك",
         .secondLine = restored ? "ونُحّي ما كان قبله جانبًا، فلم يُحذف شيء" : "ولم يتغير شيء من تقدمك",
         .blocksMainWindow = true});
  };
  form[form1::TodayButton].onClick = [&form, entries] {
    // Toggles the panel; opening it always rebuilds it from the store.
    if (form[form1::TodayPanel].visible())
      form[form1::TodayPanel].setVisible(false);
    else
      openPanel(form, *entries);
  };
  form[form1::TodayClose].onClick = [&form] { form[form1::TodayPanel].setVisible(false); };
  for (int slot = 0; slot < form1::TodayEntry.size(); ++slot)
    form[form1::TodayEntry.at(slot)].onClick = [&form, entries, slot] {
      // A slot with no passage, such as a blank line in a short list, does nothing.
      if (const std::optional<Passage> passage = (*entries)[static_cast<std::size_t>(slot)])
        readEntry(form, *passage);
    };
  // The earlier load handler is moved into this one and runs first, so this wiring must come after
  // the start-up's. A handler assigned to onLoad later would replace both.
  form.window().onLoad = [&form, before = std::move(form.window().onLoad)] {
    if (before) before();
    showDueCount(form);
  };
  for (const auto grade : {form1::GradeAgain, form1::GradeHard, form1::GradeGood, form1::GradeEasy})
    form[grade].onClick = [&form, before = std::move(form[grade].onClick)] {
      if (before) before();
      showDueCount(form);
    };
}

void wireTodayPanelDismissal(Form1& form) {
  for (Control* control : form.controls()) {
    // Controls on the panel or on its button are skipped. Clicks there keep it open, and the
    // button's own toggle is not undone.
    if (onPanel(form, *control)) continue;
    control->onMouseDown = [&form,
                            before = std::move(control->onMouseDown)](const MouseEvent& event) {
      // The panel hides before the control's own mouse-down handler runs. A handler assigned later
      // replaces this wrapper.
      form[form1::TodayPanel].setVisible(false);
      if (before) before(event);
    };
  }
}

}  // namespace hifz
