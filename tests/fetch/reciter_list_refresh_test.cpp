/*
 * Checks ReciterListRefresh against a loopback host serving recitations.js: a good list is
 * brought, kept in a file under a temporary home and offered by offeredReciterList afterwards,
 * while a bad answer brings nothing and leaves the kept file byte for byte as it was. SetUp points
 * HIFZ_RECITER_HOST at the host and TearDown puts back the value it had. refresh() runs one
 * refresh in a local event loop until it ends or 20 seconds pass.
 */
#include "fetch/reciter_list_refresh.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "recitation_files.h"
#include "recitation_host.h"

namespace hifz::testing {
namespace {

// Two reciters: Alafasy, which the test expects to carry the shipped list's Arabic name, and New
// Voice, which the test expects to come from the host.
const std::string kHostList = R"({
  "ayahCount": [7],
  "1": {"subfolder": "Alafasy_64kbps", "name": "Alafasy", "bitrate": "64kbps"},
  "2": {"subfolder": "New_Voice_32kbps", "name": "New Voice", "bitrate": "32kbps"}
})";

class ReciterListRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(host_.url().isEmpty()) << "the loopback host did not start";
    saved_ = qgetenv("HIFZ_RECITER_HOST");
    qputenv("HIFZ_RECITER_HOST", host_.url().toString().toUtf8());
  }
  void TearDown() override {
    // An empty saved value is taken as never set, so a variable that was set but empty ends up
    // unset.
    if (saved_.isEmpty()) {
      qunsetenv("HIFZ_RECITER_HOST");
    } else {
      qputenv("HIFZ_RECITER_HOST", saved_);
    }
  }

  void serve(const std::string& text) {
    // An empty subfolder puts the file straight under the served data folder.
    host_.put("", "recitations.js", std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  // What a refresh brought.
  std::optional<ReciterList> refresh() {
    ReciterListRefresh refresh(shippedReciterList(), kept());
    std::optional<ReciterList> brought;
    QEventLoop loop;
    QObject::connect(&refresh, &ReciterListRefresh::refreshed, &loop,
                     [&](const ReciterList& list) { brought = list; });
    // ended quits the loop whether or not refreshed came; brought stays empty when it did not.
    QObject::connect(&refresh, &ReciterListRefresh::ended, &loop, &QEventLoop::quit);
    refresh.start();
    // A 20 second limit, so a refresh that never ends fails the test instead of hanging it.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return brought;
  }

  QString kept() const { return home_.filePath("reciters/recitations.js"); }

  static bool offers(const ReciterList& list, const QString& name) {
    return std::any_of(list.reciters.begin(), list.reciters.end(),
                       [&](const Reciter& reciter) { return reciter.name == name; });
  }

  RecitationHost host_;
  QTemporaryDir home_;
  QByteArray saved_;
};

TEST_F(ReciterListRefreshTest, TheHostsListIsTakenKeptAndOfferedNextTime) {
  serve(kHostList);
  const std::optional<ReciterList> list = refresh();
  ASSERT_TRUE(list);
  EXPECT_TRUE(offers(*list, "New Voice"));
  const auto alafasy = std::find_if(list->reciters.begin(), list->reciters.end(),
                                    [](const Reciter& r) { return r.name == "Alafasy"; });
  ASSERT_NE(alafasy, list->reciters.end());
  EXPECT_FALSE(alafasy->arabicName.isEmpty()) << "the shipped list's Arabic name carries over";
  // Reads the kept file afresh, so the list must have been written, not only signalled.
  EXPECT_TRUE(offers(offeredReciterList(kept()), "New Voice"));
}

// Whatever the host sends that is not a list, the list kept stays as it was.
TEST_F(ReciterListRefreshTest, WhatIsNotAListLeavesTheKeptOneAsItWas) {
  serve(kHostList);
  ASSERT_TRUE(refresh());
  QFile keptFile(kept());
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  const QByteArray before = keptFile.readAll();
  keptFile.close();

  struct Case {
    const char* name;
    std::string served;
    QStringList faults;
  };
  // The "far too large" body has 2 << 20, that is 2097152, spaces before the list, over 2 MiB in
  // all.
  const Case cases[] = {
      {"a web page", kHostList, {"html"}},
      {"a server error", kHostList, {"500"}},
      {"not JSON", "var recitations = {", {}},
      {"far too large", std::string(2 << 20, ' ') + kHostList, {}},
      {"cut short", kHostList, {"cut:40"}},
  };
  // Each case serves its body with its fault, expects no list, and compares the kept file with the
  // bytes read after the first good refresh.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.served);
    host_.setFaults({{"recitations.js", QJsonArray::fromStringList(c.faults)}});
    EXPECT_FALSE(refresh());
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), before);
    keptFile.close();
  }
}

}  // namespace
}  // namespace hifz::testing
