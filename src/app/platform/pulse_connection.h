#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

struct pa_context;
struct pa_threaded_mainloop;

namespace hifz {

/// One connection to the sound server, served by a thread of libpulse's own.
/// The state callback, if any, runs on that thread with the loop locked.
class PulseConnection {
 public:
  using StateChanged = void (*)(pa_context* context, void* userdata);
  using Deadline = std::chrono::steady_clock::time_point;

  /// How long the program waits on the server before it takes it for gone: a
  /// server alive but stopped answers nothing, and would hold the window.
  static constexpr std::chrono::seconds kPatience{2};

  PulseConnection(StateChanged changed, void* userdata) : changed_(changed), userdata_(userdata) {}
  ~PulseConnection() { close(); }
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  /// Connects by `end`, unless connected and well; why not.
  std::optional<std::string> open(Deadline end);
  std::optional<std::string> open() { return open(std::chrono::steady_clock::now() + kPatience); }
  void close();

  /// With the loop locked: waits on the loop until `settled` holds, or until
  /// `end` even if the server says nothing; whether it settled.
  bool waitUntil(Deadline end, const std::function<bool()>& settled);

  pa_threaded_mainloop* loop() const { return loop_; }
  pa_context* context() const { return context_; }

 private:
  StateChanged changed_;
  void* userdata_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

}  // namespace hifz
