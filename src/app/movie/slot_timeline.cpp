/*
 * Follows one slot's root timeline from load, frame and stop reports. loaded and unloaded reset
 * every field. advances then compares the last report with the stops the movie was given.
 */
#include "movie/slot_timeline.h"

namespace hifz {

void SlotTimeline::loaded(const Movie& movie, bool halted) {
  *this = SlotTimeline();
  movie_ = movie;
  hasMovie_ = true;
  halted_ = halted;
}

void SlotTimeline::unloaded() { *this = SlotTimeline(); }

void SlotTimeline::frameReached(int frame, bool soundGoesOn) {
  reported_ = true;
  moving_ = true;
  soundGoesOn_ = soundGoesOn;
  frame_ = frame;
}

void SlotTimeline::stopped(int frame) {
  reported_ = true;
  moving_ = false;
  frame_ = frame;
}

bool SlotTimeline::advances() const {
  if (!hasMovie_) return false;
  if (!movie_.reportsFrames) return true;
  // Before any report, a movie meant to stop on frame 0 or to rest on a frame counts as not
  // advancing.
  if (!reported_) return !movie_.stopsOnFirstFrame && movie_.restsOnFrame < 0;
  const bool restsOnStop =
      (movie_.stopsOnFirstFrame && frame_ == 0) || frame_ == movie_.restsOnFrame ||
      (movie_.stopsOnLastFrame && frame_ == movie_.frameCount - 1 && !soundGoesOn_);
  return moving_ && !restsOnStop;
}

}  // namespace hifz
