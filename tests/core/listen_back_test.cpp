/*
 * Tests listening back to the learner's recorded turn after a reading: the take plays, then the
 * verse, then the menu returns, with a loudness picture shown along the way. It also covers
 * keeping the take. SetUp picks verse 5 of a 1400 ms movie with two repeats and turns on recording
 * of the turn. reciteOnce clicks the verse and feeds the microphone half a second of quiet, a
 * second of voice and a second of quiet through the fake clock. The fake take player, verse
 * sounds, listening view and take files record what was asked of them, so each test moves the
 * clock and ends the take by hand.
 */
#include "recitation/listen_back.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "recitation/listening_picture.h"
#include "recitation_fixture.h"
#include "sound_blocks.h"

namespace hifz {
namespace {

using testing::kQuietRoom;
using testing::kVoice;
using testing::Load;
using testing::MovieLength;

// Verse 5 twice, its turn between the plays recorded: five seconds on top of
// its 1400 ms.
class ListenBackTest : public testing::RecitationTest {
 protected:
  void SetUp() override {
    RecitationTest::SetUp();
    state().MenuMovie = "Menu.gif";
    addMovies({"5-1.gif"}, MovieLength{1400, 37});
    form()[form1::Image5[4]].click();
    form()[form1::Repeat].setText("2");
    // The option is a toggle: WithoutATake clicks it once more to turn recording off.
    form()[form1::RecordTurnOption].click();
  }
  void speak(int ms, std::int16_t amplitude) {
    testing::speakInto(program.microphone, program.clock, ms, amplitude);
  }
  // The verse, the learner's second of voice in the turn, the verse again.
  void reciteOnce() {
    click("5");
    advance(1500);
    speak(500, kQuietRoom);
    speak(1000, kVoice);
    speak(1000, kQuietRoom);
    // The 2500 ms spoken has already moved the clock, so the last wait takes it off 6480 + 2000,
    // leaving the clock 9980 ms after the click.
    advance(6480 - 2500 + 2000);
  }
  bool offered() {
    return form()[form1::ListenBack].visible() && form()[form1::KeepTake].visible();
  }
};

TEST_F(ListenBackTest, AfterTheReadingTheTakeIsHeardThenTheVerseThenTheMenuComesBack) {
  reciteOnce();
  ASSERT_FALSE(form()[form1::playing].visible()) << "the reading has ended";
  EXPECT_TRUE(offered());
  const std::size_t loaded = loads.size();
  form()[form1::ListenBack].click();
  // 1100 ms of take at 16000 samples a second is 1100 × 16 = 17600 samples.
  EXPECT_THAT(program.takePlayer.played, ::testing::ElementsAre(std::pair(1100U * 16, 16000)));
  EXPECT_EQ(loads.size(), loaded) << "the verse waits for the take";
  // The verse is due at takeEnd, once the player reports the 1100 ms take finished.
  const std::int64_t takeEnd = program.clock.now() + 1100;
  advance(1100);
  program.takePlayer.end();
  EXPECT_EQ(loads.back(), (Load{takeEnd, "5-1.gif"}));
  EXPECT_TRUE(flash1().playing);
  advance(1400 + 250);
  // The menu returns 1500 ms after the verse starts, within the 1650 ms advanced: the verse's 1400
  // ms plus 100.
  EXPECT_EQ(loads.back(), (Load{takeEnd + 1500, "Menu.gif"}));
  EXPECT_TRUE(offered()) << "to be heard again";
}

TEST_F(ListenBackTest, TheLoudnessOfTheTakeAndTheVerseShowsUntilTheMenuComesBack) {
  program.verseSounds.sound = VerseSound{testing::squareWave(2200, kVoice), 16000, 2.2};
  reciteOnce();
  form()[form1::ListenBack].click();
  EXPECT_THAT(program.verseSounds.asked, ::testing::ElementsAre(::testing::EndsWith("5-1.gif")));
  ASSERT_TRUE(program.listeningView.shown);
  const ListeningPicture& picture = *program.listeningView.shown;
  EXPECT_EQ(picture.take.length, "١٫١ ث");
  EXPECT_EQ(picture.verse.length, "٢٫٢ ث");
  // The take's 1100 ms is half of the verse's 2200 ms, so its levels fill half the columns. Its
  // loudest level is 20·log10(3000/32768) ≈ −20.8.
  EXPECT_EQ(picture.take.levels.size(), ListeningPicture::kColumns / 2);
  // The voice's square wave, at 3000 of 32768.
  EXPECT_NEAR(*std::max_element(picture.take.levels.begin(), picture.take.levels.end()), -20.8,
              0.1);
  advance(1100);
  program.takePlayer.end();
  EXPECT_TRUE(program.listeningView.shown) << "while the verse plays";
  advance(1400 + 250);
  EXPECT_FALSE(program.listeningView.shown);
}

TEST_F(ListenBackTest, ATakeWhoseEndNeverComesLeavesNoPictureBehind) {
  reciteOnce();
  form()[form1::ListenBack].click();
  // With no end reported, the picture is cleared between 4000 and 4100 ms after the click.
  advance(1100 + 2900);
  EXPECT_TRUE(program.listeningView.shown) << "the take's end may yet come";
  advance(100);
  EXPECT_FALSE(program.listeningView.shown);
}

TEST_F(ListenBackTest, ATakeWhoseEndComesLateStillShowsBesideTheVerse) {
  reciteOnce();
  form()[form1::ListenBack].click();
  // An end at 3600 ms is late for the 1100 ms take but still before that 4000 ms mark, so the
  // verse plays beside the picture.
  advance(3600);
  program.takePlayer.end();
  advance(1000);
  EXPECT_TRUE(flash1().playing);
  EXPECT_TRUE(program.listeningView.shown);
}

TEST_F(ListenBackTest, AVerseWhoseSoundCannotBeReadLeavesTheTakeAlone) {
  reciteOnce();
  form()[form1::ListenBack].click();
  ASSERT_TRUE(program.listeningView.shown);
  // No verse sound was set in this test, so the take alone fills every column.
  EXPECT_FALSE(program.listeningView.shown->hasVerse);
  EXPECT_EQ(program.listeningView.shown->take.levels.size(), ListeningPicture::kColumns);
}

TEST_F(ListenBackTest, WithoutATakeNothingIsOffered) {
  form()[form1::RecordTurnOption].click();
  reciteOnce();
  EXPECT_FALSE(offered());
}

TEST_F(ListenBackTest, AReadingThatBeginsSilencesTheTakeAndEmptiesTheShelf) {
  reciteOnce();
  form()[form1::ListenBack].click();
  ASSERT_TRUE(program.takePlayer.playing());
  ASSERT_TRUE(program.listeningView.shown);
  click("5");
  EXPECT_FALSE(program.takePlayer.playing());
  EXPECT_FALSE(program.listeningView.shown);
  // The new reading stops the take exactly once.
  EXPECT_EQ(program.takePlayer.stops, 1);
  EXPECT_FALSE(offered());
}

TEST_F(ListenBackTest, KeepWritesTheLastTakeAndSaysSo) {
  reciteOnce();
  form()[form1::KeepTake].click();
  ASSERT_EQ(program.takeFiles.kept.size(), 1U);
  EXPECT_EQ(program.takeFiles.kept[0].verse, (VerseKey{114, 5}));
  // The stamp matches where the first advance of reciteOnce left the clock.
  EXPECT_EQ(program.takeFiles.kept[0].takenAt, testing::TestProgram::kEpoch + 1500);
  EXPECT_EQ(caption(form1::TurnNote), "حُفظ تسجيلك");
  EXPECT_TRUE(form()[form1::TurnNote].visible());
  EXPECT_TRUE(program.diagnostics.lines.empty());
}

TEST_F(ListenBackTest, ATakeThatCannotBeWrittenOrPlayedIsSaid) {
  reciteOnce();
  // The refusal's text reappears in the diagnostic line.
  program.takeFiles.refusal = "the disk is full";
  form()[form1::KeepTake].click();
  EXPECT_EQ(caption(form1::TurnNote), "تعذّر حفظ تسجيلك");
  EXPECT_THAT(program.diagnostics.lines,
              ::testing::ElementsAre("the take could not be kept: the disk is full"));
  // A player that cannot play gets its own note and leaves no picture.
  program.takePlayer.broken = true;
  form()[form1::ListenBack].click();
  EXPECT_EQ(caption(form1::TurnNote), "تعذّر إسماعك");
  EXPECT_FALSE(program.listeningView.shown);
}

}  // namespace
}  // namespace hifz
