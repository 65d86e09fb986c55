#pragma once

#include "platform/pulse_connection.h"

namespace hifz {

/// A short tone of the program's own, played on the sound server's default
/// output, so at that output's volume.
class PulseTone {
 public:
  PulseTone() : connection_(nullptr, nullptr) {}
  PulseTone(const PulseTone&) = delete;
  PulseTone& operator=(const PulseTone&) = delete;

  /// Starts the tone and returns; false when no sound server answers. A
  /// server that went away is connected afresh at the next play.
  bool play();

  /// The tone: a sine of this pitch and length, faded in and out.
  static constexpr double kPitchHz = 880;
  static constexpr int kLengthMs = 150;

 private:
  PulseConnection connection_;
};

}  // namespace hifz
