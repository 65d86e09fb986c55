/*
 * Records the sound server's default source as 16-bit mono at kMicrophoneRate and hands each batch
 * of samples to the program's thread. start() opens the connection. Then, holding the server's
 * loop lock, it makes a stream, connects it for recording and waits until the stream is ready or
 * has failed. It also refuses a source that is the monitor of an output. The read, stream-state
 * and context-state callbacks run on the server's thread and reach the program only through
 * tell(). tell() queues work on receiver_ and drops it once listening_ has moved on or active_ is
 * false.
 */
#include "platform/pulse_microphone.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace hifz {
namespace {

// The server hands the sound over every 100 ms: few wake-ups, and soon enough
// to end a turn within a tenth of a second of the learner's quiet.
constexpr std::uint32_t kFragmentBytes = kMicrophoneRate / 10 * sizeof(std::int16_t);

}  // namespace

// stop() comes first, so the stream's callbacks are cleared before the connection they run on is
// closed.
PulseMicrophone::~PulseMicrophone() {
  stop();
  connection_.close();
}

// Returns nullopt once recording, otherwise the reason it did not start, with no stream left. One
// deadline, kPatience from now, bounds the connection, the stream's readiness and the question
// about the source together.
std::optional<std::string> PulseMicrophone::start(Heard heard, Failed failed) {
  // A listening still going on is dropped first, so stream_ holds at most the new stream.
  stop();
  const PulseConnection::Deadline end =
      std::chrono::steady_clock::now() + PulseConnection::kPatience;
  // When the server cannot be reached, its reason returns before heard_ and failed_ are replaced.
  if (std::optional<std::string> why = connection_.open(end)) return why;
  pa_threaded_mainloop* loop = connection_.loop();
  heard_ = std::move(heard);
  failed_ = std::move(failed);
  // A new listening number is taken before the stream exists, so anything queued by an earlier
  // stream fails the check in tell().
  ++listening_;
  pa_threaded_mainloop_lock(loop);
  // 16-bit little-endian samples, one channel, at kMicrophoneRate: the samples that heard_
  // receives.
  const pa_sample_spec spec{PA_SAMPLE_S16LE, kMicrophoneRate, 1};
  stream_ = pa_stream_new(connection_.context(), "Learner's turn", &spec, nullptr);
  std::optional<std::string> why;
  if (!stream_) {
    why = "no stream";
  } else {
    pa_stream_set_state_callback(stream_, onStreamState, this);
    pa_stream_set_read_callback(stream_, onStreamRead, this);
    pa_buffer_attr attr{};
    // The all-ones value lets the server choose the largest buffer size; fragsize sets how much is
    // handed over at once.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = kFragmentBytes;
    // ADJUST_LATENCY has the server fit the source's latency to fragsize, so reads come about
    // every 100 ms.
    if (pa_stream_connect_record(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
      why = "the default source cannot be recorded";
    else if (!connection_.waitUntil(end, [this] {
               const pa_stream_state_t state = pa_stream_get_state(stream_);
               return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
             }))
      why = "the sound server does not answer";
    else if (pa_stream_get_state(stream_) != PA_STREAM_READY)
      why = "no default source";
    else
      why = whyNoMicrophone(end);
  }
  // A refused start bumps listening_ once more; with active_ still false, nothing queued by this
  // stream is told.
  if (why) {
    ++listening_;
    if (stream_) dropStream();
  }
  pa_threaded_mainloop_unlock(loop);
  if (why) return why;
  // active_ is set only on success; until then stop() does nothing.
  active_ = true;
  return std::nullopt;
}

// Asks the server about the stream's own device and waits for the answer. Returns nullopt both for
// a real source and when the question cannot be asked at all.
std::optional<std::string> PulseMicrophone::whyNoMicrophone(PulseConnection::Deadline end) {
  // Lives in this stack frame; the callback writes monitor into it and signals the loop so the
  // wait wakes.
  struct Asked {
    pa_threaded_mainloop* loop;
    bool monitor = false;
  } asked{connection_.loop()};
  pa_operation* operation = pa_context_get_source_info_by_index(
      connection_.context(), pa_stream_get_device_index(stream_),
      [](pa_context*, const pa_source_info* source, int, void* userdata) {
        auto* answer = static_cast<Asked*>(userdata);
        // A valid monitor_of_sink index marks the source as a sink's monitor; a null source leaves
        // monitor false.
        if (source) answer->monitor = source->monitor_of_sink != PA_INVALID_INDEX;
        pa_threaded_mainloop_signal(answer->loop, 0);
      },
      &asked);
  if (!operation) return std::nullopt;
  // A server that goes away meanwhile ends the question too.
  const bool answered = connection_.waitUntil(
      end, [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
  // A late answer must not reach `asked`, gone by then.
  if (!answered) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  if (!answered) return "the sound server does not answer";
  if (asked.monitor) return "no microphone, only the monitor of an output";
  return std::nullopt;
}

// Only an active listening is stopped; a second stop(), or one after a refused start, returns at
// once.
void PulseMicrophone::stop() {
  if (!active_) return;
  active_ = false;
  // Bumped before the drop, so callbacks already queued for this listening are dropped in tell().
  ++listening_;
  pa_threaded_mainloop_lock(connection_.loop());
  dropStream();
  pa_threaded_mainloop_unlock(connection_.loop());
}

void PulseMicrophone::dropStream() {
  // Callbacks are cleared before the disconnect; otherwise the TERMINATED state that disconnecting
  // brings would queue a failure.
  pa_stream_set_read_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

// listening_ is read now, on the server's thread; the queued call runs on receiver_'s thread and
// tells only if that number is still current and the listening active.
void PulseMicrophone::tell(std::function<void()> told) {
  QMetaObject::invokeMethod(
      &receiver_,
      [this, listening = listening_.load(), told = std::move(told)] {
        if (active_ && listening == listening_.load()) told();
      },
      Qt::QueuedConnection);
}

// Everything readable is gathered into one vector, so one heard_ call carries it all. Example: two
// peeks of 1600 bytes give 1600 samples.
void PulseMicrophone::onStreamRead(pa_stream* stream, std::size_t, void* self) {
  auto* microphone = static_cast<PulseMicrophone*>(self);
  std::vector<std::int16_t> samples;
  const void* data = nullptr;
  std::size_t bytes = 0;
  while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 &&
         bytes > 0) {
    const std::size_t at = samples.size();
    // An odd trailing byte is dropped: the count is rounded down to whole samples.
    samples.resize(at + bytes / sizeof(std::int16_t));
    // A hole in the stream is heard as silence, so the time stays whole.
    if (data)
      std::memcpy(samples.data() + at, data, bytes / sizeof(std::int16_t) * sizeof(std::int16_t));
    // Each peek needs its drop, hole or not, or the same fragment would be peeked again.
    pa_stream_drop(stream);
  }
  if (samples.empty()) return;
  // samples moves into the queued call, so it outlives this callback.
  microphone->tell([microphone, samples = std::move(samples)] { microphone->heard_(samples); });
}

void PulseMicrophone::onStreamState(pa_stream* stream, void* self) {
  auto* microphone = static_cast<PulseMicrophone*>(self);
  // Signals for every state, so a wait in start() rechecks the stream.
  pa_threaded_mainloop_signal(microphone->connection_.loop(), 0);
  const pa_stream_state_t state = pa_stream_get_state(stream);
  // Only FAILED and TERMINATED are told. The program's thread then stops the listening, which sets
  // active_ false, so failed_ runs once even if more are queued.
  if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) return;
  microphone->tell([microphone] {
    microphone->stop();
    microphone->failed_("the source stopped");
  });
}

// Given to the connection at construction; any context state that is no longer good ends an active
// listening as a server gone.
void PulseMicrophone::onContextState(pa_context* context, void* self) {
  auto* microphone = static_cast<PulseMicrophone*>(self);
  if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) return;
  microphone->tell([microphone] {
    microphone->stop();
    microphone->failed_("the sound server went away");
  });
}

}  // namespace hifz
