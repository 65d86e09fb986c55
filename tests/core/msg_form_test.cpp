/*
 * Tests the `MsgForm` dialog against the `TestProgram` fakes, whose text measurer returns sizes
 * set per caption. The dialog's width, height, message and row positions follow from the measured
 * message and are placed relative to the main window. The caption of `MyBotton` selects which
 * reply row shows. Further tests cover how `showNotice`, the feedback image `Image7` and
 * `tellPlayerLostTwice` fill and open the dialog, which buttons unload it, and whether the main
 * window is disabled, enabled or activated. Others cover the link's colour under the mouse,
 * opening the website, and dragging by the title strip. Cases that unload the dialog or widen it
 * build a fresh `TestProgram`, so no state carries between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialog/notice.h"
#include "dialog/player_lost_notice.h"
#include "test_program.h"

namespace hifz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestProgram;

// The `\r` breaks the caption into two lines. A test gives this exact text a measured size so the
// feedback notice lays out like a 2000 × 480 message.
const std::string kFeedbackText = "لملاحظاتكم وآرائكم\r موقع البرنامج";

// The main window after start-up on a 1024 x 768 screen: Left 1680, Top 1260,
// 12000 x 9000.
class MsgFormTest : public ::testing::Test {
 protected:
  void SetUp() override { program.load(); }
  Form1& main() { return *program.form; }
  // `touch()` returns the loaded dialog, or makes a new one after an unload, as the fresh-dialog
  // test shows.
  MsgForm& dialog() { return program.msgForm->touch(); }
  // Lays out a dialog whose message measures `width` x `height`.
  void layOut(float width, float height, const std::string& selector = "1") {
    // The counter makes each caption unique, so repeated calls in one test never share a measured
    // size in the `sizes` map.
    const std::string text = "message " + std::to_string(++messages);
    program.textMeasure.sizes[text] = {width, height};
    dialog()[msg_form::MyMsg].setCaption(text);
    dialog()[msg_form::MyBotton].setCaption(selector);
    // Setting `Command2` is the step after which these tests read the laid-out sizes and places.
    dialog()[msg_form::Command2].setValue(true);
  }
  TestProgram program;
  int messages = 0;
};

// With the 4230 minimum width, the message is centred at 4230/2 − 2000/2 = 1115. The 1845 height
// is the 480 message plus 1365. The main window's centre is 1680 + 12000/2 = 7680 and 1260 +
// 9000/2 = 5760.
TEST_F(MsgFormTest, LayoutOfATwoLineMessage) {
  layOut(2000, 480);
  MsgForm& form = dialog();
  EXPECT_EQ(form.window().width(), 4230);
  EXPECT_EQ(form.window().height(), 1845);
  EXPECT_EQ(form[msg_form::MyMsg].left(), 1115);
  EXPECT_EQ(form[msg_form::MyMsg].top(), 420);
  EXPECT_EQ(form[msg_form::www].top(), 895);
  EXPECT_EQ(form[msg_form::www].width(), 2000);
  EXPECT_EQ(form[msg_form::www].left(), 1115);
  EXPECT_EQ(form[msg_form::TitleMassage].width(), 2000);
  EXPECT_EQ(form[msg_form::TitleMassage].left(), 1115);
  EXPECT_EQ(form[msg_form::MyR1].left(), 1267.5f);
  EXPECT_EQ(form[msg_form::MyR2].left(), 1267.5f);
  EXPECT_EQ(form[msg_form::MyR3].left(), 862.5f);
  for (const auto row : {msg_form::MyR1, msg_form::MyR2, msg_form::MyR3})
    EXPECT_EQ(form[row].top(), 1340) << row.name();
  EXPECT_TRUE(form[msg_form::MyR1].visible());
  EXPECT_FALSE(form[msg_form::MyR2].visible());
  EXPECT_FALSE(form[msg_form::MyR3].visible());
  // 2000 below and 700 left of the main window's centre (7680, 5760).
  EXPECT_EQ(form.window().top(), 5760 - 922.5f + 2000);
  EXPECT_EQ(form.window().left(), 7680 - 2115 - 700);
  // The title strip keeps its place and size.
  EXPECT_EQ(form[msg_form::TitlePic].width(), 4230);
  EXPECT_EQ(form[msg_form::TitlePic].left(), 0);
}

// 4155 still fits the 4230 width. Above it, the dialog is the message plus 200, e.g. 4156 gives
// 4356. The message stays centred (4356/2 − 4156/2 = 100), while the title picture keeps 4230.
// Each case uses a fresh program because a widened dialog stays wide.
TEST_F(MsgFormTest, OnlyAMessageWiderThan4155WidensTheDialog) {
  const std::pair<float, float> cases[] = {{4155, 4230}, {4156, 4356}, {6000, 6200}};
  for (const auto& [message, dialogWidth] : cases) {
    TestProgram fresh;
    fresh.load();
    fresh.textMeasure.sizes["message"] = {message, 240};
    MsgForm& form = fresh.msgForm->touch();
    form[msg_form::MyMsg].setCaption("message");
    form[msg_form::Command2].setValue(true);
    EXPECT_EQ(form.window().width(), dialogWidth) << message;
    EXPECT_EQ(form[msg_form::MyMsg].left(), dialogWidth / 2 - message / 2) << message;
    EXPECT_EQ(form[msg_form::TitlePic].width(), 4230);
  }
}

// The width never shrinks back, so a later 2000 message is centred in 4356: 2178 − 1000 = 1178.
TEST_F(MsgFormTest, ADialogWidenedOnceStaysWide) {
  layOut(4156, 240);
  layOut(2000, 480);
  EXPECT_EQ(dialog().window().width(), 4356);
  EXPECT_EQ(dialog()[msg_form::MyMsg].left(), 1178);
}

// An odd width gives a half, 4230/2 − 1999/2 = 1115.5, kept as a float. The height is again
// message plus 1365, 255 + 1365 = 1620, and the top uses half of it, 810.
TEST_F(MsgFormTest, LayoutKeepsSinglePrecisionHalves) {
  layOut(1999, 255);
  EXPECT_EQ(dialog()[msg_form::MyMsg].left(), 1115.5f);
  EXPECT_EQ(dialog().window().height(), 1620);
  EXPECT_EQ(dialog().window().top(), 5760 - 810 + 2000);
}

// Surrounding spaces are ignored (" 3 " picks row 3). Numbers outside 1–3, words and the empty
// caption show no row.
TEST_F(MsgFormTest, TheSelectorShowsOneRowOrNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "MyR1"}, {"2", "MyR2"}, {"3", "MyR3"}, {" 3 ", "MyR3"},
      {"0", ""},     {"4", ""},     {"one", ""},   {"", ""},
  };
  for (const auto& [selector, row] : cases) {
    layOut(2000, 480, selector);
    for (const auto each : {msg_form::MyR1, msg_form::MyR2, msg_form::MyR3})
      EXPECT_EQ(dialog()[each].visible(), each.name() == row) << selector << each.name();
    // Room is kept for row 1's height whichever row shows.
    EXPECT_EQ(dialog().window().height(), 1845);
  }
}

// The feedback image opens one always-on-top dialog and leaves the main window enabled. A second
// click while it is open reuses the same dialog and opens no new window.
TEST_F(MsgFormTest, TheFeedbackNoticeIsOneTopMostDialogReusedWhileOpen) {
  program.textMeasure.sizes[kFeedbackText] = {2000, 480};
  main()[form1::Image7].click();
  ASSERT_NE(program.dialog(), nullptr);
  MsgForm& form = *program.dialog();
  const auto handle = form.window().handle();
  EXPECT_THAT(program.windows.opened, ElementsAre(handle));
  EXPECT_THAT(program.windows.topMostCalls, ElementsAre(std::make_pair(handle, true)));
  EXPECT_EQ(form[msg_form::TitleMassage].caption(), "موقع البرنامج");
  EXPECT_EQ(form[msg_form::MyMsg].caption(), kFeedbackText);
  EXPECT_EQ(form[msg_form::MyMsg].width(), 2000);
  EXPECT_EQ(form[msg_form::MyBotton].caption(), "1");
  EXPECT_EQ(form[msg_form::www].caption(), TestProgram::kWebsite);
  EXPECT_EQ(form.window().height(), 1845);
  EXPECT_TRUE(form.window().visible());
  EXPECT_TRUE(main().window().enabled());

  main()[form1::Image7].click();
  EXPECT_EQ(program.dialog(), &form);
  EXPECT_EQ(program.windows.opened.size(), 1u);
  EXPECT_EQ(form[msg_form::MyMsg].caption(), kFeedbackText);
}

// Tells whether the main window took input when the dialog's title was written.
class EnabledAtTitle final : public ControlObserver {
 public:
  explicit EnabledAtTitle(const Control& main) : main_(main) {}
  // Records the main window's enabled state at each caption change of the observed control.
  void controlChanged(const Control&, Property property) override {
    if (property == Property::Caption) seen.push_back(main_.enabled());
  }
  std::vector<bool> seen;

 private:
  // The observer keeps only a reference, so the main window must outlive it.
  const Control& main_;
};

// The single recorded `false` shows the main window was already disabled when the title was
// written. The two lines are joined with `\r`.
TEST_F(MsgFormTest, ABlockingNoticeDisablesTheMainWindowBeforeFillingTheDialog) {
  EnabledAtTitle watch(main().window());
  dialog()[msg_form::TitleMassage].addObserver(&watch);
  showNotice(*program.msgForm,
             {.title = "t", .firstLine = "a", .secondLine = "b", .blocksMainWindow = true});
  EXPECT_THAT(watch.seen, ElementsAre(false));
  EXPECT_FALSE(main().window().enabled());
  EXPECT_EQ(dialog()[msg_form::MyMsg].caption(), "a\rb");
  EXPECT_TRUE(dialog().window().visible());
  // `watch` lives on the stack, so it is removed before it goes out of scope while the dialog
  // stays loaded.
  dialog()[msg_form::TitleMassage].removeObserver(&watch);
}

struct ClosingCase {
  ControlHandle<MsgForm, CommandButton> button;
  bool activatesMain;
};

// Each of these buttons unloads the dialog and re-enables the main window. Only `Command3` also
// activates the main window. Each case starts from a disabled main window in a fresh program.
TEST_F(MsgFormTest, ClosingButtonsUnloadTheDialogAndEnableTheMainWindow) {
  const ClosingCase cases[] = {
      {msg_form::Command3, true}, {msg_form::Command1, false}, {msg_form::Command5, false}};
  for (const auto& c : cases) {
    TestProgram fresh;
    fresh.load();
    fresh.form->window().setEnabled(false);
    MsgForm& form = fresh.msgForm->touch();
    const auto handle = form.window().handle();
    form[c.button].setValue(true);
    EXPECT_EQ(fresh.dialog(), nullptr) << c.button.name();
    EXPECT_THAT(fresh.windows.closed, ElementsAre(handle));
    EXPECT_TRUE(fresh.form->window().enabled());
    if (c.activatesMain)
      EXPECT_THAT(fresh.windows.activated, ElementsAre(TestProgram::kMainWindowHandle));
    else
      EXPECT_THAT(fresh.windows.activated, IsEmpty());
  }
}

// With no action given, these buttons leave the dialog loaded.
TEST_F(MsgFormTest, TheOtherReplyButtonsDoNothing) {
  for (const auto button : {msg_form::ClearData, msg_form::Command6, msg_form::Command4}) {
    dialog()[button].setValue(true);
    EXPECT_NE(program.dialog(), nullptr) << button.name();
  }
}

// After `Command3` unloads a widened dialog, the next touch builds one at the 4230 width with its
// starting caption. The new dialog brings a second open and a second topmost call.
TEST_F(MsgFormTest, TheNextTouchAfterUnloadMakesAFreshDialog) {
  layOut(6000, 480);
  dialog()[msg_form::Command3].setValue(true);
  MsgForm& fresh = dialog();
  EXPECT_EQ(fresh.window().width(), 4230);
  EXPECT_EQ(fresh[msg_form::MyMsg].caption(), "قريبًا إن شاء الله على");
  EXPECT_EQ(program.windows.opened.size(), 2u);
  EXPECT_EQ(program.windows.topMostCalls.size(), 2u);
}

// The first field of the mouse argument is the button state, as the drag test below shows. A press
// on the link gives 0x0000FF, and a move over it gives 0xFF0000, with or without a button. A move
// over `MyMsg` or the window itself resets it to 0, while moves over `TitlePic` or `MyR1` leave it
// unchanged.
TEST_F(MsgFormTest, TheLinkChangesColourUnderTheMouse) {
  Label& link = dialog()[msg_form::www];
  EXPECT_EQ(link.foreColor(), kButtonText);
  link.mouseDown({1, 0, 10, 10});
  EXPECT_EQ(link.foreColor(), 0x0000FFu);
  link.mouseMove({1, 0, 12, 10});
  EXPECT_EQ(link.foreColor(), 0xFF0000u);
  dialog()[msg_form::MyMsg].mouseMove({0, 0, 5, 5});
  EXPECT_EQ(link.foreColor(), 0u);
  link.mouseMove({0, 0, 12, 10});
  dialog().window().mouseMove({0, 0, 5, 5});
  EXPECT_EQ(link.foreColor(), 0u);
  link.mouseMove({0, 0, 12, 10});
  for (const auto elsewhere : {msg_form::TitlePic, msg_form::MyR1})
    dialog()[elsewhere].mouseMove({});
  EXPECT_EQ(link.foreColor(), 0xFF0000u);
}

// Releasing over the link only re-enables the main window. The click lifts topmost, opens the
// website, then closes and unloads the dialog.
TEST_F(MsgFormTest, ReleaseOverTheLinkEnablesTheMainWindowAndTheClickOpensTheWebsite) {
  main().window().setEnabled(false);
  MsgForm& form = dialog();
  const auto handle = form.window().handle();
  Label& link = form[msg_form::www];
  link.mouseDown({1, 0, 10, 10});
  link.mouseUp({1, 0, 10, 10});
  EXPECT_EQ(link.foreColor(), 0xFF0000u);
  EXPECT_TRUE(main().window().enabled());
  EXPECT_THAT(program.shell.opened, IsEmpty());

  link.click();
  EXPECT_THAT(program.windows.topMostCalls,
              ElementsAre(std::make_pair(handle, true), std::make_pair(handle, false)));
  EXPECT_THAT(program.shell.opened, ElementsAre(TestProgram::kWebsite));
  EXPECT_THAT(program.windows.closed, ElementsAre(handle));
  EXPECT_EQ(program.dialog(), nullptr);
}

// The grab point is stored rounded, 100.5 to 100 and 51.5 to 52. Moves with button state 3 or 2
// leave the window still; only state 1 drags it. It moves by (250 − 100, 22 − 52) = (150, −30) to
// 5150, 5970, and the grab point is kept.
TEST_F(MsgFormTest, DraggingByTheTitleStripWithTheLeftButtonAlone) {
  const ControlHandle<MsgForm, Control> strips[] = {msg_form::TitlePic, msg_form::TitleMassage};
  for (const auto strip : strips) {
    WindowControl& window = dialog().window();
    window.setLeft(5000);
    window.setTop(6000);
    Control& handle = dialog()[strip];
    handle.mouseDown({2, 0, 100.5f, 51.5f});
    EXPECT_EQ(dialog().state().TitleDragX, 100) << strip.name();
    EXPECT_EQ(dialog().state().TitleDragY, 52) << strip.name();
    handle.mouseMove({3, 0, 400, 400});
    handle.mouseMove({2, 0, 400, 400});
    EXPECT_EQ(window.left(), 5000);
    EXPECT_EQ(window.top(), 6000);
    handle.mouseMove({1, 0, 250, 22});
    EXPECT_EQ(window.left(), 5150) << strip.name();
    EXPECT_EQ(window.top(), 5970) << strip.name();
    EXPECT_EQ(dialog().state().TitleDragX, 100);
  }
}

// An action shows row 2 with its caption beside the later button. `ClearData` runs the action
// exactly once, and only after the dialog is unloaded. `Command1` closes without running it.
TEST_F(MsgFormTest, ANoticeWithAnActionOffersItBesideLaterAndRunsItOnceTheDialogIsGone) {
  struct Case {
    ControlHandle<MsgForm, CommandButton> button;
    int actions;
  };
  for (const Case c : {Case{msg_form::ClearData, 1}, Case{msg_form::Command1, 0}}) {
    TestProgram fresh;
    fresh.load();
    int actions = 0;
    bool dialogGoneFirst = false;
    showNotice(*fresh.msgForm, {.title = "تنبيه",
                                .firstLine = "a",
                                .secondLine = "b",
                                .actionCaption = "القرّاء",
                                .action = [&] {
                                  ++actions;
                                  dialogGoneFirst = fresh.dialog() == nullptr;
                                }});
    MsgForm& form = *fresh.dialog();
    EXPECT_TRUE(form[msg_form::MyR2].visible());
    EXPECT_FALSE(form[msg_form::MyR1].visible());
    EXPECT_EQ(form[msg_form::ClearData].caption(), "القرّاء");
    EXPECT_EQ(form[msg_form::Command1].caption(), "لاحقًا");
    form[c.button].setValue(true);
    EXPECT_EQ(fresh.dialog(), nullptr) << c.button.name();
    EXPECT_EQ(actions, c.actions) << c.button.name();
    EXPECT_EQ(dialogGoneFirst, c.actions == 1);
    EXPECT_TRUE(fresh.form->window().enabled());
  }
}

// The program's own dialog, in Arabic like the rest of it, and the program
// ends only once the learner has read it, whichever button closes it.
TEST_F(MsgFormTest, APlayerLostTwiceIsToldInTheProgramsDialogBeforeItCloses) {
  // The close callback has not run while the dialog shows and the main window is disabled. Each
  // closing button unloads the dialog first, then runs the callback once.
  for (const auto button : {msg_form::Command3, msg_form::Command1, msg_form::Command5}) {
    TestProgram fresh;
    fresh.load();
    int closes = 0;
    tellPlayerLostTwice(*fresh.msgForm, [&closes] { ++closes; });
    ASSERT_NE(fresh.dialog(), nullptr);
    MsgForm& form = *fresh.dialog();
    EXPECT_EQ(form[msg_form::TitleMassage].caption(), "تنبيه");
    EXPECT_EQ(form[msg_form::MyMsg].caption(),
              "توقّف مشغّل العروض عن العمل مرتين في أقل من دقيقة.\r"
              "سيُغلق البرنامج الآن، ويمكنك فتحه من جديد.");
    EXPECT_TRUE(form.window().visible());
    EXPECT_FALSE(fresh.form->window().enabled());
    EXPECT_EQ(closes, 0);

    form[button].setValue(true);
    EXPECT_EQ(fresh.dialog(), nullptr) << button.name();
    EXPECT_EQ(closes, 1) << button.name();
  }
}

}  // namespace
}  // namespace hifz
