#include "platform/mp3_samples.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

namespace hifz {
namespace {

constexpr std::size_t kBlockSamples = 16 * 1024;

struct DecoderDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Decoder = std::unique_ptr<mpg123_handle, DecoderDeleter>;

// Mono 16-bit at whatever rate the frames have: libmpg123 mixes two channels.
Decoder monoDecoder() {
  Decoder decoder(mpg123_new(nullptr, nullptr));
  if (!decoder) return decoder;
  mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(decoder.get());
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) {
    mpg123_format(decoder.get(), rates[i], MPG123_MONO, MPG123_ENC_SIGNED_16);
  }
  return decoder;
}

}  // namespace

std::optional<Mp3Samples> decodeMp3(std::span<const std::uint8_t> frames, std::size_t most) {
  const Decoder decoder = monoDecoder();
  if (!decoder || frames.empty() || mpg123_open_feed(decoder.get()) != MPG123_OK ||
      mpg123_feed(decoder.get(), frames.data(), frames.size()) != MPG123_OK) {
    return std::nullopt;
  }
  Mp3Samples decoded;
  // All the input is fed at once, so a read that gives nothing twice over
  // (a new format gives nothing once) has come to its end.
  int emptyReads = 0;
  while (decoded.samples.size() < most && emptyReads < 2) {
    const std::size_t had = decoded.samples.size();
    decoded.samples.resize(had + std::min(kBlockSamples, most - had));
    std::size_t bytes = 0;
    const int result = mpg123_read(decoder.get(), decoded.samples.data() + had,
                                   (decoded.samples.size() - had) * sizeof(std::int16_t), &bytes);
    decoded.samples.resize(had + bytes / sizeof(std::int16_t));
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    emptyReads = bytes == 0 ? emptyReads + 1 : 0;
  }
  decoded.cut = decoded.samples.size() >= most;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (decoded.samples.empty() ||
      mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK) {
    return std::nullopt;
  }
  decoded.sampleRate = static_cast<int>(rate);
  return decoded;
}

}  // namespace hifz
