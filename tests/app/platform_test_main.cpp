#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>

namespace {

// The tests of one process share its sound server: each finds the speakers at
// full volume, whatever the test before it left, as the tests that listen to
// the sink measure loudness.
class SpeakersAtFullVolume : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QProcess::execute("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "65536"});
  }
};

}  // namespace

// The Qt services need an application object and a display; scripts/headless
// provides the display.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SpeakersAtFullVolume);
  return RUN_ALL_TESTS();
}
