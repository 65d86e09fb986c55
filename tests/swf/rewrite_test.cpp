/*
 * Tests rewriteForSlot on hand-built movies, reading each result back and comparing per-frame
 * action lists made by frameScript. The rewrite puts an fscommand("__frame", n) marker at the head
 * of every ShowFrame-ended frame and may add stops on the first or last frame. It also places a
 * two-frame clip that fscommands "__tick", under a free character id and depth. Resting on a given
 * frame replaces the movie's own actions with gotos and drops its sounds. ActionScript 3 movies
 * pass through unchanged, packed input comes out plain, and input it cannot handle gives an
 * ErrorCode.
 */
#include "swf/rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support.h"
#include "swf/tag_codes.h"

namespace hifz::swf {
namespace {

using test::Bytes;
using test::frameScript;
using test::plainMovie;
using test::tagRecord;
using Script = std::vector<std::string>;

// Joins tag records, in order, into one tag stream.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A DoAction running fscommand("own", label), spelled out byte by byte.
Bytes ownAction(const std::string& label) {
  const std::string url = "FSCommand:own";
  // 0x83 is the GetURL code that decodeGetUrl expects. Its length counts the URL and the label,
  // each with its terminating zero, so "FSCommand:own" and "a" give 13 + 1 + 2 = 16.
  Bytes body = {0x83};
  test::appendU16(body, static_cast<uint16_t>(url.size() + label.size() + 2));
  body.insert(body.end(), url.begin(), url.end());
  body.push_back(0);
  body.insert(body.end(), label.begin(), label.end());
  body.push_back(0);
  // This last zero is the End action that closes the DoAction bytecode.
  body.push_back(0);
  return tagRecord(tag::kDoAction, body);
}

const Bytes kFileAttributes = tagRecord(tag::kFileAttributes, {0, 0, 0, 0});
const Bytes kBackground = tagRecord(tag::kSetBackgroundColor, {0xff, 0xff, 0xff});
// At 70 bytes the body exceeds the 62 a short tag header can hold, so tagRecord gives it a long
// header.
const Bytes kShape = tagRecord(tag::kDefineShape3, Bytes(70, 0x11));  // opaque to the rewriter
const Bytes kShowFrame = tagRecord(tag::kShowFrame, {});
const Bytes kEnd = tagRecord(tag::kEnd, {});

// Three frames: own actions in the first and (two of them) in the last.
Bytes threeFrames() {
  // The header's frame count of 3 matches the three ShowFrame tags.
  return plainMovie(concat({kFileAttributes, kBackground, kShape, ownAction("a"), kShowFrame,
                            kShowFrame, ownAction("b"), ownAction("c"), kShowFrame, kEnd}),
                    3);
}

// Throws with the rewrite's own message, so a failure surfaces in the calling test rather than as
// an empty value.
Rewritten rewriteOrFail(const Bytes& movie, RewriteOptions options = {}) {
  auto result = rewriteForSlot(movie, options);
  if (!result) throw std::runtime_error(result.error().message);
  return std::move(result).value();
}

// Gives one action list per ShowFrame-ended frame; tags after the last ShowFrame are not listed.
std::vector<Script> scripts(const Movie& movie) {
  std::vector<Script> result;
  for (const auto& frame : test::framesOf(movie.tags)) result.push_back(frameScript(movie, frame));
  return result;
}

TEST(RewriteTest, MarksEveryFrameAheadOfItsOwnActions) {
  const Bytes input = threeFrames();
  const Rewritten result = rewriteOrFail(input);
  ASSERT_TRUE(result.rewritten);
  EXPECT_FALSE(result.actionScript3);
  EXPECT_EQ(result.frameCount, 3);
  EXPECT_DOUBLE_EQ(result.framesPerSecond(), 24.0);
  // Frame size and rate come straight from plainMovie's fixed header.
  EXPECT_EQ(result.header.frameSize, (Rect{0, 11000, 0, 8000}));

  const Movie movie = test::readOrFail(result.bytes);
  EXPECT_EQ(scripts(movie),
            (std::vector<Script>{
                {"__frame:0", "own:a"}, {"__frame:1"}, {"__frame:2", "own:b", "own:c"}}));
  // The marker is the first thing in each frame, after the movie-wide settings.
  const auto frames = test::framesOf(movie.tags);
  // Frame 0, as framesOf splits it, also holds the two settings tags, which is why its marker sits
  // at index 2.
  EXPECT_EQ(movie.tags[0].code, tag::kFileAttributes);
  EXPECT_EQ(movie.tags[1].code, tag::kSetBackgroundColor);
  EXPECT_EQ(frames[0][2].code, tag::kDoAction);
  EXPECT_EQ(frames[0][3].code, tag::kDefineSprite) << "the ticking clip";
  EXPECT_EQ(frames[0][4].code, tag::kPlaceObject2);
  EXPECT_EQ(frames[0][5].code, tag::kDefineShape3);
  EXPECT_EQ(frames[1][0].code, tag::kDoAction);
  EXPECT_EQ(frames[2][0].code, tag::kDoAction);
}

TEST(RewriteTest, KeepsEverythingElseByteForByte) {
  const Bytes input = threeFrames();
  const Movie before = test::readOrFail(input);
  const Movie after = test::readOrFail(rewriteOrFail(input).bytes);

  // Compares the bytes from offset 8 (after signature, version and file length) up to the first
  // tag.
  EXPECT_EQ(Bytes(after.bytes.begin() + 8, after.bytes.begin() + after.tagsOffset),
            Bytes(before.bytes.begin() + 8, before.bytes.begin() + before.tagsOffset))
      << "frame size, rate and count";
  EXPECT_EQ(after.header.version, before.header.version);
  EXPECT_EQ(after.header.compression, Compression::kNone);
  EXPECT_EQ(after.header.fileLength, after.bytes.size()) << "length field updated";
  // Per marker: tag header 2, getURL 3 + "FSCommand:__frame" 18 + "n" 2, End 1.
  // The ticking clip: its tag header 2, id and frame count 4, two frames
  // of a DoAction (header 2, getURL 3 + "FSCommand:__tick" 17 + "" 1, End 1)
  // and a ShowFrame 2, End 2; its placement: header 2, flags 1, depth 2, id 2.
  EXPECT_EQ(after.header.fileLength, input.size() + 3 * (2 + 3 + 18 + 2 + 1) +
                                         (2 + 4 + 2 * (2 + 3 + 17 + 1 + 1 + 2) + 2) +
                                         (2 + 1 + 2 + 2));

  // Dropping the markers and the ticking clip gives back the original tags.
  std::vector<Bytes> original;
  // Tags are cut out as whole records, header included, so a changed header would show as a
  // mismatch.
  for (const Tag& tag : before.tags) {
    original.emplace_back(before.bytes.begin() + tag.start, before.bytes.begin() + tag.end());
  }
  std::vector<Bytes> kept;
  for (const Tag& tag : after.tags) {
    const Bytes record(after.bytes.begin() + tag.start, after.bytes.begin() + tag.end());
    const bool marker =
        tag.code == tag::kDoAction && frameScript(after, {tag}).front().starts_with("__frame:");
    // Every DefineSprite and PlaceObject2 counts as added, which holds only because threeFrames
    // has none of its own.
    const bool added = tag.code == tag::kDefineSprite || tag.code == tag::kPlaceObject2;
    if (!marker && !added) kept.push_back(record);
  }
  EXPECT_EQ(kept, original);
}

TEST(RewriteTest, PlacesStopsWhereAsked) {
  struct Case {
    const char* name;
    RewriteOptions options;
    Bytes movie;
    std::vector<Script> expected;
  };
  // A single-frame movie, where the first frame is also the last.
  const Bytes single = plainMovie(concat({kFileAttributes, ownAction("a"), kShowFrame, kEnd}), 1);
  // The second option puts a stop on frame 0 and the first option puts one on the last frame, each
  // after the marker and ahead of the frame's own actions. When both fall on one frame, only one
  // stop is written.
  const Case cases[] = {
      {"no stops",
       {false, false, {}},
       threeFrames(),
       {{"__frame:0", "own:a"}, {"__frame:1"}, {"__frame:2", "own:b", "own:c"}}},
      {"play once",
       {true, false, {}},
       threeFrames(),
       {{"__frame:0", "own:a"}, {"__frame:1"}, {"__frame:2", "stop", "own:b", "own:c"}}},
      {"do not start",
       {false, true, {}},
       threeFrames(),
       {{"__frame:0", "stop", "own:a"}, {"__frame:1"}, {"__frame:2", "own:b", "own:c"}}},
      {"both",
       {true, true, {}},
       threeFrames(),
       {{"__frame:0", "stop", "own:a"}, {"__frame:1"}, {"__frame:2", "stop", "own:b", "own:c"}}},
      {"single frame, play once", {true, false, {}}, single, {{"__frame:0", "stop", "own:a"}}},
      {"single frame, both", {true, true, {}}, single, {{"__frame:0", "stop", "own:a"}}},
  };
  for (const Case& c : cases) {
    const Movie movie = test::readOrFail(rewriteOrFail(c.movie, c.options).bytes);
    EXPECT_EQ(scripts(movie), c.expected) << c.name;
  }
}

// Three frames with a sound of each kind: an event sound started in the
// first, a stream from the second.
Bytes soundingFrames() {
  const Bytes startSound = tagRecord(tag::kStartSound, {0x01, 0x00, 0x00});
  const Bytes streamHead = tagRecord(tag::kSoundStreamHead2, {0x0e, 0x2e, 0xb8, 0x00});
  const Bytes block = tagRecord(tag::kSoundStreamBlock, Bytes(40, 0x22));
  // The stream head sits in frame 1 and its blocks in frames 1 and 2, which is why two
  // SoundStreamBlock tags are expected when sounds are kept.
  return plainMovie(
      concat({kFileAttributes, kShape, startSound, ownAction("a"), kShowFrame, streamHead, block,
              kShowFrame, block, ownAction("b"), kShowFrame, kEnd}),
      3);
}

std::vector<uint16_t> codesOf(const Movie& movie) {
  std::vector<uint16_t> codes;
  for (const Tag& tag : movie.tags) codes.push_back(tag.code);
  return codes;
}

// Shown again on a new page, a movie that had come to rest must not sound
// again nor run its frames' actions a second time.
TEST(RewriteTest, AMovieShownAgainAtRestGoesStraightToItsFrameSilently) {
  struct Case {
    const char* name;
    RewriteOptions options;
    std::vector<Script> expected;
  };
  // Each frame before the resting one jumps to it, the resting frame stops, and later frames get
  // only their marker. The movie's own fscommand("own", ...) actions are gone from every frame.
  const Case cases[] = {
      {"on its last frame, played once",
       {.stopOnLastFrame = true, .restOnFrame = 2},
       {{"__frame:0", "goto:2"}, {"__frame:1", "goto:2"}, {"__frame:2", "stop"}}},
      {"on a middle frame",
       {.restOnFrame = 1},
       {{"__frame:0", "goto:1"}, {"__frame:1", "stop"}, {"__frame:2"}}},
      {"on its first frame",
       {.restOnFrame = 0},
       {{"__frame:0", "stop"}, {"__frame:1"}, {"__frame:2"}}},
  };
  for (const Case& c : cases) {
    const Movie movie = test::readOrFail(rewriteOrFail(soundingFrames(), c.options).bytes);
    EXPECT_EQ(scripts(movie), c.expected) << c.name;
    const std::vector<uint16_t> codes = codesOf(movie);
    for (const uint16_t sound :
         {tag::kStartSound, tag::kSoundStreamHead2, tag::kSoundStreamBlock}) {
      // No sound tag of any kind is left, while the one shape definition survives exactly once.
      EXPECT_EQ(std::count(codes.begin(), codes.end(), sound), 0) << c.name << " " << sound;
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), tag::kDefineShape3), 1) << c.name;
  }
  // Frame 3 is one past the last of the three frames, so the rewrite fails.
  EXPECT_FALSE(rewriteForSlot(soundingFrames(), {.restOnFrame = 3}));
}

// Played from its start, the same movie keeps its sounds.
TEST(RewriteTest, KeepsTheSoundsOfAMoviePlayedFromItsStart) {
  const std::vector<uint16_t> codes =
      codesOf(test::readOrFail(rewriteOrFail(soundingFrames()).bytes));
  // With default options no sound tag is dropped or doubled.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), tag::kStartSound), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), tag::kSoundStreamHead2), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), tag::kSoundStreamBlock), 2);
}

// The clip a rewritten movie places in its first frame, as its tags say it.
struct TickingClip {
  uint16_t id = 0;
  uint16_t depth = 0;
  uint16_t placedId = 0;
  std::vector<Script> frames;
};

// Reads the clip from frame 0 only. Its id and timeline come from the DefineSprite, and its depth
// and placed id from the first PlaceObject2 whose flags byte is 0x02.
TickingClip tickingClipOf(const Movie& movie) {
  TickingClip clip;
  const auto frames = test::framesOf(movie.tags);
  for (const Tag& tag : frames.front()) {
    const auto body = movie.body(tag);
    if (tag.code == tag::kDefineSprite) {
      clip.id = static_cast<uint16_t>(body[0] | body[1] << 8);
      // A DefineSprite body holds the sprite id and its frame count, 2 bytes each, then its own
      // tags from offset 4.
      auto inner = readTags(body, 4);
      if (!inner) throw std::runtime_error("the clip's timeline does not read");
      // frameScript reads tag bodies out of movie.bytes, so a copy whose bytes are the sprite body
      // lets the inner tags' offsets resolve.
      Movie timeline = movie;
      timeline.bytes.assign(body.begin(), body.end());
      for (const auto& frame : test::framesOf(*inner)) {
        clip.frames.push_back(frameScript(timeline, frame));
      }
    }
    // Its placement follows its definition; the movie's own come later.
    if (tag.code == tag::kPlaceObject2 && body[0] == 0x02 && clip.placedId == 0) {
      clip.depth = static_cast<uint16_t>(body[1] | body[2] << 8);
      clip.placedId = static_cast<uint16_t>(body[3] | body[4] << 8);
    }
  }
  return clip;
}

// A definition tag with the given id first, padded with 20 filler bytes.
Bytes definition(uint16_t code, uint16_t id) {
  Bytes body;
  test::appendU16(body, id);
  body.resize(body.size() + 20, 0x11);
  return tagRecord(code, body);
}

// Flags byte 0x02, then depth and character id, each as 16 bits low byte first: the layout
// tickingClipOf reads.
Bytes placement(uint16_t id, uint16_t depth) {
  Bytes body = {0x02};
  test::appendU16(body, depth);
  test::appendU16(body, id);
  return tagRecord(tag::kPlaceObject2, body);
}

// A definition of every character id but `spared`, shortest bodies; all of
// them with `spared` above 65535.
Bytes everyIdBut(uint32_t spared) {
  Bytes tags;
  // Each record is a 2-byte header and a 2-byte id body, so 65535 or 65536 of them take about 256
  // KiB.
  for (uint32_t id = 0; id <= UINT16_MAX; ++id) {
    if (id == spared) continue;
    Bytes body;
    test::appendU16(body, static_cast<uint16_t>(id));
    const Bytes record = tagRecord(tag::kDefineShape3, body);
    tags.insert(tags.end(), record.begin(), record.end());
  }
  return tags;
}

TEST(RewriteTest, PlacesAClipThatTicksOnEachOfItsFramesClearOfTheMoviesOwn) {
  struct Case {
    const char* name;
    Bytes tags;
    uint16_t id;
    uint16_t depth;
  };
  // The clip takes the highest free id: 65533 when 65535 and 65534 are defined, 12 when that is
  // the only one left. Its depth is one above the highest in use (41 over 40, 1 in an empty
  // movie), but with 16390 in use it goes to 16383.
  const Case cases[] = {
      {"an empty movie", concat({kShowFrame, kEnd}), 65535, 1},
      {"ids and depths in use",
       concat({definition(tag::kDefineShape3, 65535), definition(tag::kDefineButton2, 65534),
               placement(65535, 7), kShowFrame, placement(65534, 40), kShowFrame, kEnd}),
       65533, 41},
      {"depths reach the ones scripts make clips at",
       concat({definition(tag::kDefineShape3, 1), placement(1, 16390), kShowFrame, kEnd}), 65535,
       16383},
      {"one id left, far down", concat({everyIdBut(12), kShowFrame, kEnd}), 12, 1},
  };
  for (const Case& c : cases) {
    const Movie movie = test::readOrFail(rewriteOrFail(plainMovie(c.tags)).bytes);
    const TickingClip clip = tickingClipOf(movie);
    EXPECT_EQ(clip.id, c.id) << c.name;
    EXPECT_EQ(clip.placedId, c.id) << c.name;
    EXPECT_EQ(clip.depth, c.depth) << c.name;
    // Both frames of the clip's own timeline hold one fscommand "__tick" with an empty argument.
    EXPECT_EQ(clip.frames, (std::vector<Script>{{"__tick:"}, {"__tick:"}})) << c.name;
  }
}

TEST(RewriteTest, CompressedInputGivesTheSamePlainOutput) {
  const Bytes plain = threeFrames();
  // The expected bytes come from the plain movie, so both packed forms must come out uncompressed
  // and identical to it.
  const Bytes expected = rewriteOrFail(plain, {true, false, {}}).bytes;
  EXPECT_EQ(rewriteOrFail(test::zlibMovie(plain), {true, false, {}}).bytes, expected);
  EXPECT_EQ(rewriteOrFail(test::lzmaMovie(plain), {true, false, {}}).bytes, expected);
}

TEST(RewriteTest, PassesActionScript3MoviesThroughUntouched) {
  // The FileAttributes flag is set before packing, so the packed forms carry it too.
  const Bytes plain = test::withActionScript3(threeFrames());
  for (const Bytes& input : {plain, test::zlibMovie(plain), test::lzmaMovie(plain)}) {
    const Rewritten result = rewriteOrFail(input, {true, true, {}});
    EXPECT_FALSE(result.rewritten);
    EXPECT_TRUE(result.actionScript3);
    // The bytes come back exactly as given, still packed where the input was, while frame count
    // and rate are still reported.
    EXPECT_EQ(result.bytes, input);
    EXPECT_EQ(result.frameCount, 3);
    EXPECT_DOUBLE_EQ(result.framesPerSecond(), 24.0);
  }
}

TEST(RewriteTest, CountsFramesTheWayThePlayerDoes) {
  struct Case {
    const char* name;
    Bytes movie;
    uint16_t frames;
    std::vector<Script> expected;  // per ShowFrame-ended frame
  };
  // DefineSprite body: id 9, a frame count of 2, then two frames of its own tags.
  Bytes sprite = {9, 0, 2, 0};  // a clip with two frames of its own
  for (const Bytes& part : {kShowFrame, ownAction("inner"), kShowFrame, kEnd}) {
    sprite.insert(sprite.end(), part.begin(), part.end());
  }
  // Each case expects the frame count to follow the outer ShowFrame tags, not the header's count
  // or a clip's own timeline.
  const Case cases[] = {
      {"header claims more frames than there are",
       plainMovie(concat({kShowFrame, kShowFrame, kEnd}), 5),
       2,
       {{"__frame:0"}, {"__frame:1"}}},
      {"header claims fewer",
       plainMovie(concat({kShowFrame, kShowFrame, kEnd}), 1),
       2,
       {{"__frame:0"}, {"__frame:1"}}},
      {"a clip's own frames do not count",
       plainMovie(concat({tagRecord(tag::kDefineSprite, sprite), kShowFrame, kEnd}), 1),
       1,
       {{"__frame:0"}}},
      {"tags after the last frame get no marker",
       plainMovie(concat({kShowFrame, ownAction("late"), kEnd}), 1),
       1,
       {{"__frame:0"}}},
  };
  for (const Case& c : cases) {
    const Rewritten result = rewriteOrFail(c.movie);
    EXPECT_EQ(result.frameCount, c.frames) << c.name;
    // Only ShowFrame-ended frames are listed, so the trailing own:late is out of view either way;
    // a frame count of 1 shows it made no extra frame.
    EXPECT_EQ(scripts(test::readOrFail(result.bytes)), c.expected) << c.name;
  }
}

TEST(RewriteTest, AMovieWithoutShowFrameStillHasItsOneFrame) {
  const Bytes input = plainMovie(concat({kFileAttributes, ownAction("a"), kEnd}), 1);
  const Rewritten result = rewriteOrFail(input, {true, false, {}});
  EXPECT_EQ(result.frameCount, 1);
  const Movie movie = test::readOrFail(result.bytes);
  // framesOf finds no ShowFrame here, so the frame is taken as every tag but the closing End.
  std::vector<Tag> all(movie.tags.begin(), movie.tags.end() - 1);
  EXPECT_EQ(movie.tags.front().code, tag::kFileAttributes);
  // With a single frame, the play-once stop lands on frame 0, since it is also the last.
  EXPECT_EQ(frameScript(movie, all), (Script{"__frame:0", "stop", "own:a"}));
}

TEST(RewriteTest, AddsTheMissingEndTag) {
  const Bytes input = plainMovie(concat({kShowFrame}), 1);
  const Movie movie = test::readOrFail(rewriteOrFail(input).bytes);
  ASSERT_FALSE(movie.tags.empty());
  EXPECT_EQ(movie.tags.back().code, tag::kEnd);
  // The End tag is the file's final record: its end matches the byte count.
  EXPECT_EQ(movie.tags.back().end(), movie.bytes.size());
}

TEST(RewriteTest, ReportsInputItCannotHandle) {
  Bytes manyFrames;
  // Each 0x40, 0x00 is a tag header for code 1 with length 0, as tagRecord builds it; 65536 of
  // them is one more than a 16-bit count holds.
  for (int i = 0; i < 65536; ++i) manyFrames.insert(manyFrames.end(), {0x40, 0x00});
  const Bytes whole = threeFrames();
  struct Case {
    const char* name;
    Bytes movie;
    ErrorCode expected;
  };
  // "Undecodable" is a CWS header over bytes that do not inflate, and "truncated" has its last 3
  // bytes cut. The id cases define all 65536 ids, since everyIdBut spares nothing above 65535, and
  // still fail when zlib-packed and without a ShowFrame.
  const Case cases[] = {
      {"undecodable", {'C', 'W', 'S', 10, 100, 0, 0, 0, 1, 2, 3, 4}, ErrorCode::kBadCompression},
      {"truncated", Bytes(whole.begin(), whole.end() - 3), ErrorCode::kTruncated},
      {"more frames than a player counts", plainMovie(concat({manyFrames, kEnd})),
       ErrorCode::kTooLarge},
      {"every character id taken, none left for the ticking clip",
       plainMovie(concat({everyIdBut(UINT16_MAX + 1), kShowFrame, kEnd})), ErrorCode::kTooLarge},
      {"the same, packed", test::zlibMovie(plainMovie(concat({everyIdBut(UINT16_MAX + 1), kEnd}))),
       ErrorCode::kTooLarge},
  };
  for (const Case& c : cases) {
    auto result = rewriteForSlot(c.movie, {});
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().code, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace hifz::swf
