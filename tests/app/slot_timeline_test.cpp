/*
 * Tests SlotTimeline, which works out from load, frame reports, stop reports, halt, resume and
 * unload whether a movie is playing and which frame it is on. Each case loads a Movie, replays its
 * steps in order on a fresh timeline, and then checks isPlaying and frameNum. The Movie constants
 * share a frame count of 12 and differ in the flags or the extra value after it, and each is named
 * for the behaviour the cases expect of it.
 */
#include "movie/slot_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hifz {
namespace {

// One event fed to the timeline; frame is read only for the frame and stopped kinds.
struct Step {
  enum Kind { Frame, FrameWithSoundToHear, Stopped, Halt, Resume, Unload } kind;
  int frame = 0;
};

// loadedHalted is passed to loaded; playing and frame are the expected end state.
struct Case {
  std::string name;
  SlotTimeline::Movie movie;
  bool loadedHalted = false;
  std::vector<Step> steps;
  bool playing;
  int frame;
};

constexpr SlotTimeline::Movie kLooping{12, true, false, false};
constexpr SlotTimeline::Movie kHeld{12, true, true, false};
constexpr SlotTimeline::Movie kOnce{12, true, false, true};
constexpr SlotTimeline::Movie kUnreported{12, false, false, false};
// The fifth value, 5, is the frame this movie is expected to come to rest on.
constexpr SlotTimeline::Movie kRestingOn5{12, true, false, false, 5};

TEST(SlotTimelineTest, PlayingAndFrameFollowTheReports) {
  // A play-once movie of 12 frames ends on frame 11, the count minus one, unless that last frame
  // still has sound to be heard; it then plays on until a stop report. A one-frame movie played
  // once therefore ends on reaching frame 0.
  const Case cases[] = {
      {"a new movie is about to play", kLooping, false, {}, true, 0},
      {"a held movie is not", kHeld, false, {}, false, 0},
      {"nor one loaded halted", kLooping, true, {}, false, 0},
      {"reports move the frame", kLooping, false, {{Step::Frame, 4}}, true, 4},
      {"a looping movie passes its last frame", kLooping, false, {{Step::Frame, 11}}, true, 11},
      {"play once ends on the last frame",
       kOnce,
       false,
       {{Step::Frame, 10}, {Step::Frame, 11}},
       false,
       11},
      {"but not while its sound is still to be heard",
       kOnce,
       false,
       {{Step::Frame, 10}, {Step::FrameWithSoundToHear, 11}},
       true,
       11},
      {"it ends once the page finds it stopped",
       kOnce,
       false,
       {{Step::FrameWithSoundToHear, 11}, {Step::Stopped, 11}},
       false,
       11},
      {"sound on an earlier frame does not hold the last",
       kOnce,
       false,
       {{Step::FrameWithSoundToHear, 10}, {Step::Frame, 11}},
       false,
       11},
      {"the movie may jump on from there",
       kOnce,
       false,
       {{Step::Frame, 11}, {Step::Frame, 0}},
       true,
       0},
      {"a held movie rests on frame 0", kHeld, false, {{Step::Frame, 0}}, false, 0},
      {"unless its script moves on", kHeld, false, {{Step::Frame, 0}, {Step::Frame, 1}}, true, 1},
      {"the page saw the timeline stop",
       kLooping,
       false,
       {{Step::Frame, 5}, {Step::Stopped, 5}},
       false,
       5},
      {"and it moved again", kLooping, false, {{Step::Stopped, 5}, {Step::Frame, 6}}, true, 6},
      {"halted", kLooping, false, {{Step::Frame, 3}, {Step::Halt}}, false, 3},
      {"halted and resumed",
       kLooping,
       false,
       {{Step::Frame, 3}, {Step::Halt}, {Step::Resume}},
       true,
       3},
      {"a movie without reports plays", kUnreported, false, {}, true, 0},
      {"until halted", kUnreported, false, {{Step::Halt}}, false, 0},
      {"unloaded", kLooping, false, {{Step::Frame, 3}, {Step::Unload}}, false, 0},
      {"a movie shown at rest is not about to play", kRestingOn5, false, {}, false, 0},
      {"nor on its way to the frame it rests on",
       kRestingOn5,
       false,
       {{Step::Frame, 0}, {Step::Frame, 5}},
       false,
       5},
      {"unless its script moves on from there",
       kRestingOn5,
       false,
       {{Step::Frame, 5}, {Step::Frame, 6}},
       true,
       6},
      {"a one-frame movie played once ends at once",
       {1, true, false, true},
       false,
       {{Step::Frame, 0}},
       false,
       0},
  };
  // SCOPED_TRACE labels any failure with the case name; each case gets its own timeline, so no
  // state carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotTimeline timeline;
    timeline.loaded(c.movie, c.loadedHalted);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Frame:
          timeline.frameReached(step.frame);
          break;
        case Step::FrameWithSoundToHear:
          timeline.frameReached(step.frame, true);
          break;
        case Step::Stopped:
          timeline.stopped(step.frame);
          break;
        case Step::Halt:
          timeline.halt();
          break;
        case Step::Resume:
          timeline.resume();
          break;
        case Step::Unload:
          timeline.unloaded();
          break;
      }
    }
    EXPECT_EQ(timeline.isPlaying(), c.playing);
    EXPECT_EQ(timeline.frameNum(), c.frame);
  }
}

// Before any load nothing plays and there is no movie. Reloading after the movie reached its end
// and was halted resets playing, the halt and the frame back to 0.
TEST(SlotTimelineTest, ANewLoadForgetsTheLastMovie) {
  SlotTimeline timeline;
  EXPECT_FALSE(timeline.isPlaying());
  EXPECT_FALSE(timeline.hasMovie());
  timeline.loaded(kOnce, false);
  timeline.frameReached(11);
  timeline.halt();
  timeline.loaded(kOnce, false);
  EXPECT_TRUE(timeline.isPlaying());
  EXPECT_FALSE(timeline.halted());
  EXPECT_EQ(timeline.frameNum(), 0);
}

}  // namespace
}  // namespace hifz
