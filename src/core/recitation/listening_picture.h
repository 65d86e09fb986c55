#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/verse_sound.h"

namespace hifz {

/// One sound's strip of the picture.
struct LoudnessStrip {
  /// Who is heard: "القارئ" (the reciter) or "تسجيلك" (your recording).
  std::string name;
  /// Its length as the learner reads it: "٢٫٤ ث".
  std::string length;
  double seconds = 0;
  /// The loudness column by column from the sound's start, in dBFS, each at
  /// least ListeningPicture::kQuietestDb; as many columns as the sound fills
  /// of the picture's width, none when its samples are unknown.
  std::vector<float> levels;
};

/// What "اسمعني" shows while it plays: the loudness of the reciter's verse
/// above that of the learner's take, on one time axis from their starts, so
/// that the longer fills the width and the shorter ends where it ends.
struct ListeningPicture {
  static constexpr int kColumns = 240;
  static constexpr float kQuietestDb = -60;

  LoudnessStrip verse;
  LoudnessStrip take;
  /// False when nothing of the verse's sound is known: the take shows alone.
  bool hasVerse = false;
};

/// The picture of `take` (16-bit mono at `takeRate`) and of `verse`, which is
/// nothing when the verse's sound could not be read. A column stands for the
/// loudest 20 ms window of the sound within it, by its RMS.
ListeningPicture listeningPicture(std::span<const std::int16_t> take, int takeRate,
                                  const std::optional<VerseSound>& verse);

/// `seconds` to the nearest tenth in Arabic-Indic digits: "٢٫٤ ث".
std::string secondsText(double seconds);

}  // namespace hifz
