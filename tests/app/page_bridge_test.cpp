/*
 * Drives PageBridge with no page behind it: ready events are fed in by hand and the commands
 * signal is spied on. The tests check three things: commands wait until a page has said it is
 * ready, the commands of one event-loop turn leave as one JSON batch, and pageLost keeps commands
 * for the lost page out of what the next page receives.
 */
#include "movie/page_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace hifz {
namespace {

// The one-event batch a page sends once it can take commands.
const QJsonArray kReady{QJsonObject{{"type", "ready"}}};

// Gives each command's "op" in batch order, so tests compare the kinds and order of commands sent.
QStringList opsOf(const QJsonArray& batch) {
  QStringList ops;
  for (const QJsonValue& command : batch) ops << command["op"].toString();
  return ops;
}

// A batch queued for the old page must not carry what was given after it
// went: the new page's channel is not there yet, and it would never draw.
TEST(PageBridgeTest, CommandsGivenAfterThePageWentWaitForTheNextPage) {
  PageBridge bridge;
  QSignalSpy sent(&bridge, &PageBridge::commands);
  bridge.events(kReady);
  bridge.setText("label", "old page");
  bridge.pageLost();
  bridge.setText("label", "new page");
  bridge.askWhenDrawn();
  // The wait lets any deferred batch go out. None may, because no page has said ready since
  // pageLost.
  QTest::qWait(20);
  EXPECT_EQ(sent.count(), 0);

  bridge.events(kReady);
  // Only the commands given after pageLost come out, in the order they were given.
  ASSERT_EQ(sent.count(), 1);
  const QJsonArray batch = sent.front().front().toJsonArray();
  EXPECT_EQ(opsOf(batch), (QStringList{"text", "whenDrawn"}));
  EXPECT_EQ(batch.first()["text"].toString(), "new page");
}

TEST(PageBridgeTest, CommandsOfOneTurnGoInOneBatchOnceReady) {
  PageBridge bridge;
  QSignalSpy sent(&bridge, &PageBridge::commands);
  bridge.setVisible("panel", true);
  // Even after the event loop has run, nothing leaves before the first ready.
  QTest::qWait(20);
  EXPECT_EQ(sent.count(), 0);
  bridge.events(kReady);
  bridge.setText("label", "one");
  bridge.setText("label", "two");
  QTest::qWait(20);
  // The setVisible held from before ready leaves in a batch of its own, and the two setText calls
  // of one turn share the second batch.
  ASSERT_EQ(sent.count(), 2);
  EXPECT_EQ(opsOf(sent.at(0).front().toJsonArray()), QStringList{"visible"});
  EXPECT_EQ(opsOf(sent.at(1).front().toJsonArray()), (QStringList{"text", "text"}));
}

}  // namespace
}  // namespace hifz

int main(int argc, char** argv) {
  // Batches go out through the event loop, which QSignalSpy and qWait run, so an application
  // object must exist first.
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
