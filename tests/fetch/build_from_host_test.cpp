/*
 * Runs the content-building program as a child process against a loopback RecitationHost and
 * checks its exit status, its error text, the files it keeps and the requests it makes. Before
 * each test the fixture fills the host with six generated tones for chapter 114. build() points
 * the child at that host and at a temporary data home through its environment, then reads back the
 * status and both output streams. kept() names where the child is expected to keep fetched verses,
 * so a test can check those files and compare request counts across two builds.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>

#include "fetch/verse_fetcher.h"
#include "recitation_files.h"
#include "recitation_host.h"

namespace hifz::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReciter = "Alafasy_64kbps";

// What build() brings back from one child run; status stays -1 unless the child exited normally,
// so a crash never matches an expected exit code.
struct CommandRun {
  int status = -1;
  QString out;
  QString errors;
};

class BuildFromHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test needs the host; without a port there is nothing to build from.
    ASSERT_FALSE(host_.url().isEmpty()) << "the loopback host did not start";
    // Each of chapter 114's six verses is put under the reciter's subfolder with the name
    // VerseFetcher gives it; the first tone argument, 300 + 50 × verse, runs from 350 to 600 and
    // differs for each verse.
    for (int verse = 1; verse <= 6; ++verse)
      host_.put(kReciter, VerseFetcher::fileName({114, verse}).toStdString(),
                toneMp3(300 + 50 * verse, 1, 22050, 1));
  }

  CommandRun build(const QStringList& arguments, const QString& dataHome = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HIFZ_RECITER_HOST", host_.url().toString());
    // An empty dataHome means the fixture's own temporary home; a test passes another path to give
    // the child a data home that cannot hold a folder.
    environment.insert("XDG_DATA_HOME", dataHome.isEmpty() ? home_.path() : dataHome);
    process.setProcessEnvironment(environment);
    process.start(HIFZ_BUILD_CONTENT, arguments);
    // Waits up to 120000 ms for the child to end before reading its status and output.
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  fs::path kept() const {
    // The layout the tests expect under the data home: hifz/reciters/<reciter>/sound.
    return fs::path(home_.path().toStdString()) / "hifz" / "reciters" / kReciter / "sound";
  }

  RecitationHost host_;
  QTemporaryDir home_;
  QTemporaryDir out_;
};

TEST_F(BuildFromHostTest, AChapterIsFetchedKeptAndBuilt) {
  const QString out = out_.filePath("content");
  const CommandRun run = build({"--from-host", kReciter, "--chapters", "114", out});
  ASSERT_EQ(run.status, 0) << run.errors.toStdString();
  EXPECT_TRUE(fs::exists(fs::path(out.toStdString()) / "data" / "1-1" / "An Nas"));
  for (int verse = 1; verse <= 6; ++verse)
    EXPECT_TRUE(fs::exists(VerseFetcher::wholeFile(kept(), {114, verse}))) << verse;

  // A second build fetches nothing again.
  const std::size_t asked = host_.requests().size();
  // A fresh output folder, so any saving on the second build has to come from the verses kept
  // under the data home.
  EXPECT_EQ(build({"--from-host", kReciter, "--chapters", "114", out_.filePath("again")}).status,
            0);
  EXPECT_EQ(host_.requests().size(), asked);
}

TEST_F(BuildFromHostTest, AVerseThatCannotBeFetchedIsNamedAndTheRestBuilt) {
  // Only 114004.mp3 gets the 404 fault; the test expects status 1, that file named in the errors,
  // and the chapter still built.
  host_.setFaults({{"114004.mp3", QJsonArray{"404"}}});
  const QString out = out_.filePath("content");
  const CommandRun run = build({"--from-host", kReciter, "--chapters", "114", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.contains("114004.mp3 cannot be fetched")) << run.errors.toStdString();
  EXPECT_TRUE(fs::exists(fs::path(out.toStdString()) / "data" / "1-1" / "An Nas"));
}

TEST_F(BuildFromHostTest, AFolderThatCannotBeWrittenEndsTheFetchWithItsReason) {
  // A one-byte plain file given as the data home, so no kept folder can be made under it; the test
  // expects status 1, the path in the errors and no output folder.
  const QString notAFolder = home_.filePath("file");
  writeBytes(notAFolder.toStdString(), {1});
  const QString out = out_.filePath("content");
  const CommandRun run = build({"--from-host", kReciter, "--chapters", "114", out}, notAFolder);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.contains(notAFolder)) << run.errors.toStdString();
  EXPECT_FALSE(fs::exists(out.toStdString()));
}

TEST_F(BuildFromHostTest, AWrongCommandLineIsRefused) {
  const struct {
    const char* name;
    QStringList arguments;
  } cases[] = {
      {"a folder no reciter has", {"--from-host", "Nobody_64kbps", out_.filePath("x")}},
      {"a folder leading out", {"--from-host", "../Alafasy_64kbps", out_.filePath("x")}},
      {"AUDIO beside it", {"--from-host", kReciter, "audio", out_.filePath("x")}},
  };
  // Each case must end with status 2 and make no output folder; after the loop, the host must have
  // seen no request at all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(build(c.arguments).status, 2);
    EXPECT_FALSE(fs::exists(out_.filePath("x").toStdString()));
  }
  EXPECT_TRUE(host_.requests().empty());
}

}  // namespace
}  // namespace hifz::testing
