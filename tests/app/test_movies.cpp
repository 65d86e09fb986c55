/*
 * Builds the SWF movies the player tests load, through swf::MovieBuilder, all at the size and rate
 * in the header's constants. Most are timelines in which each frame fills the stage with a
 * rectangle of frameColor(), replacing the one on depth 1, so a grabbed pixel tells which frame is
 * on show. For script the writer has no calls for, Bytecode assembles action records by hand.
 * withFirstAction() then splices them into a built movie as a new first tag and rewrites the file
 * length in the header.
 */
#include "test_movies.h"

#include <stdexcept>
#include <string>

#include "swf/bytes.h"
#include "swf/records.h"
#include "swf/tag_codes.h"
#include "swf/writer.h"

namespace hifz::testing {
namespace {

// Every builder here starts from these options, so each movie matches the kMovieWidth,
// kMovieHeight and kMovieFrameRate that the tests compare against.
swf::MovieOptions options() {
  swf::MovieOptions options;
  options.width = kMovieWidth;
  options.height = kMovieHeight;
  options.frameRate = kMovieFrameRate;
  return options;
}

// ActionScript bytecode the writer has no words for, spelled out: pushes of
// strings and numbers, and operations without arguments.
class Bytecode {
 public:
  Bytecode& push(std::string_view text) {
    swf::ByteWriter entry;
    entry.u8(0);  // a string
    entry.string(text);
    return record(0x96, entry.data());
  }
  // The number goes in as its two's complement bit pattern, so -1 is written as 0xffffffff.
  Bytecode& push(std::int32_t number) {
    swf::ByteWriter entry;
    entry.u8(7);  // a 32-bit integer
    entry.u32(static_cast<std::uint32_t>(number));
    return record(0x96, entry.data());
  }
  Bytecode& op(std::uint8_t code) {
    out_.u8(code);
    return *this;
  }
  // Ends the action list with a zero byte and hands the bytes over; call it last, once every push
  // and op is in.
  std::vector<std::uint8_t> done() {
    out_.u8(0);
    return out_.take();
  }

 private:
  // A record with arguments is its code, then the payload's length in 16 bits, then the payload;
  // operations without arguments are the single byte op() writes.
  Bytecode& record(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
    out_.u8(code);
    out_.u16(static_cast<std::uint16_t>(payload.size()));
    out_.bytes(payload);
    return *this;
  }
  swf::ByteWriter out_;
};

// Codes of the operations externalCallMovie() needs, used as the constants name them.
constexpr std::uint8_t kGetVariable = 0x1c;
constexpr std::uint8_t kGetMember = 0x4e;
constexpr std::uint8_t kCallMethod = 0x52;
constexpr std::uint8_t kPop = 0x17;

// `movie` (uncompressed) with a DoAction of `code` as its first tag.
std::vector<std::uint8_t> withFirstAction(std::vector<std::uint8_t> movie,
                                          const std::vector<std::uint8_t>& code) {
  // Parsing finds where the tags begin, after the header and frame size; a movie it cannot read
  // throws, so a broken builder stops the test at once.
  const auto read = swf::readMovie(movie);
  if (!read) throw std::runtime_error(read.error().message);
  swf::ByteWriter tag;
  swf::writeTag(tag, swf::tag::kDoAction, code);
  // The DoAction goes ahead of every existing tag, so it belongs to the first frame.
  movie.insert(movie.begin() + read->tagsOffset, tag.data().begin(), tag.data().end());
  const auto length = static_cast<std::uint32_t>(movie.size());
  // The length field at bytes 4 to 7 is little-endian and must count the inserted tag; a length of
  // 300 (0x12c) is written 2c 01 00 00.
  for (std::size_t i = 0; i < 4; ++i) movie[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return movie;
}

}  // namespace

std::uint32_t frameColor(int frame) {
  static constexpr std::uint32_t kColors[] = {0xc02020, 0x20c020, 0x2020c0, 0xc0c020};
  // Colours repeat every four frames, so frame 5 gets kColors[1], 0x20c020, and neighbouring
  // frames never share a colour.
  return kColors[frame % 4];
}

std::vector<std::uint8_t> blankMovie() {
  swf::MovieBuilder movie(options());
  movie.showFrame();
  return movie.build();
}

swf::Pcm tone(double seconds) { return swf::sineTone(440, seconds, 0.5, swf::SampleRate::k22050); }

namespace {

void addColouredFrames(swf::MovieBuilder& movie, int frames,
                       const std::map<int, swf::ActionList>& actions) {
  for (int frame = 0; frame < frames; ++frame) {
    const auto fill =
        movie.defineRectangle(kMovieWidth, kMovieHeight, swf::Color::rgb(frameColor(frame)));
    // From the second frame on, the previous rectangle is taken off depth 1 before the new one
    // goes there, so each frame shows only its own colour.
    if (frame > 0) movie.remove(1);
    movie.place(fill, 1);
    // Actions are added before showFrame(), so they belong to the frame they are keyed by; keys at
    // or beyond `frames` are never reached.
    if (const auto found = actions.find(frame); found != actions.end())
      movie.actions(found->second);
    movie.showFrame();
  }
}

}  // namespace

std::vector<std::uint8_t> timelineMovie(int frames, const std::map<int, swf::ActionList>& actions,
                                        const std::optional<swf::Pcm>& stream) {
  swf::MovieBuilder movie(options());
  // The stream is set up before any frame is added, so it starts with frame 0.
  if (stream) movie.streamSound(*stream);
  addColouredFrames(movie, frames, actions);
  return movie.build();
}

std::vector<std::uint8_t> soundStartingMovie(int frames, const swf::Pcm& sound) {
  swf::MovieBuilder movie(options());
  // The sound is defined and started before any frame is added, so the start belongs to frame 0.
  movie.startSound(movie.defineSound(sound));
  addColouredFrames(movie, frames, {});
  return movie.build();
}

std::vector<std::uint8_t> stillThenMovingMovie(int stillFrames, int movingFrames) {
  swf::MovieBuilder movie(options());
  for (int frame = 0; frame < stillFrames + movingFrames; ++frame) {
    // Only frame 0 and the moving frames change the picture, while the frames between only show a
    // frame, so the first picture stays. With 3 still and 2 moving, frame 0 is frameColor(0),
    // frames 1 and 2 keep it, and frames 3 and 4 get frameColor(3) and frameColor(4).
    if (frame == 0 || frame >= stillFrames) {
      const auto color = frame < stillFrames ? frameColor(0) : frameColor(frame);
      const auto fill = movie.defineRectangle(kMovieWidth, kMovieHeight, swf::Color::rgb(color));
      if (frame > 0) movie.remove(1);
      movie.place(fill, 1);
    }
    movie.showFrame();
  }
  return movie.build();
}

std::vector<std::uint8_t> buttonMovie(std::string_view command, std::string_view args) {
  swf::MovieBuilder movie(options());
  swf::Button button;
  button.up = swf::ButtonFace(
      movie.defineRectangle(kMovieWidth, kMovieHeight, swf::Color::rgb(frameColor(0))));
  // The fscommand runs on the button's release, so a test's click must include the mouse-up.
  button.onRelease.fscommand(command, args);
  movie.place(movie.defineButton(button), 1);
  movie.showFrame();
  return movie.build();
}

std::vector<std::uint8_t> externalCallMovie(int frames, std::string_view function) {
  // Arguments last to first, their count, the object, the method's name.
  const std::vector<std::uint8_t> call = Bytecode()
                                             .push(function)
                                             .push(1)
                                             .push("flash")
                                             .op(kGetVariable)
                                             .push("external")
                                             .op(kGetMember)
                                             .push("ExternalInterface")
                                             .op(kGetMember)
                                             .push("call")
                                             .op(kCallMethod)
                                             .op(kPop)
                                             .done();
  // The call is spliced into a plain timeline, so the frames and colours are those of
  // timelineMovie(frames).
  return withFirstAction(timelineMovie(frames), call);
}

}  // namespace hifz::testing
