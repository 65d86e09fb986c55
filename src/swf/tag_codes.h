/*
 * Names the SWF tag codes the rewriter checks when sorting a movie's tags and uses when writing
 * tags of its own.
 */
#pragma once

#include <cstdint>

namespace hifz::swf::tag {

// Record codes of the tags this library reads or writes.
inline constexpr uint16_t kEnd = 0;
// Closes a frame: frameStarts begins the next root frame right after each one.
inline constexpr uint16_t kShowFrame = 1;
inline constexpr uint16_t kPlaceObject = 4;
inline constexpr uint16_t kSetBackgroundColor = 9;
inline constexpr uint16_t kDoAction = 12;
inline constexpr uint16_t kDefineSound = 14;
inline constexpr uint16_t kStartSound = 15;
inline constexpr uint16_t kSoundStreamHead = 18;
inline constexpr uint16_t kSoundStreamBlock = 19;
inline constexpr uint16_t kProtect = 24;
// The PlaceObject kinds keep the depth at different offsets, which placedDepth reads per code.
inline constexpr uint16_t kPlaceObject2 = 26;
inline constexpr uint16_t kRemoveObject2 = 28;
inline constexpr uint16_t kDefineShape3 = 32;
inline constexpr uint16_t kDefineButton2 = 34;
inline constexpr uint16_t kDefineBitsLossless2 = 36;
// Holds the ticking clip that writeHeartbeat adds, with its own inner tags and End.
inline constexpr uint16_t kDefineSprite = 39;
inline constexpr uint16_t kSoundStreamHead2 = 45;
inline constexpr uint16_t kEnableDebugger = 58;
inline constexpr uint16_t kEnableDebugger2 = 64;
inline constexpr uint16_t kScriptLimits = 65;
inline constexpr uint16_t kFileAttributes = 69;
inline constexpr uint16_t kPlaceObject3 = 70;
inline constexpr uint16_t kMetadata = 77;
inline constexpr uint16_t kStartSound2 = 89;

}  // namespace hifz::swf::tag
