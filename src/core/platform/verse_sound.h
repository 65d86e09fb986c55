#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hifz {

/// The reciter's sound of a verse, as its movie holds it.
struct VerseSound {
  /// 16-bit mono samples at `sampleRate`; none when the sound is of a kind
  /// that cannot be read, and only its length is known.
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
  double seconds = 0;
};

/// Reads the reciter's sound out of a verse's movie.
class VerseSounds {
 public:
  virtual ~VerseSounds() = default;
  /// The sound of the movie at `moviePath` (a path as the behaviour builds
  /// it); nothing when the movie is missing, unreadable or silent.
  virtual std::optional<VerseSound> soundOf(const std::string& moviePath) = 0;
};

class NullVerseSounds final : public VerseSounds {
 public:
  std::optional<VerseSound> soundOf(const std::string&) override { return std::nullopt; }
};

inline VerseSounds& noVerseSounds() {
  static NullVerseSounds none;
  return none;
}

}  // namespace hifz
