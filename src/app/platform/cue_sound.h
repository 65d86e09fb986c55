#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hifz {

/// A short sound to be played as it is: interleaved 16-bit samples.
struct CueSound {
  std::vector<std::int16_t> samples;
  int rate = 0;
  int channels = 0;
};

/// The "bell" of the desktop's sound theme (the freedesktop theme, which the
/// others inherit) from the folders of `$XDG_DATA_DIRS`, or the program's own
/// tone when no theme has one that reads.
CueSound desktopBell();

/// The bell file at `path`, the first two seconds of it at most; empty when
/// it does not read as a sound of one or two channels.
CueSound readCueSound(const std::filesystem::path& path);

/// The sound with `ms` of silence before it.
CueSound afterSilence(CueSound sound, int ms);

/// The program's own beep: a sine of this pitch and length, faded in and out.
CueSound ownTone();
constexpr double kOwnTonePitchHz = 880;
constexpr int kOwnToneLengthMs = 150;

}  // namespace hifz
