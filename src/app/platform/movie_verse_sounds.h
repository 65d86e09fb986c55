#pragma once

#include "platform/file_system.h"
#include "platform/verse_sound.h"

namespace hifz {

/// Reads the reciter's sound out of a verse's movie: the event sound its
/// timeline starts first, else its sound stream; uncompressed or MP3. Movies
/// come from outside: a file larger than a movie may be, or one that is not
/// as it says, gives no sound, and at most five minutes are decoded (the
/// length is then the whole sound's, as far as the movie bears it out).
class MovieVerseSounds final : public VerseSounds {
 public:
  explicit MovieVerseSounds(const FileSystem& files) : files_(files) {}

  std::optional<VerseSound> soundOf(const std::string& moviePath) override;

 private:
  const FileSystem& files_;
};

}  // namespace hifz
