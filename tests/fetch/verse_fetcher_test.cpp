/*
 * Checks VerseFetcher against loopback RecitationHost processes: whole files kept, faults retried
 * or reported with the right FetchProblem, parts resumed with range requests, a failing host
 * giving way to a mirror, priority, pause and resume, and a folder that cannot be written. Each
 * test serves chapter 114's six generated verses and builds a fetcher with the short quick()
 * timings. fetchAll() runs an event loop until the fetcher signals idle or a timeout passes,
 * collecting what the signals told. The host's request log then shows each file asked for and its
 * range.
 */
#include "fetch/verse_fetcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>

#include "recitation_files.h"
#include "recitation_host.h"

namespace hifz::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReciter = "Test_Reciter_64kbps";

// An Nas: six verses, each a tone of its own, made once.
const std::map<int, std::vector<std::uint8_t>>& anNas() {
  // Built once in a function-local static, so every test, and every host within a test, compares
  // against the same bytes.
  static const auto verses = [] {
    std::map<int, std::vector<std::uint8_t>> made;
    // Verse v's first tone argument is 300 + 50 × v, from 350 to 600, so no two verses share one.
    for (int verse = 1; verse <= 6; ++verse) made[verse] = toneMp3(300 + 50 * verse, 1.5, 22050, 1);
    return made;
  }();
  return verses;
}

void serveAnNas(RecitationHost& host) {
  for (const auto& [verse, bytes] : anNas())
    host.put(kReciter, VerseFetcher::fileName({114, verse}).toStdString(), bytes);
}

QList<VerseId> anNasVerses() {
  QList<VerseId> verses;
  for (int verse = 1; verse <= 6; ++verse) verses.push_back({114, verse});
  return verses;
}

// Short timings so retries and stalls end within a test: firstRetryWait 50 ms, stallTimeout 700
// ms, longestRetryAfter 3000 ms.
FetchTiming quick() {
  FetchTiming timing;
  timing.firstRetryWait = std::chrono::milliseconds(50);
  timing.stallTimeout = std::chrono::milliseconds(700);
  timing.longestRetryAfter = std::chrono::milliseconds(3000);
  return timing;
}

// What a fetch told, waited for until it is idle.
struct Outcome {
  // In the order fetched was signalled; a verse signalled twice appears twice.
  std::vector<VerseId> fetched;
  // The last problem signalled for each verse.
  std::map<VerseId, FetchProblem> failed;
  QStringList disk;
  // Stays false when the timeout ended the loop before idle came.
  bool idle = false;
};

// The connections take the loop as context, so they end with it and a later fetchAll starts
// without them; fetch() is called only after connecting, so no signal it sends is missed.
Outcome fetchAll(VerseFetcher& fetcher, const QList<VerseId>& verses, int timeoutMs = 20000) {
  Outcome outcome;
  QEventLoop loop;
  QObject::connect(&fetcher, &VerseFetcher::fetched, &loop,
                   [&](VerseId verse) { outcome.fetched.push_back(verse); });
  QObject::connect(&fetcher, &VerseFetcher::failed, &loop,
                   [&](VerseId verse, FetchProblem problem, const QString&) {
                     outcome.failed[verse] = problem;
                   });
  QObject::connect(&fetcher, &VerseFetcher::diskFailed, &loop,
                   [&](const QString& why) { outcome.disk << why; });
  QObject::connect(&fetcher, &VerseFetcher::idle, &loop, [&] {
    outcome.idle = true;
    loop.quit();
  });
  // After timeoutMs the loop quits anyway, leaving idle false.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  fetcher.fetch(verses);
  loop.exec();
  return outcome;
}

class VerseFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(host_.url().isEmpty()) << "the loopback host did not start";
    serveAnNas(host_);
  }

  fs::path folder() const { return fs::path(out_.path().toStdString()) / "reciter"; }

  // Every file in the folder, hidden ones too.
  std::vector<std::string> filesThere() const {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload: a folder that does not exist yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder(), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<HostRequest> requestsOf(const std::string& file) const {
    std::vector<HostRequest> of;
    for (const HostRequest& request : host_.requests())
      if (request.file == file) of.push_back(request);
    return of;
  }

  RecitationHost host_;
  QTemporaryDir out_;
};

TEST_F(VerseFetcherTest, AChapterIsFetchedWholeWithNothingHiddenLeft) {
  VerseFetcher fetcher({host_.url()}, kReciter, folder(), quick());
  const Outcome outcome = fetchAll(fetcher, anNasVerses());
  ASSERT_TRUE(outcome.idle);
  EXPECT_EQ(outcome.fetched.size(), 6u);
  EXPECT_TRUE(outcome.failed.empty());
  for (const auto& [verse, bytes] : anNas())
    EXPECT_EQ(readBytes(VerseFetcher::wholeFile(folder(), {114, verse})), bytes) << verse;
  // Six entries means no hidden .part file is left beside the six whole ones.
  EXPECT_EQ(filesThere().size(), 6u) << "no hidden part is left";

  // Asked again, nothing is fetched twice.
  const std::size_t asked = host_.requests().size();
  const Outcome again = fetchAll(fetcher, anNasVerses());
  EXPECT_EQ(again.fetched.size(), 6u);
  // An unchanged request count: files already whole are signalled fetched without asking the host.
  EXPECT_EQ(host_.requests().size(), asked);
}

// Each fault the host may show, on An Nas 1: the file is kept whole once a
// later request brings it, and only then; a part that came is resumed.
TEST_F(VerseFetcherTest, EachFaultEndsWithTheWholeFileOrATruthfulFailure) {
  struct Case {
    const char* name;
    QStringList faults;
    bool kept;
    FetchProblem problem;
    // Of each request, in order; none where Qt may send a request twice (on
    // a connection the host closed), so they are not counted.
    std::vector<std::string> ranges;
  };
  // ranges holds the Range of each new request, empty for a plain one; after cut:3000 or
  // stall:2000 a resume from that byte is expected, and "whole" has the host ignore the range, yet
  // the file must still be kept exactly.
  const Case cases[] = {
      {"server errors, then the file", {"500", "502", "ok"}, true, {}, {"", "", ""}},
      {"cut short, then resumed", {"cut:3000"}, true, {}, {"", "bytes=3000-"}},
      {"stalled, then resumed", {"stall:2000"}, true, {}, {"", "bytes=2000-"}},
      {"the range ignored", {"cut:3000", "whole"}, true, {}, {"", "bytes=3000-"}},
      {"busy, told when to come back", {"429:1", "503:0"}, true, {}, {"", "", ""}},
      {"not on the host", {"404"}, false, FetchProblem::NotOnHost, {""}},
      {"a web page", {"html"}, false, FetchProblem::NotSound, {""}},
      {"a redirect loop", {"loop*"}, false, FetchProblem::Network, {}},
      {"errors without end",
       {"500", "500", "500", "500"},
       false,
       FetchProblem::Network,
       {"", "", "", ""}},
  };
  const std::string file = "114001.mp3";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so no part from an earlier case is resumed.
    QTemporaryDir out;
    const fs::path folder = fs::path(out.path().toStdString()) / "reciter";
    host_.setFaults({{QString::fromStdString(file), QJsonArray::fromStringList(c.faults)}});
    // Requests before this case are skipped, so only this case's ranges are compared.
    const std::size_t before = requestsOf(file).size();
    VerseFetcher fetcher({host_.url()}, kReciter, folder, quick());
    const Outcome outcome = fetchAll(fetcher, {{114, 1}});
    ASSERT_TRUE(outcome.idle);
    const fs::path whole = VerseFetcher::wholeFile(folder, {114, 1});
    if (c.kept) {
      EXPECT_EQ(outcome.fetched.size(), 1u);
      EXPECT_EQ(readBytes(whole), anNas().at(1));
    } else {
      std::error_code error;
      // A failure must leave the folder empty or never made, with no part kept.
      EXPECT_TRUE(fs::is_empty(folder, error) || !fs::exists(folder)) << "nothing is left";
      ASSERT_EQ(outcome.failed.size(), 1u);
      EXPECT_EQ(outcome.failed.begin()->second, c.problem);
    }
    const std::vector<HostRequest> requests = requestsOf(file);
    std::vector<std::string> ranges;
    for (std::size_t i = before; i < requests.size(); ++i) ranges.push_back(requests[i].range);
    // An empty ranges list, as for the redirect loop, skips the comparison.
    if (!c.ranges.empty()) {
      EXPECT_EQ(ranges, c.ranges);
    }
    // Clears the faults so the next case and later tests start with none.
    host_.setFaults({});
  }
}

TEST_F(VerseFetcherTest, AFileThatIsNotASoundIsNeverKept) {
  // 20000 bytes of 0x55 served as 114002.mp3; the test expects NotSound and nothing left in the
  // folder, not even a part.
  host_.put(kReciter, "114002.mp3", std::vector<std::uint8_t>(20000, 0x55));
  VerseFetcher fetcher({host_.url()}, kReciter, folder(), quick());
  const Outcome outcome = fetchAll(fetcher, {{114, 2}});
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed.begin()->second, FetchProblem::NotSound);
  EXPECT_TRUE(filesThere().empty());
}

TEST_F(VerseFetcherTest, AHostThatFailsGivesWayToTheMirror) {
  RecitationHost mirror;
  ASSERT_FALSE(mirror.url().isEmpty());
  mirror.put(kReciter, "114003.mp3", anNas().at(3));
  // On the main host 114003.mp3 answers busy and then with errors, and 114004.mp3 is missing; both
  // must come from the mirror.
  host_.setFaults({{"114003.mp3", QJsonArray{"503:0", "500", "500", "500"}},
                   {"114004.mp3", QJsonArray{"404"}}});
  mirror.put(kReciter, "114004.mp3", anNas().at(4));
  // The hosts in order: the main one first, the mirror second.
  VerseFetcher fetcher({host_.url(), mirror.url()}, kReciter, folder(), quick());
  const Outcome outcome = fetchAll(fetcher, {{114, 3}, {114, 4}});
  EXPECT_EQ(outcome.fetched.size(), 2u);
  EXPECT_EQ(readBytes(VerseFetcher::wholeFile(folder(), {114, 3})), anNas().at(3));
  // Exactly one request for each verse reached the mirror.
  EXPECT_EQ(mirror.requests().size(), 2u);
}

// What a program killed mid-fetch left: a whole file, a hidden part, and a
// part that had every byte but was not yet checked and named.
TEST_F(VerseFetcherTest, AFetchBrokenOffResumesAndFetchesNothingWholeAgain) {
  fs::create_directories(folder());
  // Verse 1 already whole, so it must not be asked for.
  writeBytes(VerseFetcher::wholeFile(folder(), {114, 1}), anNas().at(1));
  const std::vector<std::uint8_t>& second = anNas().at(2);
  // The first 2500 bytes of verse 2 as a hidden part; the test expects one request, with
  // bytes=2500-.
  writeBytes(folder() / ".114002.mp3.part", {second.begin(), second.begin() + 2500});
  // A part already holding every byte of verse 3; the test expects one request starting at its
  // size, not a second whole fetch.
  writeBytes(folder() / ".114003.mp3.part", anNas().at(3));
  VerseFetcher fetcher({host_.url()}, kReciter, folder(), quick());
  const Outcome outcome = fetchAll(fetcher, {{114, 1}, {114, 2}, {114, 3}});
  EXPECT_EQ(outcome.fetched.size(), 3u);
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_TRUE(requestsOf("114001.mp3").empty());
  const std::vector<HostRequest> resumed = requestsOf("114002.mp3");
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0].range, "bytes=2500-");
  EXPECT_EQ(readBytes(VerseFetcher::wholeFile(folder(), {114, 2})), second);
  const std::vector<HostRequest> complete = requestsOf("114003.mp3");
  ASSERT_EQ(complete.size(), 1u) << "a part holding the whole file was fetched again";
  EXPECT_EQ(complete[0].range, "bytes=" + std::to_string(anNas().at(3).size()) + "-");
  EXPECT_EQ(readBytes(VerseFetcher::wholeFile(folder(), {114, 3})), anNas().at(3));
}

TEST_F(VerseFetcherTest, VersesAskedFirstGoBeforeTheRest) {
  // Slow answers: the first four have all come before a fifth is sent.
  RecitationHost slow(0, 300);
  ASSERT_FALSE(slow.url().isEmpty());
  serveAnNas(slow);
  VerseFetcher fetcher({slow.url()}, kReciter, folder(), quick());
  // Paused before fetching, so both calls are queued before any request goes out.
  fetcher.pause();
  fetcher.fetch({{114, 1}, {114, 2}, {114, 3}, {114, 4}, {114, 5}});
  // The true puts 6 and 5 ahead of the rest; 5, asked for twice, must still be requested once, as
  // the count of six requests shows.
  fetcher.fetch({{114, 6}, {114, 5}}, true);
  fetcher.resume();
  // An empty list only waits for the verses already queued.
  const Outcome outcome = fetchAll(fetcher, {});
  ASSERT_EQ(outcome.fetched.size(), 6u);
  std::vector<HostRequest> requests = slow.requests();
  ASSERT_EQ(requests.size(), 6u);
  // Sorted by arrival, since the log holds them in the order answered.
  std::sort(requests.begin(), requests.end(),
            [](const auto& a, const auto& b) { return a.arrived < b.arrived; });
  // Four go at once: those asked for first among them, the last asked for after.
  std::vector<std::string> firstFour;
  for (std::size_t i = 0; i < 4; ++i) firstFour.push_back(requests[i].file);
  std::sort(firstFour.begin(), firstFour.end());
  // The first four to arrive are 5 and 6 from the priority call and 1 and 2, the earliest of the
  // rest; 3 and 4 come after.
  EXPECT_EQ(firstFour,
            (std::vector<std::string>{"114001.mp3", "114002.mp3", "114005.mp3", "114006.mp3"}));
}

TEST_F(VerseFetcherTest, APauseLetsTheFilesUnderWayFinishAndStartsNoOtherUntilResumed) {
  RecitationHost slow(0, 300);
  ASSERT_FALSE(slow.url().isEmpty());
  serveAnNas(slow);
  VerseFetcher fetcher({slow.url()}, kReciter, folder(), quick());
  int fetched = 0;
  bool idle = false;
  // These connections have no context object, so they stay for the fetcher's whole life, alongside
  // the ones fetchAll makes later.
  QObject::connect(&fetcher, &VerseFetcher::fetched, [&] { ++fetched; });
  QObject::connect(&fetcher, &VerseFetcher::idle, [&] { idle = true; });
  fetcher.fetch(anNasVerses());
  // Paused right after fetch(): the test expects four requests already under way and the other two
  // held back.
  fetcher.pause();
  QElapsedTimer waited;
  waited.start();
  // No event loop runs here, so processEvents is what lets the network work and the signals
  // happen.
  while (fetched < 4 && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Long enough for a file started after them to have been asked for.
  waited.restart();
  while (waited.elapsed() < 800) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // The four under way when it paused are whole; the other two never asked for.
  EXPECT_EQ(fetched, 4);
  EXPECT_EQ(slow.requests().size(), 4u);
  EXPECT_FALSE(idle);
  // waiting() counts the two verses held by the pause.
  EXPECT_EQ(fetcher.waiting(), 2);
  fetcher.resume();
  const Outcome outcome = fetchAll(fetcher, {});
  EXPECT_TRUE(outcome.idle);
  EXPECT_EQ(outcome.fetched.size(), 2u);
  EXPECT_EQ(slow.requests().size(), 6u);
  for (int verse = 1; verse <= 6; ++verse)
    EXPECT_TRUE(fs::exists(VerseFetcher::wholeFile(folder(), {114, verse})));
}

TEST_F(VerseFetcherTest, AFolderThatCannotBeWrittenIsToldAndPausesTheFetch) {
  fs::create_directories(folder().parent_path());
  // Three bytes written as a file where the folder goes, so the folder cannot be made.
  writeBytes(folder(), {1, 2, 3});  // a file where the folder should be
  VerseFetcher fetcher({host_.url()}, kReciter, folder(), quick());
  const Outcome outcome = fetchAll(fetcher, {{114, 1}}, 5000);
  EXPECT_FALSE(outcome.disk.isEmpty());
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed.begin()->second, FetchProblem::Disk);
  // The disk problem leaves the fetcher paused, and nothing is asked of the host.
  EXPECT_TRUE(fetcher.paused());
  EXPECT_TRUE(host_.requests().empty());
}

}  // namespace
}  // namespace hifz::testing

int main(int argc, char** argv) {
  // A QCoreApplication must exist before the tests run, for QProcess, the network requests and the
  // event loops.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
