#include "platform/pulse_cue.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <utility>

namespace hifz {
namespace {

// Short enough that the sound starts at once, long enough that a busy
// machine does not break it up: the whole cue is written before it starts.
constexpr int kTargetLatencyMs = 40;

}  // namespace

PulseCue::PulseCue(CueSound sound, std::function<void()> unheard)
    : sound_(std::move(sound)), unheard_(std::move(unheard)) {}

PulseCue::~PulseCue() {
  if (!loop_) return;
  pa_threaded_mainloop_stop(loop_);
  disconnect();
  pa_threaded_mainloop_free(loop_);
}

void PulseCue::prepare() {
  if (!loop_) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) {
      if (loop_) pa_threaded_mainloop_free(loop_);
      loop_ = nullptr;
      return;
    }
  }
  pa_threaded_mainloop_lock(loop_);
  if (!context_ || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) connect();
  pa_threaded_mainloop_unlock(loop_);
}

void PulseCue::ring() {
  prepare();
  if (!loop_) {
    if (unheard_) unheard_();
    return;
  }
  pa_threaded_mainloop_lock(loop_);
  if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) {
    play();
  } else {
    ringPending_ = true;
    // The server may have gone between prepare() and now: its context has
    // told its end already and will tell nothing more, so a new one is asked.
    if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) connect();
    // A context that refused at once has nothing to wait for.
    if (!context_) dropPendingRing();
  }
  pa_threaded_mainloop_unlock(loop_);
}

void PulseCue::connect() {
  disconnect();
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Hifz");
  if (!context_) return;
  pa_context_set_state_callback(context_, onContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) disconnect();
}

void PulseCue::disconnect() {
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  drainsPending_ = 0;
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
}

void PulseCue::onContextState(pa_context* context, void* self) {
  auto* cue = static_cast<PulseCue*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      cue->openStream();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      cue->dropPendingRing();
      break;
    default:
      break;
  }
}

void PulseCue::openStream() {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sound_.rate),
                            static_cast<std::uint8_t>(sound_.channels)};
  stream_ = pa_stream_new(context_, "Beep", &spec, nullptr);
  if (!stream_) {
    dropPendingRing();
    return;
  }
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyMs * 1000, &spec));
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  pa_stream_set_state_callback(stream_, onStreamState, this);
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_unref(stream_);
    stream_ = nullptr;
    dropPendingRing();
  }
}

void PulseCue::onStreamState(pa_stream* stream, void* self) {
  auto* cue = static_cast<PulseCue*>(self);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      if (cue->ringPending_) cue->play();
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
      // Opened again at the next ring, on a context that still answers.
      pa_stream_set_state_callback(stream, nullptr, nullptr);
      pa_stream_unref(stream);
      cue->stream_ = nullptr;
      cue->drainsPending_ = 0;
      cue->dropPendingRing();
      if (cue->context_ && pa_context_get_state(cue->context_) == PA_CONTEXT_READY)
        cue->openStream();
      break;
    default:
      break;
  }
}

// The stream's buffer holds nothing but this ring's sound, played from its
// start; once it has all been played the stream is corked again, so an idle
// program keeps no stream running on the server.
void PulseCue::play() {
  ringPending_ = false;
  if (pa_operation* flush = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flush);
  pa_stream_write(stream_, sound_.samples.data(), sound_.samples.size() * sizeof(std::int16_t),
                  nullptr, 0, PA_SEEK_RELATIVE_ON_READ);
  if (pa_operation* uncork = pa_stream_cork(stream_, 0, nullptr, nullptr))
    pa_operation_unref(uncork);
  if (pa_operation* drain = pa_stream_drain(stream_, onDrained, this)) {
    ++drainsPending_;
    pa_operation_unref(drain);
  }
}

void PulseCue::onDrained(pa_stream* stream, int, void* self) {
  auto* cue = static_cast<PulseCue*>(self);
  if (stream != cue->stream_ || --cue->drainsPending_ > 0) return;
  if (pa_operation* cork = pa_stream_cork(stream, 1, nullptr, nullptr)) pa_operation_unref(cork);
}

void PulseCue::dropPendingRing() {
  if (!ringPending_) return;
  ringPending_ = false;
  QMetaObject::invokeMethod(
      &receiver_,
      [this] {
        if (unheard_) unheard_();
      },
      Qt::QueuedConnection);
}

}  // namespace hifz
