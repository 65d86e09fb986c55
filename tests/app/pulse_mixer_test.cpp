/*
 * Tests PulseMixer against the session's PulseAudio server and private servers: opening device 0,
 * finding the speaker and microphone volume controls, setting the speaker volume as pactl then
 * reports it, and failing to open when there is no server or it does not answer.
 */
#include "platform/pulse_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/volume_m.h"
#include "private_sound_server.h"

namespace hifz {
namespace {

// Runs a shell command and returns its standard output read in 256-byte chunks; it returns empty
// if popen fails.
std::string commandOutput(const char* command) {
  std::string out;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

TEST(PulseMixer, OpensTheSessionServerAndDescribesBothVolumeControls) {
  PulseMixer mixer;
  MixerHandle handle = 0;
  // Only device 0 opens; the handle must then be non-zero.
  ASSERT_EQ(mixer.open(0, handle), kMixerNoError);
  EXPECT_NE(handle, 0u);
  MixerControlRecord speakers;
  // FindMixerControl returns -1 when it finds the control and 0 when it does not.
  EXPECT_EQ(FindMixerControl(mixer, handle, kComponentSpeakers, kControlVolume, speakers), -1);
  EXPECT_NE(speakers.dwControlID, 0u);
  EXPECT_EQ(speakers.lMinimum, 0);
  EXPECT_EQ(speakers.lMaximum, 65535);
  MixerControlRecord microphone;
  EXPECT_EQ(FindMixerControl(mixer, handle, kComponentMicrophone, kControlVolume, microphone), -1);
  EXPECT_NE(microphone.dwControlID, speakers.dwControlID);
  MixerControlRecord other;
  // An unknown component or control type finds nothing.
  EXPECT_EQ(FindMixerControl(mixer, handle, 0x2000, kControlVolume, other), 0);
  EXPECT_EQ(FindMixerControl(mixer, handle, kComponentSpeakers, 0x1234, other), 0);
  EXPECT_EQ(mixer.open(1, handle), kMixerBadDevice);
}

TEST(PulseMixer, SetsTheSpeakersVolumeOnTheServer) {
  PulseMixer mixer;
  MixerHandle handle = 0;
  ASSERT_EQ(mixer.open(0, handle), kMixerNoError);
  MixerControlRecord speakers;
  ASSERT_EQ(FindMixerControl(mixer, handle, kComponentSpeakers, kControlVolume, speakers), -1);
  // The server's scale runs to 65536; these values land on the same numbers.
  for (const std::int32_t value : {37448, 0, 65534, 9362}) {
    EXPECT_EQ(SetMixerControlValue(mixer, handle, speakers, value), -1);
    // Reads the volume back through pactl, so the check is of the server's state, not the mixer's
    // own record.
    const std::string shown = commandOutput("pactl get-sink-volume @DEFAULT_SINK@");
    for (const char* channel : {"front-left: ", "front-right: "})
      EXPECT_NE(shown.find(channel + std::to_string(value) + " /"), std::string::npos)
          << value << " -> " << shown;
  }
}

TEST(PulseMixer, WithoutAServerOpeningFails) {
  // Saved so the variable can be restored for the tests that follow in this process.
  const std::string saved = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", "unix:/nonexistent/hifz/native", 1);
  PulseMixer mixer;
  MixerHandle handle = 0;
  EXPECT_EQ(mixer.open(0, handle), kMixerBadDevice);
  EXPECT_EQ(handle, 0u);
  std::uint32_t line = 0;
  // Handle 1 was never opened, so both calls must fail.
  EXPECT_NE(mixer.lineInfo(1, kComponentSpeakers, line), kMixerNoError);
  EXPECT_NE(mixer.setControlValue(1, 1, 100), kMixerNoError);
  setenv("PULSE_SERVER", saved.c_str(), 1);
}

// A server alive but stopped answers nothing: the opening gives up after its
// deadline of three seconds.
TEST(PulseMixer, AServerThatDoesNotAnswerFailsTheOpeningInTime) {
  testing::PrivateSoundServer server;
  ASSERT_TRUE(server.started());
  PulseMixer mixer;
  MixerHandle handle = 0;
  // The server stays stopped for four seconds, longer than the mixer's three-second deadline, so
  // opening cannot succeed by waiting; the jthread joins at the end of scope.
  const std::jthread goesOn = server.stopFor(std::chrono::seconds(4));
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(testing::onServer(server.address(), [&] { return mixer.open(0, handle); }),
            kMixerBadDevice);
  // 3.5 s allows the three-second deadline plus margin.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(3500));
  EXPECT_EQ(handle, 0u);
}

}  // namespace
}  // namespace hifz
