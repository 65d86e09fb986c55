#pragma once

#include <QObject>
#include <functional>

#include "platform/cue_sound.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace hifz {

/// A short sound played on the sound server's default output, at its volume,
/// through one stream that is opened once and kept corked between rings: a
/// ring only writes the sound and lets the stream go, so it is heard every
/// time and after the same short delay. Nothing here waits for the server;
/// libpulse's own thread connects, and connects afresh after the server went
/// away.
class PulseCue {
 public:
  /// `unheard` runs on the program's thread for a ring that no server took.
  PulseCue(CueSound sound, std::function<void()> unheard);
  ~PulseCue();
  PulseCue(const PulseCue&) = delete;
  PulseCue& operator=(const PulseCue&) = delete;

  /// Connects and opens the stream ahead of the first ring.
  void prepare();
  /// Plays the sound from its start, cutting off one still playing.
  void ring();

 private:
  static void onContextState(pa_context* context, void* self);
  static void onStreamState(pa_stream* stream, void* self);
  static void onDrained(pa_stream* stream, int success, void* self);
  // These run with the loop locked.
  void connect();
  void openStream();
  void play();
  void dropPendingRing();
  void disconnect();

  const CueSound sound_;
  std::function<void()> unheard_;
  QObject receiver_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  bool ringPending_ = false;
  int drainsPending_ = 0;
};

}  // namespace hifz
