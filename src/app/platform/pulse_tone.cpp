/*
 * Plays one fixed tone on the default output and then leaves the stream to the server's thread.
 * play() only makes and connects the stream. onStreamState writes the whole tone once the stream
 * is ready and asks for a drain, and onDrained disconnects and releases it. No pointer to the
 * stream is kept, so each play() makes a stream of its own.
 */
#include "platform/pulse_tone.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace hifz {
namespace {

constexpr std::uint32_t kRate = 44100;
constexpr double kLevel = 0.3;
constexpr int kFadeMs = 5;

const std::vector<std::int16_t>& toneSamples() {
  // Made once, on first use, and shared by every play.
  static const std::vector<std::int16_t> samples = [] {
    // 44100 * 150 / 1000 = 6615 samples; the fade is 44100 * 5 / 1000 = 220 samples at each end.
    const int count = static_cast<int>(kRate) * PulseTone::kLengthMs / 1000;
    const int fade = static_cast<int>(kRate) * kFadeMs / 1000;
    std::vector<std::int16_t> made(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Rises linearly over the first fade samples and falls over the last, so the tone starts and
      // ends at zero. Example: i = 110 gives 110 / 220 = 0.5.
      const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
      const double wave = std::sin(2 * std::numbers::pi * PulseTone::kPitchHz * i / kRate);
      // The peak is 32767 * 0.3, about 9830, inside the int16 range.
      made[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(32767 * kLevel * envelope * wave);
    }
    return made;
  }();
  return samples;
}

// The stream lives on the server's thread from here on: written once ready,
// let go once drained or failed.
void onDrained(pa_stream* stream, int, void*) {
  pa_stream_disconnect(stream);
  pa_stream_unref(stream);
}

void onStreamState(pa_stream* stream, void*) {
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: {
      const auto& samples = toneSamples();
      pa_stream_write(stream, samples.data(), samples.size() * sizeof(std::int16_t), nullptr, 0,
                      PA_SEEK_RELATIVE);
      if (pa_operation* drain = pa_stream_drain(stream, onDrained, nullptr))
        pa_operation_unref(drain);
      break;
    }
    case PA_STREAM_FAILED:
      // The callback is cleared so no later state reaches this stream, then its reference from
      // play() is let go.
      pa_stream_set_state_callback(stream, nullptr, nullptr);
      pa_stream_unref(stream);
      break;
    default:
      break;
  }
}

}  // namespace

bool PulseTone::play() {
  if (connection_.open()) return false;
  pa_threaded_mainloop_lock(connection_.loop());
  bool started = false;
  const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
  if (pa_stream* stream = pa_stream_new(connection_.context(), "Beep", &spec, nullptr)) {
    pa_stream_set_state_callback(stream, onStreamState, nullptr);
    started = pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                         nullptr) >= 0;
    if (!started) pa_stream_unref(stream);
  }
  pa_threaded_mainloop_unlock(connection_.loop());
  return started;
}

}  // namespace hifz
