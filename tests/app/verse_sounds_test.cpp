/*
 * Checks how MovieVerseSounds::soundOf reads a verse's sound from a movie file: which sound it
 * picks, how it turns the samples into 16-bit mono at the sound's own rate, how it measures the
 * length, and when it gives nothing at all. Each test writes movie bytes into a FakeFileSystem
 * under the one path kMovie and asks for that path. Movies come from swf::MovieBuilder, or from
 * rawSoundMovie() when a DefineSound's format byte, declared sample count or body must be set by
 * hand, including values the builder would never write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "content/recited/mp3_frames.h"
#include "fake_file_system.h"
#include "platform/movie_verse_sounds.h"
#include "recitation_files.h"
#include "swf/bytes.h"
#include "swf/tag_codes.h"
#include "swf/writer.h"

namespace hifz {
namespace {

// The path ends in .gif yet holds movie bytes in these tests, so what soundOf() finds depends on
// the contents alone.
constexpr const char* kMovie = "C:\\Hifz\\data\\114\\1-1.gif";
constexpr double kFrameRate = 12;

std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The RMS level, in dBFS, of the middle half of `samples`.
double middleLevel(const std::vector<std::int16_t>& samples) {
  // Mean of the squared samples scaled to full scale 1.0, in decibels. A sine of amplitude 0.5 has
  // mean square 0.125, and 10 × log10(0.125) is -9.03, the value in kHalfScaleSineDb. Leaving out
  // a quarter at each end keeps the encoder's delay and padding out of the level.
  double energy = 0;
  const std::size_t from = samples.size() / 4;
  const std::size_t to = samples.size() * 3 / 4;
  for (std::size_t i = from; i < to; ++i) energy += std::pow(samples[i] / 32768.0, 2);
  return 10 * std::log10(energy / static_cast<double>(to - from));
}

// A sine wave at half of full scale.
constexpr double kHalfScaleSineDb = -9.03;

swf::MovieBuilder builder() {
  swf::MovieOptions options;
  options.frameRate = kFrameRate;
  return swf::MovieBuilder(options);
}

// A verse's movie as the content makes it: its sound started on the first frame.
std::vector<std::uint8_t> eventMovie(const swf::Pcm& sound) {
  swf::MovieBuilder movie = builder();
  movie.startSound(movie.defineSound(sound));
  movie.stop();
  // zlib-compressed, so these tests also cover inflating the body before the tags are read.
  return movie.build(swf::Compression::kZlib);
}

// A movie with one DefineSound of a body made by hand, started on its first frame.
std::vector<std::uint8_t> rawSoundMovie(std::uint8_t format, std::uint32_t declared,
                                        const std::vector<std::uint8_t>& data) {
  // DefineSound body: sound id 1, the format byte, the declared sample count in 32 bits, then the
  // data, written unchecked, so the header may claim far more or fewer samples than `data` holds.
  swf::ByteWriter sound;
  sound.u16(1);
  sound.u8(format);
  sound.u32(declared);
  sound.bytes(data);
  swf::ByteWriter start;
  // StartSound of id 1 with a flags byte of 0.
  start.u16(1);
  start.u8(0);
  swf::ByteWriter tags;
  for (const auto& [code, body] : {std::pair(swf::tag::kDefineSound, sound.take()),
                                   std::pair(swf::tag::kStartSound, start.take()),
                                   std::pair(swf::tag::kShowFrame, std::vector<std::uint8_t>{})}) {
    // Every tag is written in long form, with the code shifted left by 6, the low six bits all set
    // and a 32-bit length after, which carries any body size, empty included.
    tags.u16(static_cast<std::uint16_t>(code << 6 | 0x3f));
    tags.u32(static_cast<std::uint32_t>(body.size()));
    tags.bytes(body);
  }
  tags.u16(0);  // End
  // The frame size (5 bits of 0: an empty rectangle), rate and count.
  swf::ByteWriter file;
  // The four zero bytes after the version hold the file length until it is patched below.
  file.bytes(std::vector<std::uint8_t>{'F', 'W', 'S', 10, 0, 0, 0, 0, 0, 0, 12, 1, 0});
  file.bytes(tags.data());
  std::vector<std::uint8_t> bytes = file.take();
  const auto length = static_cast<std::uint32_t>(bytes.size());
  // The length counts the whole file and goes little-endian into bytes 4 to 7.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return bytes;
}

class VerseSoundsTest : public ::testing::Test {
 protected:
  // Adds the bytes under kMovie in the fake file system, then asks the reader for that same path.
  std::optional<VerseSound> soundOf(const std::vector<std::uint8_t>& movie) {
    files.addFile(kMovie, asText(movie));
    return sounds.soundOf(kMovie);
  }

  testing::FakeFileSystem files;
  MovieVerseSounds sounds{files};
};

TEST_F(VerseSoundsTest, TheSoundAVerseStartsIsReadWhole) {
  // At 22050 Hz, 1.5 s is 33075 samples; all must come back unchanged, with a length of exactly
  // 1.5 s.
  const swf::Pcm tone = swf::sineTone(440, 1.5, 0.5, swf::SampleRate::k22050);
  const std::optional<VerseSound> sound = soundOf(eventMovie(tone));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, tone.samples);
  EXPECT_EQ(sound->sampleRate, 22050);
  EXPECT_DOUBLE_EQ(sound->seconds, 1.5);
}

TEST_F(VerseSoundsTest, TheSoundStartedIsReadNotTheFirstDefined) {
  swf::MovieBuilder movie = builder();
  // Defined but never started, and at a rate unlike the verse's, so a wrong pick would show in the
  // sample rate as well as in the samples.
  movie.defineSound(swf::sineTone(1575, 0.1, 0.5, swf::SampleRate::k22050));
  const swf::Pcm verse = swf::sineTone(440, 0.5, 0.25, swf::SampleRate::k11025);
  movie.startSound(movie.defineSound(verse));
  const std::optional<VerseSound> sound = soundOf(movie.build());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, verse.samples);
  EXPECT_EQ(sound->sampleRate, 11025);
}

TEST_F(VerseSoundsTest, AStreamIsReadWhenNoSoundIsStarted) {
  const swf::Pcm tone = swf::sineTone(440, 1.0, 0.5, swf::SampleRate::k22050);
  swf::MovieBuilder movie = builder();
  movie.streamSound(tone);
  // 13 frames at 12 a second last about 1.08 s, longer than the 1 s tone, yet the expected length
  // is the tone's 1.0 s and not the timeline's.
  for (int frame = 0; frame < 13; ++frame) movie.showFrame();
  const std::optional<VerseSound> sound = soundOf(movie.build());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, tone.samples);
  EXPECT_DOUBLE_EQ(sound->seconds, 1.0);
}

// A recited verse: MP3 frames as the content builder stores them.
struct Mp3Case {
  // Rate and channel count of the MP3 the test encodes.
  int sampleRate;
  int channels;
};

class RecitedVerseSoundsTest : public VerseSoundsTest,
                               public ::testing::WithParamInterface<Mp3Case> {};

TEST_P(RecitedVerseSoundsTest, AnMp3SoundIsDecodedToOneChannelAtItsLevel) {
  const auto [rate, channels] = GetParam();
  auto read = content::readMp3(testing::toneMp3(440, 2.0, rate, channels));
  ASSERT_TRUE(std::holds_alternative<content::Mp3Audio>(read));
  const content::Mp3Audio& audio = std::get<content::Mp3Audio>(read);
  swf::MovieBuilder movie = builder();
  // The movie's rate field is the nearest it can hold; the sound plays at its own.
  movie.startSound(movie.defineSound(
      swf::Mp3Sound{swf::SampleRate::k22050, channels == 2, audio.samples, audio.frames}));
  const std::optional<VerseSound> sound = soundOf(movie.build());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, rate);
  // The decoded count must equal the count readMp3() reported, which also goes into the
  // DefineSound.
  EXPECT_EQ(sound->samples.size(), audio.samples);
  // The encoder's delay and padding come on top of the tone.
  EXPECT_GE(sound->seconds, 2.0);
  EXPECT_LT(sound->seconds, 2.15);
  // With the ends left out, the level stays within 0.5 dB of a half-scale sine after decoding and,
  // in the two-channel case, after the mix to one channel.
  EXPECT_NEAR(middleLevel(sound->samples), kHalfScaleSineDb, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rates, RecitedVerseSoundsTest,
                         ::testing::Values(Mp3Case{44100, 1}, Mp3Case{48000, 2},
                                           Mp3Case{16000, 1}));

TEST_F(VerseSoundsTest, EightBitStereoIsMixedToSixteenBitMono) {
  // Uncompressed little-endian at 5512 Hz, 8-bit, stereo: full left, silent right.
  const std::optional<VerseSound> sound = soundOf(rawSoundMovie(0x31, 2, {255, 128, 1, 128}));
  ASSERT_TRUE(sound);
  // Bytes are unsigned around 128. The first pair, 255 and 128, is 127 and 0, and the mix (127 +
  // 0) / 2 scaled by 256 gives 16256. The second pair, 1 and 128, gives -127 and 0, so -16256. The
  // declared count of 2 matches the two pairs.
  EXPECT_THAT(sound->samples, ::testing::ElementsAre(127 * 256 / 2, -127 * 256 / 2));
  EXPECT_EQ(sound->sampleRate, 5512);
}

TEST_F(VerseSoundsTest, ASoundOfAKindNotDecodedGivesItsLengthAlone) {
  // ADPCM at 44.1 kHz, 16-bit mono, declaring a second of sound.
  const std::optional<VerseSound> sound =
      soundOf(rawSoundMovie(0x1e, 44100, std::vector<std::uint8_t>(11025, 0x5a)));
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->samples.empty());
  // There are no samples, but the length is the declared 44100 samples at 44100 Hz.
  EXPECT_DOUBLE_EQ(sound->seconds, 1.0);
}

TEST_F(VerseSoundsTest, AtMostFiveMinutesAreDecodedAndTheWholeLengthIsKept) {
  // 360 s of a constant sample at 5512 Hz, a minute past the limit: 5512 × 300 samples come back,
  // yet the length stays 360 s.
  const swf::Pcm sound{swf::SampleRate::k5512, std::vector<std::int16_t>(5512 * 360, 1000)};
  const std::optional<VerseSound> read = soundOf(eventMovie(sound));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->samples.size(), 5512U * 300);
  EXPECT_NEAR(read->seconds, 360, 0.1);
}

TEST_F(VerseSoundsTest, ALengthDeclaredBeyondTheSamplesThereIsNotBelieved) {
  const std::optional<VerseSound> sound =
      soundOf(rawSoundMovie(0x3e, 4'000'000'000U, {0x10, 0x00, 0x20, 0x00}));
  ASSERT_TRUE(sound);
  EXPECT_THAT(sound->samples, ::testing::ElementsAre(16, 32));
  EXPECT_DOUBLE_EQ(sound->seconds, 2.0 / 44100);
}

TEST_F(VerseSoundsTest, AFileLargerThanAMovieMayBeIsNotRead) {
  // One byte over swf::kMaxMovieSize; bytesRead() of 0 shows the size is judged before any content
  // is read.
  files.addFile(kMovie, std::string(swf::kMaxMovieSize + 1U, 'F'));
  EXPECT_FALSE(sounds.soundOf(kMovie));
  EXPECT_EQ(files.bytesRead(), 0U);
}

TEST_F(VerseSoundsTest, WhatIsNoVerseWithSoundGivesNoSound) {
  // Asked before any file has been added under kMovie.
  EXPECT_FALSE(sounds.soundOf(kMovie)) << "a missing movie";
  const std::vector<std::uint8_t> whole =
      eventMovie(swf::sineTone(440, 0.5, 0.5, swf::SampleRate::k22050));
  // In order: no bytes, a GIF header, the first half of a good compressed movie, a movie with no
  // sound, format 0x2e over 4000 bytes of 0xff and over no bytes, and format 0x3e with one byte,
  // less than one of the two-byte samples that format gave above.
  const std::vector<std::vector<std::uint8_t>> movies = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2),
      builder().build(),
      rawSoundMovie(0x2e, 44100, std::vector<std::uint8_t>(4000, 0xff)),
      rawSoundMovie(0x2e, 44100, {}),
      rawSoundMovie(0x3e, 44100, {0x10}),
  };
  for (const std::vector<std::uint8_t>& movie : movies) {
    EXPECT_FALSE(soundOf(movie)) << "a movie of " << movie.size() << " bytes";
  }
}

TEST_F(VerseSoundsTest, ACorruptedMovieGivesSoundOrNothingAndNeverMoreThanItHolds) {
  auto read = content::readMp3(testing::toneMp3(440, 0.5, 22050, 1));
  ASSERT_TRUE(std::holds_alternative<content::Mp3Audio>(read));
  const content::Mp3Audio& audio = std::get<content::Mp3Audio>(read);
  swf::MovieBuilder recited = builder();
  recited.startSound(recited.defineSound(
      swf::Mp3Sound{swf::SampleRate::k22050, false, audio.samples, audio.frames}));
  swf::MovieBuilder streamed = builder();
  streamed.streamSound(swf::sineTone(440, 0.3, 0.5, swf::SampleRate::k11025));
  for (int frame = 0; frame < 4; ++frame) streamed.showFrame();
  // A fixed seed corrupts the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(1);
  for (const std::vector<std::uint8_t>& movie :
       {recited.build(), streamed.build(),
        eventMovie(swf::sineTone(440, 0.3, 0.5, swf::SampleRate::k5512))}) {
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> corrupted = movie;
      // Four bytes per round, at random places and set to random values, may land in the header, a
      // tag length or the sound data.
      for (int change = 0; change < 4; ++change) {
        corrupted[random() % corrupted.size()] = static_cast<std::uint8_t>(random());
      }
      const std::optional<VerseSound> sound = soundOf(corrupted);
      // Giving no sound is an accepted outcome; only a sound that is given is held to the bounds.
      if (!sound) continue;
      // Samples come only from the movie's bytes: an MP3 frame gives at most 1152.
      EXPECT_LE(sound->samples.size(), corrupted.size() * 1152) << "round " << round;
      // The reported length must stay at or under an hour in every round that gives a sound.
      EXPECT_LE(sound->seconds, 3600.0) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace hifz
