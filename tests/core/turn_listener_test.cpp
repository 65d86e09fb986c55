/*
 * Drives a TurnListener through a recitation in which the learner's turn follows a verse, using a
 * scripted microphone and a virtual clock. The fixture moves the form's turn-begin and turn-end
 * handlers aside, hands both events to its own listener, and sets the verse to play twice. speak
 * feeds quiet or voiced sound in step with the clock. The tests cover the recording option (a take
 * holds the voice plus 50 ms on each side, 16 samples a ms) and the end-on-silence option. They
 * also cover the note shown when nothing was heard, and a microphone that refuses or fails, which
 * turns the options off.
 */
#include "recitation/turn_listener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "recitation_fixture.h"
#include "sound_blocks.h"

namespace hifz {
namespace {

using testing::kQuietRoom;
using testing::kVoice;
using testing::Load;
using testing::MovieLength;

// The turn starts 1500 ms into the reading, which is when untilTheTurn checks the countdown.
constexpr std::int64_t kTurnStart = 1500;
// Five seconds on top of a verse of 37 frames: 5000 + 1480 ms.
constexpr std::int64_t kTurnLength = 6480;

class TurnListening : public testing::RecitationTest {
 protected:
  void SetUp() override {
    RecitationTest::SetUp();
    // This listener takes the turn; the program's own is kept alive, idle,
    // as it stays one of the stop button's observers.
    note = std::make_unique<TurnNote>(form());
    listener = std::make_shared<TurnListener>(form(), *note);
    // The previous handlers are kept in wired rather than dropped, so whatever they capture stays
    // alive while these lambdas replace them.
    wired = {std::move(form()[form1::TurnBegins].onClick),
             std::move(form()[form1::TurnEnds].onClick)};
    form()[form1::TurnBegins].onClick = [this] { listener->turnBegins(); };
    form()[form1::TurnEnds].onClick = [this] { listener->turnEnds(); };
    addMovies({"5-1.gif"}, MovieLength{1400, 37});
    form()[form1::Image5[4]].click();
    // A Repeat of 2 plays the verse twice, so once the first turn ends a second play loads 5-1.gif
    // again.
    form()[form1::Repeat].setText("2");
  }

  void speak(int ms, std::int16_t amplitude) {
    // Advances the program clock by ms while feeding the microphone samples at the given
    // amplitude.
    testing::speakInto(program.microphone, program.clock, ms, amplitude);
  }
  void untilTheTurn() {
    click("5");
    advance(kTurnStart);
    ASSERT_TRUE(form().countdown().visible());
  }
  const TakeShelf& takes() { return listener->takes(); }
  // The recording mark shows only while the turn is being recorded.
  bool marked() { return form()[form1::RecordingMark].visible(); }

  std::unique_ptr<TurnNote> note;
  std::shared_ptr<TurnListener> listener;
  std::pair<std::function<void()>, std::function<void()>> wired;
};

TEST_F(TurnListening, WithRecordingOffNothingListens) {
  untilTheTurn();
  EXPECT_EQ(program.microphone.starts, 0);
  EXPECT_FALSE(marked());
}

TEST_F(TurnListening, TheTurnIsRecordedAndTheVoiceKeptAsTheVersesTake) {
  form()[form1::RecordTurnOption].click();
  untilTheTurn();
  EXPECT_TRUE(program.microphone.listening);
  EXPECT_TRUE(marked());
  speak(500, kQuietRoom);
  speak(1000, kVoice);
  speak(2000, kQuietRoom);
  // speak has already used 3500 ms, so this brings the clock to the turn's end.
  advance(kTurnLength - 3500);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + kTurnLength, "5-1.gif"})) << "the turn ran its time";
  EXPECT_FALSE(program.microphone.listening);
  EXPECT_EQ(program.microphone.stops, 1);
  EXPECT_FALSE(marked());
  ASSERT_EQ(takes().size(), 1U);
  const Take& take = *takes().last();
  EXPECT_EQ(take.verse, (VerseKey{114, 5}));
  // The voice and 50 ms on each side.
  EXPECT_EQ(take.samples.size(), 1100U * 16);
  // takenAt is the turn's start on the program's epoch, not the moment the voice began.
  EXPECT_EQ(take.sampleRate, 16000);
  EXPECT_EQ(take.takenAt, testing::TestProgram::kEpoch + kTurnStart);
}

TEST_F(TurnListening, ANewReadingStartsWithNoTake) {
  form()[form1::RecordTurnOption].click();
  untilTheTurn();
  speak(500, kQuietRoom);
  speak(1000, kVoice);
  form()[form1::playing].click();
  EXPECT_EQ(takes().size(), 1U) << "a stopped turn keeps what was said";
  // Starting a new reading clears the shelf.
  click("5");
  EXPECT_EQ(takes().size(), 0U);
}

TEST_F(TurnListening, ATurnWithoutVoiceKeepsNoTake) {
  form()[form1::RecordTurnOption].click();
  untilTheTurn();
  speak(3000, kQuietRoom);
  advance(kTurnLength);
  EXPECT_EQ(takes().size(), 0U);
}

TEST_F(TurnListening, EndWhenIStopEndsTheTurnAfterASecondAndAHalfOfQuiet) {
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  EXPECT_FALSE(marked()) << "listening without recording shows no mark";
  speak(500, kQuietRoom);
  speak(1000, kVoice);
  // 1480 ms of quiet is just under the 1.5 s limit; 20 ms more reaches it and ends the turn early.
  speak(1480, kQuietRoom);
  EXPECT_TRUE(form().countdown().visible());
  speak(20, kQuietRoom);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + 2980, "5-1.gif"}));
  EXPECT_FALSE(form().countdown().visible());
  EXPECT_FALSE(program.microphone.listening);
  EXPECT_EQ(takes().size(), 0U) << "not recording";
  // The early end started the verse's second play. Letting a full turn length pass must not start
  // a third.
  advance(kTurnLength);
  const auto plays = std::count_if(loads.begin(), loads.end(),
                                   [](const Load& load) { return load.second == "5-1.gif"; });
  EXPECT_EQ(plays, 2) << "the early end started the next play once";
}

TEST_F(TurnListening, ATurnThatRanItsTimeWithoutVoiceSaysItHeardNothing) {
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  speak(3000, kQuietRoom);
  EXPECT_FALSE(form()[form1::TurnNote].visible());
  advance(kTurnLength - 3000);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + kTurnLength, "5-1.gif"}));
  EXPECT_TRUE(form()[form1::TurnNote].visible());
  EXPECT_EQ(form()[form1::TurnNote].caption(), "لم أسمعك");
  // The note stays for 2500 ms: it is still visible at 2499 and gone at 2500.
  advance(2499);
  EXPECT_TRUE(form()[form1::TurnNote].visible());
  advance(1);
  EXPECT_FALSE(form()[form1::TurnNote].visible());
}

TEST_F(TurnListening, ALearnerWhoRecitesWithoutAPauseIsHeardAndTheTakeKept) {
  form()[form1::RecordTurnOption].click();
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  speak(300, kQuietRoom);
  // The voice runs to the turn's end with no pause, so end-on-silence never fires and the turn
  // runs its full time.
  speak(static_cast<int>(kTurnLength) - 300, kVoice);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + kTurnLength, "5-1.gif"})) << "the turn ran its time";
  EXPECT_FALSE(form()[form1::TurnNote].visible());
  // The voice starts at 300 ms, so with its 50 ms margin the take runs from 250 ms to kTurnLength,
  // 16 samples a ms.
  ASSERT_EQ(takes().size(), 1U);
  // The voice to the turn's end, and 50 ms before it.
  EXPECT_EQ(takes().last()->samples.size(), static_cast<std::size_t>(kTurnLength - 250) * 16);
}

TEST_F(TurnListening, AStoppedTurnSaysNothing) {
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  speak(1000, kQuietRoom);
  form()[form1::playing].click();
  EXPECT_FALSE(form()[form1::TurnNote].visible());
}

TEST_F(TurnListening, WithoutAMicrophoneTheOptionsTurnOffSayingWhyOnce) {
  // With a refusal set, the microphone declines to start.
  program.microphone.refusal = "no source";
  form()[form1::RecordTurnOption].click();
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  // The refusal turns both options off, saves turn/record as false and logs one line.
  EXPECT_EQ(form()[form1::RecordTurn].value(), 0);
  EXPECT_EQ(form()[form1::EndOnSilence].value(), 0);
  EXPECT_EQ(caption(form1::RecordTurnOption), "☐ سجّل دوري");
  EXPECT_EQ(caption(form1::TurnOptionsNote), "لا يُسمع الميكروفون، فلا تسجيل");
  EXPECT_THAT(program.diagnostics.lines,
              ::testing::ElementsAre(
                  "the learner's turn cannot be heard (no source): recording is turned off"));
  EXPECT_EQ(program.settings.kept.at("turn/record"), "false");
  EXPECT_FALSE(marked());
  advance(kTurnLength);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + kTurnLength, "5-1.gif"}));
  // The run goes on through the second turn. With the options off, the microphone is not started
  // again and no second diagnostic is logged.
  advance(kTurnStart + kTurnLength);
  EXPECT_EQ(program.microphone.starts, 1);
  EXPECT_EQ(program.diagnostics.lines.size(), 1U);
}

TEST_F(TurnListening, AMicrophoneThatFailsMidTurnLeavesNoTakeAndTheTurnRunsItsTime) {
  form()[form1::RecordTurnOption].click();
  form()[form1::EndOnSilenceOption].click();
  untilTheTurn();
  speak(500, kQuietRoom);
  speak(1000, kVoice);
  // A failure mid-turn drops the take so far, hides the mark and switches RecordTurn off.
  program.microphone.fail("the source went away");
  EXPECT_FALSE(marked());
  EXPECT_EQ(form()[form1::RecordTurn].value(), 0);
  EXPECT_EQ(program.diagnostics.lines.size(), 1U);
  speak(2000, kQuietRoom);  // nothing listens: no early end
  advance(kTurnLength - 3500);
  EXPECT_EQ(loads.back(), (Load{kTurnStart + kTurnLength, "5-1.gif"}));
  EXPECT_EQ(takes().size(), 0U);
}

}  // namespace
}  // namespace hifz
