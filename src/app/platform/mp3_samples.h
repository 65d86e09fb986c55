#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hifz {

/// MP3 frames decoded to 16-bit mono (two channels mixed) at their own rate.
struct Mp3Samples {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
  /// True when decoding stopped at the most samples asked for.
  bool cut = false;
};

/// Decodes `frames` (libmpg123) up to `most` samples; what lies after frames
/// it cannot decode is left out. Nothing when not one sample comes out.
std::optional<Mp3Samples> decodeMp3(std::span<const std::uint8_t> frames, std::size_t most);

}  // namespace hifz
