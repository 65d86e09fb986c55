#include "platform/movie_verse_sounds.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/mp3_samples.h"
#include "swf/bytes.h"
#include "swf/reader.h"
#include "swf/sound.h"
#include "swf/tag_codes.h"

namespace hifz {
namespace {

constexpr double kMostSeconds = 300;
constexpr double kLongestDeclared = 3600;
constexpr int kNativeEndian = 0;
constexpr int kMp3 = 2;
constexpr int kLittleEndian = 3;

// A sound's format byte, as DefineSound and the stream heads store it.
struct SoundFormat {
  int codec = 0;
  int rate = 0;
  bool sixteenBit = false;
  bool stereo = false;

  explicit SoundFormat(std::uint8_t bits)
      : codec(bits >> 4),
        rate(
            static_cast<int>(swf::samplesPerSecond(static_cast<swf::SampleRate>((bits >> 2) & 3)))),
        sixteenBit((bits & 2) != 0),
        stereo((bits & 1) != 0) {}
  bool uncompressed() const { return codec == kNativeEndian || codec == kLittleEndian; }
  // Of uncompressed samples, all channels.
  std::size_t frameBytes() const { return (sixteenBit ? 2U : 1U) * (stereo ? 2U : 1U); }
  std::size_t most() const { return static_cast<std::size_t>(kMostSeconds * rate); }
};

// Uncompressed samples as 16-bit mono, the channels mixed; the movies this
// program plays are all little-endian, whatever the format says.
std::vector<std::int16_t> pcmSamples(std::span<const std::uint8_t> data, const SoundFormat& format,
                                     std::size_t most) {
  const std::size_t width = format.frameBytes();
  const std::size_t count = std::min(data.size() / width, most);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* at = data.data() + i * width;
    auto channel = [&](std::size_t c) {
      return format.sixteenBit ? static_cast<std::int16_t>(at[2 * c] | at[2 * c + 1] << 8)
                               : static_cast<std::int16_t>((at[c] - 128) * 256);
    };
    samples[i] =
        format.stereo ? static_cast<std::int16_t>((channel(0) + channel(1)) / 2) : channel(0);
  }
  return samples;
}

// `declared` samples in `data`, of `format`. Uncompressed, the data say how
// many there are; otherwise a declared length stands only where it cannot be
// checked: beyond the samples decoded, up to an hour, or of a kind that is not
// decoded here, up to five minutes.
std::optional<VerseSound> soundOf(std::span<const std::uint8_t> data, const SoundFormat& format,
                                  std::uint32_t declared) {
  if (format.uncompressed()) {
    const std::size_t length = std::min<std::size_t>(declared, data.size() / format.frameBytes());
    std::vector<std::int16_t> samples = pcmSamples(data, format, std::min(length, format.most()));
    if (samples.empty()) return std::nullopt;
    return VerseSound{std::move(samples), format.rate, static_cast<double>(length) / format.rate};
  }
  if (format.codec == kMp3) {
    std::optional<Mp3Samples> decoded = decodeMp3(data, format.most());
    if (!decoded) return std::nullopt;
    const double decodedSeconds =
        static_cast<double>(decoded->samples.size()) / decoded->sampleRate;
    const double seconds =
        decoded->cut ? std::clamp(static_cast<double>(declared) / decoded->sampleRate,
                                  decodedSeconds, std::max(decodedSeconds, kLongestDeclared))
                     : decodedSeconds;
    const int rate = decoded->sampleRate;
    return VerseSound{std::move(decoded->samples), rate, seconds};
  }
  if (declared == 0) return std::nullopt;
  return VerseSound{
      {}, 0, std::min<double>(kMostSeconds, static_cast<double>(declared) / format.rate)};
}

// DefineSound: id, format, sample count, then the data; MP3 data begins with
// the samples to skip.
std::optional<VerseSound> eventSound(std::span<const std::uint8_t> body) {
  swf::ByteReader in(body);
  in.u16();
  const SoundFormat format(in.u8());
  const std::uint32_t declared = in.u32();
  if (format.codec == kMp3) in.u16();
  if (in.failed()) return std::nullopt;
  return soundOf(body.subspan(in.position()), format, declared);
}

// The stream's blocks joined; each MP3 block begins with its sample count and
// the samples to skip.
std::optional<VerseSound> streamSound(const swf::Movie& movie, const swf::Tag& head) {
  const std::span<const std::uint8_t> headBody = movie.body(head);
  if (headBody.size() < 4) return std::nullopt;
  const SoundFormat format(headBody[1]);
  const bool mp3 = format.codec == kMp3;
  if (!mp3 && !format.uncompressed()) return std::nullopt;
  std::vector<std::uint8_t> data;
  std::uint32_t declared = 0;
  for (const swf::Tag& tag : movie.tags) {
    if (tag.code != swf::tag::kSoundStreamBlock) continue;
    const std::span<const std::uint8_t> block = movie.body(tag);
    if (mp3 && block.size() < 4) continue;
    if (mp3) declared += static_cast<std::uint32_t>(block[0] | block[1] << 8);
    const std::span<const std::uint8_t> sound = block.subspan(mp3 ? 4 : 0);
    data.insert(data.end(), sound.begin(), sound.end());
  }
  if (!mp3) declared = static_cast<std::uint32_t>(data.size() / format.frameBytes());
  return soundOf(data, format, declared);
}

std::optional<VerseSound> movieSound(const swf::Movie& movie) {
  std::map<std::uint16_t, const swf::Tag*> defined;
  const swf::Tag* streamHead = nullptr;
  for (const swf::Tag& tag : movie.tags) {
    const std::span<const std::uint8_t> body = movie.body(tag);
    if (tag.code == swf::tag::kDefineSound && body.size() >= 2) {
      defined.emplace(static_cast<std::uint16_t>(body[0] | body[1] << 8), &tag);
    } else if (tag.code == swf::tag::kStartSound && body.size() >= 2) {
      const auto found = defined.find(static_cast<std::uint16_t>(body[0] | body[1] << 8));
      if (found != defined.end()) return eventSound(movie.body(*found->second));
    } else if ((tag.code == swf::tag::kSoundStreamHead ||
                tag.code == swf::tag::kSoundStreamHead2) &&
               streamHead == nullptr) {
      streamHead = &tag;
    }
  }
  if (streamHead == nullptr) return std::nullopt;
  return streamSound(movie, *streamHead);
}

}  // namespace

std::optional<VerseSound> MovieVerseSounds::soundOf(const std::string& moviePath) {
  const std::optional<std::uintmax_t> size = files_.fileSize(moviePath);
  if (!size || *size > swf::kMaxMovieSize) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> file = files_.readFile(moviePath);
  if (!file) return std::nullopt;
  const swf::Result<swf::Movie> movie = swf::readMovie(*file);
  if (!movie) return std::nullopt;
  return movieSound(*movie);
}

}  // namespace hifz
