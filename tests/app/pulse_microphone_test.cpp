#include "platform/pulse_microphone.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "private_sound_server.h"

namespace hifz {
namespace {

using testing::onServer;
using testing::PrivateSoundServer;

// Runs the event loop until `done` or `ms` have passed.
void runEventsUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Listening {
  std::size_t samples = 0;
  std::vector<std::string> failures;
};

std::optional<std::string> listen(PulseMicrophone& microphone, Listening& listening) {
  return microphone.start(
      [&listening](std::span<const std::int16_t> heard) { listening.samples += heard.size(); },
      [&listening](const std::string& why) { listening.failures.push_back(why); });
}

TEST(PulseMicrophone, HearsTheDefaultSourceInTimeUntilStopped) {
  PulseMicrophone microphone;
  Listening listening;
  ASSERT_EQ(listen(microphone, listening), std::nullopt);
  runEventsUntil([] { return false; }, 1000);
  ASSERT_GT(listening.samples, 0U);
  // A second of sound takes a second to hear, give or take the server's blocks.
  const std::size_t before = listening.samples;
  runEventsUntil([] { return false; }, 1000);
  EXPECT_NEAR(static_cast<double>(listening.samples - before), kMicrophoneRate,
              0.25 * kMicrophoneRate);
  microphone.stop();
  const std::size_t heard = listening.samples;
  runEventsUntil([] { return false; }, 300);
  EXPECT_EQ(listening.samples, heard) << "nothing is heard once stopped";
  EXPECT_TRUE(listening.failures.empty());
  // It listens again after a stop.
  ASSERT_EQ(listen(microphone, listening), std::nullopt);
  runEventsUntil([&] { return listening.samples > heard; }, 2000);
  EXPECT_GT(listening.samples, heard);
}

// Starts listening on the server at `address`; the microphone keeps the
// connection it made then.
std::optional<std::string> listenOn(const std::string& address, PulseMicrophone& microphone,
                                    Listening& listening) {
  return onServer(address, [&] { return listen(microphone, listening); });
}

// The server goes away while the turn is heard: told once, nothing more heard.
TEST(PulseMicrophone, AServerThatGoesAwayIsToldOnce) {
  PrivateSoundServer server;
  ASSERT_TRUE(server.started());
  PulseMicrophone microphone;
  Listening listening;
  ASSERT_EQ(listenOn(server.address(), microphone, listening), std::nullopt);
  runEventsUntil([&] { return listening.samples > 0; }, 2000);
  server.end();
  runEventsUntil([&] { return !listening.failures.empty(); }, 3000);
  const std::size_t heard = listening.samples;
  runEventsUntil([] { return false; }, 300);
  ASSERT_EQ(listening.failures.size(), 1U);
  EXPECT_EQ(listening.samples, heard);
  microphone.stop();
}

// Without a microphone the server's default source is the monitor of its
// output, which would hear the program's own sound: refused.
TEST(PulseMicrophone, AMonitorOfAnOutputIsNoMicrophone) {
  PrivateSoundServer server("module-null-sink sink_name=private_speakers");
  ASSERT_TRUE(server.started());
  PulseMicrophone microphone;
  Listening listening;
  EXPECT_EQ(listenOn(server.address(), microphone, listening),
            std::optional<std::string>("no microphone, only the monitor of an output"));
  runEventsUntil([] { return false; }, 300);
  EXPECT_EQ(listening.samples, 0U);
  EXPECT_TRUE(listening.failures.empty());
}

// A server alive but stopped answers nothing, whether it stops before the
// microphone connects or while connected: the start is refused in time,
// where a wait without a deadline would last until the server went on.
// Once it does, the microphone listens again.
TEST(PulseMicrophone, AServerThatDoesNotAnswerIsRefusedWithinTwoSeconds) {
  for (const bool connectedBefore : {false, true}) {
    PrivateSoundServer server;
    ASSERT_TRUE(server.started());
    PulseMicrophone microphone;
    Listening listening;
    if (connectedBefore) {
      ASSERT_EQ(listenOn(server.address(), microphone, listening), std::nullopt);
      microphone.stop();
    }
    {
      const std::jthread goesOn = server.stopFor(std::chrono::seconds(3));
      QElapsedTimer waited;
      waited.start();
      EXPECT_EQ(listenOn(server.address(), microphone, listening),
                std::optional<std::string>("the sound server does not answer"))
          << connectedBefore;
      EXPECT_LT(waited.elapsed(), 2500) << connectedBefore;
    }
    listening.samples = 0;
    ASSERT_EQ(listenOn(server.address(), microphone, listening), std::nullopt) << connectedBefore;
    runEventsUntil([&] { return listening.samples > 0; }, 2000);
    EXPECT_GT(listening.samples, 0U) << connectedBefore;
    EXPECT_TRUE(listening.failures.empty()) << connectedBefore;
    microphone.stop();
  }
}

TEST(PulseMicrophone, WithoutAServerListeningIsRefused) {
  PulseMicrophone microphone;
  Listening listening;
  EXPECT_EQ(listenOn("unix:/nonexistent/hifz/native", microphone, listening),
            std::optional<std::string>("no sound server"));
  runEventsUntil([] { return false; }, 200);
  EXPECT_TRUE(listening.failures.empty());
}

}  // namespace
}  // namespace hifz
