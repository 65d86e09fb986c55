/*
 * Tests `listeningPicture`, which turns a recorded take of 16-bit samples and an optional
 * reference verse into columns of levels in dB on one shared time axis, and `secondsText`, which
 * writes a length in Arabic-Indic digits. The helpers build 1 kHz sine tones and silences, join
 * them, and wrap samples into a `VerseSound` whose length is derived from its sample count and
 * rate. The tests check several rules. The longer sound spans `kColumns` columns and the shorter
 * gets its proportional share from the same start. Columns with nothing above the scale read
 * `kQuietestDb`. An empty or unreadable side leaves the other side drawn as usual.
 */
#include "recitation/listening_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace hifz {
namespace {

using ::testing::Each;
using ::testing::FloatNear;
using ::testing::SizeIs;

// The take's rate, and the default rate of the tone and silence helpers.
constexpr int kRate = 16000;
constexpr int kColumns = ListeningPicture::kColumns;
constexpr float kQuietest = ListeningPicture::kQuietestDb;
// The RMS of a sine wave at half of full scale: 20 log10(0.5 / sqrt 2).
constexpr float kHalfScaleSineDb = -9.03F;

// The sample count is seconds × rate rounded, e.g. 1.0 s at 16000 gives 16000 samples. Each sample
// is amplitude × 32767 × sin of a 1 kHz phase, so at 16 kHz one cycle is 16 samples.
std::vector<std::int16_t> tone(double seconds, double amplitude, int rate = kRate) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(
        std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 1000 * i / rate)));
  }
  return samples;
}

// The vector is value-initialised, so every sample is zero.
std::vector<std::int16_t> silence(double seconds, int rate = kRate) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(std::lround(seconds * rate)));
}

// `first` is taken by value, so the caller's vector is untouched and the appended copy is
// returned.
std::vector<std::int16_t> joined(std::vector<std::int16_t> first,
                                 const std::vector<std::int16_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The length comes from the samples, e.g. 88200 samples at 44100 give 2.0 s.
VerseSound verseOf(std::vector<std::int16_t> samples, int rate = kRate) {
  const double seconds = static_cast<double>(samples.size()) / rate;
  return VerseSound{std::move(samples), rate, seconds};
}

// With a take and a verse of equal length, both fill every column. A steady half-scale tone puts
// each column within 0.05 dB of the sine's RMS.
TEST(ListeningPictureTest, AToneFillsTheWidthAtItsLevel) {
  const std::vector<std::int16_t> take = tone(1.0, 0.5);
  const ListeningPicture picture = listeningPicture(take, kRate, verseOf(tone(1.0, 0.5)));
  EXPECT_THAT(picture.take.levels, SizeIs(kColumns));
  EXPECT_THAT(picture.take.levels, Each(FloatNear(kHalfScaleSineDb, 0.05F)));
  EXPECT_THAT(picture.verse.levels, SizeIs(kColumns));
  EXPECT_DOUBLE_EQ(picture.take.seconds, 1.0);
  EXPECT_EQ(picture.take.length, "١٫٠ ث");
  EXPECT_EQ(picture.take.name, "تسجيلك");
  EXPECT_EQ(picture.verse.name, "القارئ");
}

// The tone's RMS is 20 log10(0.0005 / √2) ≈ −69 dB, which the test expects to clamp to `kQuietest`
// like the silence.
TEST(ListeningPictureTest, SilenceAndSoundBelowTheScaleLieOnItsFloor) {
  const std::vector<std::int16_t> take = joined(silence(0.5), tone(0.5, 0.0005));
  const ListeningPicture picture = listeningPicture(take, kRate, std::nullopt);
  EXPECT_THAT(picture.take.levels, SizeIs(kColumns));
  EXPECT_THAT(picture.take.levels, Each(kQuietest));
}

// The 2 s verse sets the axis, so the 1 s take ends halfway, at `kColumns / 2`.
TEST(ListeningPictureTest, TheShorterSoundEndsWhereItsTimeEndsOnTheLongersAxis) {
  const std::vector<std::int16_t> take = tone(1.0, 0.5);
  const ListeningPicture picture = listeningPicture(take, kRate, verseOf(tone(2.0, 0.5)));
  EXPECT_THAT(picture.verse.levels, SizeIs(kColumns));
  EXPECT_THAT(picture.take.levels, SizeIs(kColumns / 2));
  EXPECT_EQ(picture.verse.length, "٢٫٠ ث");
  EXPECT_EQ(picture.take.length, "١٫٠ ث");
}

// The 1 s take gets half the width. With 2 s over 240 columns, each column is about 8.3 ms wide,
// so column 60 is the first to start at 0.5 s.
TEST(ListeningPictureTest, BothBeginWhereTheOneTimeAxisBegins) {
  // Over 2 s, 120 columns a second: what happens at 0.5 s lies in column 60 of both.
  const std::vector<std::int16_t> take = joined(silence(0.5), tone(0.5, 0.5));
  const ListeningPicture picture =
      listeningPicture(take, kRate, verseOf(joined(tone(0.5, 0.5), silence(1.5))));
  ASSERT_THAT(picture.take.levels, SizeIs(kColumns / 2));
  EXPECT_EQ(picture.take.levels[59], kQuietest);
  EXPECT_NEAR(picture.take.levels[60], kHalfScaleSineDb, 0.05);
  EXPECT_NEAR(picture.verse.levels[59], kHalfScaleSineDb, 0.05);
  EXPECT_EQ(picture.verse.levels[60], kQuietest);
}

// Column 120 starts at exactly 30.0 s and holds the whole 40 ms tone. Averaged over the full 250
// ms column, the level would sit about 10 log10(0.04 / 0.25) ≈ 8 dB lower. The test expects the
// tone's own level instead.
TEST(ListeningPictureTest, AShortWordInAWideColumnShowsAtItsOwnLevel) {
  // A minute over 240 columns: a quarter of a second each, 40 ms of voice in one.
  const std::vector<std::int16_t> take =
      joined(joined(silence(30.0), tone(0.04, 0.5)), silence(29.96));
  const ListeningPicture picture = listeningPicture(take, kRate, std::nullopt);
  ASSERT_THAT(picture.take.levels, SizeIs(kColumns));
  EXPECT_NEAR(picture.take.levels[120], kHalfScaleSineDb, 0.05);
  EXPECT_EQ(picture.take.levels[119], kQuietest);
  EXPECT_EQ(picture.take.levels[121], kQuietest);
}

// Columns 0–119 end by 0.2 s and column 120 starts there. Each column reads the window it falls
// in, so the edge is sharp, with no smeared column.
TEST(ListeningPictureTest, AColumnNarrowerThanAWindowShowsTheWindowItLiesIn) {
  // 0.4 s over 240 columns: 1.7 ms each, twelve columns to a 20 ms window.
  const std::vector<std::int16_t> take = joined(tone(0.2, 0.5), silence(0.2));
  const ListeningPicture picture = listeningPicture(take, kRate, std::nullopt);
  ASSERT_THAT(picture.take.levels, SizeIs(kColumns));
  EXPECT_NEAR(picture.take.levels[119], kHalfScaleSineDb, 0.05);
  EXPECT_EQ(picture.take.levels[120], kQuietest);
}

// An empty take has no columns and a zero length, while the 3 s verse still fills the width.
TEST(ListeningPictureTest, AnEmptyTakeLeavesTheVerseAlone) {
  const ListeningPicture picture = listeningPicture({}, kRate, verseOf(tone(3.0, 0.5)));
  EXPECT_TRUE(picture.take.levels.empty());
  EXPECT_EQ(picture.take.length, "٠٫٠ ث");
  EXPECT_THAT(picture.verse.levels, SizeIs(kColumns));
}

// With no verse, `hasVerse` is false and the 1.5 s take alone sets the axis, so it fills every
// column.
TEST(ListeningPictureTest, AVerseThatCannotBeReadLeavesTheTakeAlone) {
  const std::vector<std::int16_t> take = tone(1.5, 0.5);
  const ListeningPicture picture = listeningPicture(take, kRate, std::nullopt);
  EXPECT_FALSE(picture.hasVerse);
  EXPECT_THAT(picture.take.levels, SizeIs(kColumns));
}

// A verse with no samples and rate 0 still counts as present. Its 4.0 s sets the axis, so the 1 s
// take gets a quarter of the columns.
TEST(ListeningPictureTest, AVerseKnownOnlyByItsLengthStillSetsTheAxis) {
  const std::vector<std::int16_t> take = tone(1.0, 0.5);
  const ListeningPicture picture = listeningPicture(take, kRate, VerseSound{{}, 0, 4.0});
  EXPECT_TRUE(picture.hasVerse);
  EXPECT_TRUE(picture.verse.levels.empty());
  EXPECT_EQ(picture.verse.length, "٤٫٠ ث");
  EXPECT_THAT(picture.take.levels, SizeIs(kColumns / 4));
}

// The verse's samples are placed by its own rate. Its 1 s tone of 44100 samples ends at column 119
// of 240, as a 1 s tone at 16 kHz would.
TEST(ListeningPictureTest, TheVerseAtAnotherRateKeepsItsTime) {
  // 44.1 kHz against the take's 16 kHz: equal lengths fill equal widths.
  const std::vector<std::int16_t> take = tone(2.0, 0.5);
  const ListeningPicture picture = listeningPicture(
      take, kRate, verseOf(joined(tone(1.0, 0.5, 44100), silence(1.0, 44100)), 44100));
  ASSERT_THAT(picture.verse.levels, SizeIs(kColumns));
  EXPECT_NEAR(picture.verse.levels[119], kHalfScaleSineDb, 0.05);
  EXPECT_EQ(picture.verse.levels[120], kQuietest);
}

// With neither sound there is no axis, so nothing is drawn and `hasVerse` is false.
TEST(ListeningPictureTest, NothingAtAllDrawsNothing) {
  const ListeningPicture picture = listeningPicture({}, kRate, std::nullopt);
  EXPECT_TRUE(picture.take.levels.empty());
  EXPECT_FALSE(picture.hasVerse);
}

// Rounding is to the nearest tenth, e.g. 2.46 becomes 2.5, and 12.96 carries into the units as
// 13.0. Zero and negative lengths both write as zero.
TEST(ListeningPictureTest, LengthsAreWrittenToTheTenthInArabicIndicDigits) {
  EXPECT_EQ(secondsText(2.44), "٢٫٤ ث");
  EXPECT_EQ(secondsText(2.46), "٢٫٥ ث");
  EXPECT_EQ(secondsText(12.96), "١٣٫٠ ث");
  EXPECT_EQ(secondsText(0), "٠٫٠ ث");
  EXPECT_EQ(secondsText(-1), "٠٫٠ ث");
}

}  // namespace
}  // namespace hifz
