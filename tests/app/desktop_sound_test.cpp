#include "platform/desktop_sound.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/pulse_take_player.h"
#include "private_sound_server.h"
#include "sound_recorder.h"

namespace hifz {
namespace {

using testing::loudness;
using testing::toneFrequency;

constexpr int kRecordedRate = 22050;

void setSpeakersVolume(int value) {
  QProcess::execute("pactl", {"set-sink-volume", "@DEFAULT_SINK@", QString::number(value)});
}

std::vector<std::int16_t> heardWhile(const std::function<void()>& sound) {
  return testing::recordSoundOf(sound, 600);
}

// Replaces an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { setenv(name_, saved_.c_str(), 1); }

 private:
  const char* name_;
  std::string saved_;
};

// Where each loud stretch of a recording begins, in seconds from its start:
// 10 ms blocks whose peak is well above the hum, apart by 80 ms of quiet.
std::vector<double> onsets(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t kBlock = kRecordedRate / 100;
  std::vector<double> found;
  int quietBlocks = 8;
  for (std::size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
    const auto first = samples.begin() + static_cast<std::ptrdiff_t>(start);
    const int peak = std::abs(*std::max_element(
        first, first + kBlock, [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
    if (peak > 1500) {
      if (quietBlocks >= 8) found.push_back(double(start) / kRecordedRate);
      quietBlocks = 0;
    } else if (peak < 400) {
      ++quietBlocks;
    }
  }
  return found;
}

// A hum far below the cue, for the recording's whole length: the null sink
// gives its monitor nothing while nothing plays, which would squeeze the
// quiet between rings out of the recording and its times with it.
std::vector<std::int16_t> hum(int seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<std::int16_t>(100 * std::sin(2 * std::numbers::pi * 60 * double(i) / 44100));
  return samples;
}

TEST(DesktopSound, RingsTheDesktopsBellAtTheSpeakersVolume) {
  ASSERT_TRUE(testing::canRecordSound());
  PulseCue bell(desktopBell(), nullptr);
  bell.prepare();
  setSpeakersVolume(65536);
  const double full = loudness(heardWhile([&] { bell.ring(); }));
  EXPECT_GT(full, 300);
  setSpeakersVolume(32768);  // half the scale: an eighth of the amplitude on the cubic scale
  const double half = loudness(heardWhile([&] { bell.ring(); }));
  EXPECT_NEAR(half / full, 0.125, 0.04);
}

TEST(DesktopSound, WithoutABellInTheThemeItsOwnToneIsRung) {
  ASSERT_TRUE(testing::canRecordSound());
  const ScopedEnv noTheme("XDG_DATA_DIRS", "/nonexistent/hifz");
  const CueSound sound = desktopBell();
  EXPECT_EQ(sound.samples, ownTone().samples);
  PulseCue tone(sound, nullptr);
  const auto heard = heardWhile([&] { tone.ring(); });
  EXPECT_NEAR(toneFrequency(heard), kOwnTonePitchHz, 50);
  EXPECT_GT(loudness(heard), 500);
}

TEST(DesktopSound, AFileThatIsNoSoundGivesNoBell) {
  const QTemporaryDir folder;
  const std::filesystem::path path = folder.filePath("bell.oga").toStdString();
  QFile file(QString::fromStdString(path.string()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("OggS but nothing after it");
  file.close();
  EXPECT_TRUE(readCueSound(path).samples.empty());
  EXPECT_TRUE(readCueSound(folder.filePath("absent.oga").toStdString()).samples.empty());
}

// Each ring is heard once, the first too (it comes while the stream may still
// be opening), each after about the same delay from its call.
TEST(DesktopSound, EveryRingIsHeardOnceAfterASteadyDelay) {
  ASSERT_TRUE(testing::canRecordSound());
  setSpeakersVolume(65536);
  constexpr int kRings = 24;
  constexpr int kApartMs = 400;
  const std::vector<std::int16_t> quiet = hum(kRings * kApartMs / 1000 + 3);
  PulseTakePlayer background;
  PulseCue cue(desktopBell(), nullptr);
  std::vector<double> rungAt;
  QElapsedTimer clock;
  // The hum first: the recorder begins once it hears something.
  ASSERT_TRUE(background.play(quiet, 44100, nullptr));
  const auto recorded = testing::recordSoundOf(
      [&] {
        clock.start();
        for (int i = 0; i < kRings; ++i) {
          QTimer::singleShot(300 + i * kApartMs, Qt::PreciseTimer, [&] {
            rungAt.push_back(double(clock.nsecsElapsed()) / 1e9);
            cue.ring();
          });
        }
      },
      300 + kRings * kApartMs + 500);
  background.stop();
  const std::vector<double> starts = onsets(recorded);
  ASSERT_EQ(rungAt.size(), std::size_t{kRings});
  ASSERT_EQ(starts.size(), std::size_t{kRings}) << "rings heard";
  std::vector<double> delays;
  for (int i = 0; i < kRings; ++i) delays.push_back(starts[i] - rungAt[i]);
  const auto [least, most] = std::minmax_element(delays.begin(), delays.end());
  // Loose enough for a busy machine; scripts/bench cues measures it closely.
  EXPECT_LT(*most - *least, 0.15) << "the delay after the call varies";
}

TEST(DesktopSound, ARingNoServerTakesSoundsTheXBellInsteadAndReturnsAtOnce) {
  const ScopedEnv noServer("PULSE_SERVER", "unix:/nonexistent/hifz/native");
  int unheard = 0;
  PulseCue cue(ownTone(), [&unheard] { ++unheard; });
  QElapsedTimer took;
  took.start();
  cue.ring();
  EXPECT_LT(took.elapsed(), 100);
  EXPECT_TRUE(testing::waitUntil([&] { return unheard == 1; }, 3000));
  DesktopSound().beep();
}

TEST(DesktopSound, AServerGoneIsConnectedAfreshAtTheNextRing) {
  int unheard = 0;
  std::optional<PulseCue> cue;
  {
    testing::PrivateSoundServer server("module-null-sink sink_name=private_speakers");
    ASSERT_TRUE(server.started());
    testing::onServer(server.address(), [&] {
      cue.emplace(ownTone(), [&unheard] { ++unheard; });
      cue->prepare();
      return true;
    });
    cue->ring();
    testing::runFor(300);
    EXPECT_EQ(unheard, 0);
  }
  // No server answers on that address now: the ring falls back, and nothing
  // waits for it.
  testing::onServer("unix:/nonexistent/hifz/native", [&] {
    cue->ring();
    return true;
  });
  EXPECT_TRUE(testing::waitUntil([&] { return unheard == 1; }, 3000));
}

}  // namespace
}  // namespace hifz
