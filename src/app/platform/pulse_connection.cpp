/*
 * Connects to the sound server through a libpulse threaded main loop, blocking the caller until
 * the context is ready, fails, or the deadline passes. open() starts the loop thread, makes the
 * context under the loop lock, and waits in waitUntil(). That wait sleeps on the loop until the
 * state callback or a timer signals it. close() takes everything down, both after a failed open()
 * and from the destructor, so open() can be called again.
 */
#include "platform/pulse_connection.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace hifz {

std::optional<std::string> PulseConnection::open(Deadline end) {
  // Only a ready context is kept; any other state, failed included, gets a fresh loop and context.
  if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) return std::nullopt;
  close();
  loop_ = pa_threaded_mainloop_new();
  if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) {
    close();
    return "no sound server";
  }
  pa_threaded_mainloop_lock(loop_);
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Hifz");
  pa_context_set_state_callback(
      context_,
      [](pa_context* context, void* self) {
        auto* connection = static_cast<PulseConnection*>(self);
        // Signalling on every change wakes a waitUntil() blocked in the loop, so it checks the
        // state again.
        pa_threaded_mainloop_signal(connection->loop_, 0);
        if (connection->changed_) connection->changed_(context, connection->userdata_);
      },
      this);
  std::optional<std::string> why;
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    why = "no sound server";
  else if (!waitUntil(end, [this] {
             const pa_context_state_t state = pa_context_get_state(context_);
             // Failed and terminated are not good states, so the wait ends on them as on ready.
             return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
           }))
    why = "the sound server does not answer";
  else if (pa_context_get_state(context_) != PA_CONTEXT_READY)
    why = "no sound server";
  pa_threaded_mainloop_unlock(loop_);
  if (why) close();
  return why;
}

bool PulseConnection::waitUntil(Deadline end, const std::function<bool()>& settled) {
  struct Alarm {
    pa_threaded_mainloop* loop;
    bool rang = false;
  } alarm{loop_};
  // A deadline already past gives zero rather than a negative count that would wrap in the
  // unsigned time.
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
      std::max(end - std::chrono::steady_clock::now(), Deadline::duration::zero()));
  // Only the loop's own timer wakes a wait that the server leaves unanswered.
  pa_time_event* timer = pa_context_rttime_new(
      context_, pa_rtclock_now() + static_cast<pa_usec_t>(left.count()),
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata) {
        auto* rung = static_cast<Alarm*>(userdata);
        rung->rang = true;
        pa_threaded_mainloop_signal(rung->loop, 0);
      },
      &alarm);
  // Without its timer a wait could outlast the deadline: none is begun.
  if (!timer) return settled();
  while (!settled() && !alarm.rang) pa_threaded_mainloop_wait(loop_);
  // The timer holds the address of `alarm`, which lives in this frame, so it is freed before
  // returning.
  pa_threaded_mainloop_get_api(loop_)->time_free(timer);
  return settled();
}

void PulseConnection::close() {
  // The loop thread is stopped first, so no callback runs while the context is taken apart.
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
}

}  // namespace hifz
