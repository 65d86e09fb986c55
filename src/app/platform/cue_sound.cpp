/*
 * Builds short cue sounds as interleaved 16-bit samples. readCueSound decodes at most kMaxSeconds
 * of a one- or two-channel file with libsndfile. desktopBell tries the freedesktop bell in each
 * XDG data folder in order and falls back to ownTone. afterSilence prepends zero samples. An empty
 * samples vector marks a sound that could not be read.
 */
#include "platform/cue_sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>

namespace hifz {
namespace {

constexpr int kMaxSeconds = 2;

std::vector<std::filesystem::path> dataFolders() {
  const char* listed = std::getenv("XDG_DATA_DIRS");
  // An unset or empty XDG_DATA_DIRS falls back to the two usual folders, and empty entries from
  // doubled colons are skipped.
  std::istringstream folders(listed && *listed ? listed : "/usr/local/share:/usr/share");
  std::vector<std::filesystem::path> found;
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty()) found.emplace_back(folder);
  return found;
}

}  // namespace

CueSound readCueSound(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return {};
  CueSound sound;
  // A channel count or rate outside these ranges leaves samples empty, so the file reads as no
  // sound.
  if (info.channels >= 1 && info.channels <= 2 && info.samplerate >= 8000 &&
      info.samplerate <= 192000) {
    // most counts frames: at 44100 Hz that is 88200 frames, a buffer of 176400 samples in stereo.
    const sf_count_t most = sf_count_t{info.samplerate} * kMaxSeconds;
    sound.samples.resize(static_cast<std::size_t>(most * info.channels));
    const sf_count_t frames = sf_readf_short(file, sound.samples.data(), most);
    // The buffer shrinks to the frames actually read, and a negative count counts as zero.
    sound.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(frames, 0) * info.channels));
    sound.rate = info.samplerate;
    sound.channels = info.channels;
  }
  sf_close(file);
  if (sound.samples.empty()) return {};
  return sound;
}

CueSound desktopBell() {
  for (const std::filesystem::path& folder : dataFolders()) {
    CueSound bell = readCueSound(folder / "sounds/freedesktop/stereo/bell.oga");
    if (!bell.samples.empty()) return bell;
  }
  return ownTone();
}

CueSound afterSilence(CueSound sound, int ms) {
  // The division comes before the channel multiply, so the lead is a whole number of frames. At
  // 44100 Hz stereo and 150 ms, that is 6615 frames, or 13230 zero samples.
  const auto lead = static_cast<std::size_t>(sound.rate) * static_cast<std::size_t>(ms) / 1000 *
                    static_cast<std::size_t>(sound.channels);
  sound.samples.insert(sound.samples.begin(), lead, 0);
  return sound;
}

CueSound ownTone() {
  constexpr int kRate = 44100;
  constexpr double kLevel = 0.3;
  // kFade is 220 samples, about 5 ms, and count is 6615 for 150 ms.
  constexpr int kFade = kRate * 5 / 1000;
  const int count = kRate * kOwnToneLengthMs / 1000;
  CueSound tone{.samples = std::vector<std::int16_t>(static_cast<std::size_t>(count)),
                .rate = kRate,
                .channels = 1};
  for (int i = 0; i < count; ++i) {
    // The envelope rises linearly over the first kFade samples, falls over the last and stays 1
    // between them, so the tone starts and ends at silence.
    const double envelope = std::min({1.0, double(i) / kFade, double(count - 1 - i) / kFade});
    const double wave = std::sin(2 * std::numbers::pi * kOwnTonePitchHz * i / kRate);
    tone.samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(32767 * kLevel * envelope * wave);
  }
  return tone;
}

}  // namespace hifz
