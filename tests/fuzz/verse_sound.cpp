// libFuzzer target for reading the reciter's sound out of a verse's movie
// (scripts/fuzz). With HIFZ_FUZZ_SEEDS naming a folder, it first writes there
// movies with an uncompressed event sound, a sound stream and an MP3 event
// sound (its frames from the MP3 reader's seeds), so the fuzzer starts from
// the structures the reader follows.
//
// Besides "no crash, no leak, no undefined behaviour", each sound read is
// within the bounds the picture relies on: a known rate for any samples, no
// more than five minutes of them, a length of at most an hour that covers
// the samples.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_file_system.h"
#include "fuzz_support.h"
#include "platform/movie_verse_sounds.h"
#include "swf/sound.h"
#include "swf/writer.h"

namespace {

constexpr const char* kMovie = "C:\\Hifz\\data\\114\\1-1.gif";
constexpr double kMostSeconds = 300;
constexpr double kLongestDeclared = 3600;
constexpr int kHighestRate = 48000;

using hifz::fuzz::check;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<hifz::fuzz::Seed> seeds() {
  using namespace hifz::swf;
  MovieBuilder event;
  event.startSound(event.defineSound(sineTone(440, 0.2, 0.5, SampleRate::k11025)));
  event.stop();
  MovieBuilder stream;
  stream.streamSound(sineTone(330, 0.2, 0.5, SampleRate::k5512));
  stream.showFrame();
  Mp3Sound mp3;
  mp3.stereo = true;
  mp3.sampleCount = 1152;
  mp3.frames = fileBytes(HIFZ_MP3_SEEDS "/stereo_44100_cbr.mp3");
  MovieBuilder coded;
  coded.startSound(coded.defineSound(mp3));
  coded.stop();
  return {
      {"event.swf", event.build()},
      {"stream.swf", stream.build()},
      {"mp3.swf", coded.build(Compression::kZlib)},
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hifz::fuzz::writeSeeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hifz::testing::FakeFileSystem files;
  files.addFile(kMovie, std::string(reinterpret_cast<const char*>(data), size));
  hifz::MovieVerseSounds sounds(files);
  const auto sound = sounds.soundOf(kMovie);
  if (!sound) return 0;
  check(std::isfinite(sound->seconds) && sound->seconds >= 0 && sound->seconds <= kLongestDeclared);
  if (sound->samples.empty()) return 0;
  check(sound->sampleRate > 0 && sound->sampleRate <= kHighestRate);
  const double samples = static_cast<double>(sound->samples.size());
  check(samples <= kMostSeconds * 44100);
  check(samples <= sound->seconds * sound->sampleRate + 1);
  return 0;
}
