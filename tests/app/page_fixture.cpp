/*
 * Keeps one Ruffle-backed PageView for a whole test program and gives tests helpers to pump the
 * event loop, ask the page JavaScript questions and put a movie slot on it. startSharedPage must
 * succeed before sharedPage, pageSays, pageHas or PageSlot are used, since each of them
 * dereferences the one shared pointer. stopSharedPage deletes the page. waitUntil is the building
 * block: startSharedPage and pageSays both poll through it.
 */
#include "page_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEnginePage>
#include <optional>
#include <stdexcept>
#include <utility>

#include "movie/page_bridge.h"
#include "movie/ruffle_package.h"

namespace hifz::testing {

namespace {
// Null until startSharedPage creates the page, and null again after stopSharedPage.
PageView* page = nullptr;
}  // namespace

bool startSharedPage() {
  const auto ruffle = findRufflePackage();
  // Without a Ruffle package nothing is created and the shared page stays null.
  if (!ruffle) return false;
  page = new PageView(*ruffle);
  page->resize(800, 600);
  page->show();
  // True only if the bridge reports ready within 30 s. On a timeout the page still exists, and
  // stopSharedPage is what deletes it.
  return waitUntil([] { return page->bridge().isReady(); }, 30000);
}

// exchange nulls the pointer as it hands it to delete, so a second stop deletes null and does
// nothing.
void stopSharedPage() { delete std::exchange(page, nullptr); }

PageView& sharedPage() { return *page; }

// The event loop runs freely in between checks, so events are handled as
// soon as they come (QTest's own wait sleeps between rounds).
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // The condition is checked before the first round, so a condition that already holds returns
  // true at once, even with a timeout of 0. Each round runs a fresh nested loop for 2 ms.
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool pageSays(const std::string& expression) {
  // Stays empty until the runJavaScript callback fires, which happens from the event loop that
  // waitUntil runs.
  std::optional<bool> answer;
  sharedPage().page()->runJavaScript(
      QString::fromStdString(expression),
      [&answer](const QVariant& result) { answer = result.toBool(); });
  // Uses waitUntil's default of 5000 ms. No answer in time gives false, the same as a false
  // answer, and QVariant turns a non-bool result into a bool.
  waitUntil([&answer] { return answer.has_value(); });
  return answer.value_or(false);
}

bool pageHas(const std::string& selector) {
  // The selector goes between single quotes, so elementSelector's double-quoted attribute value
  // fits inside.
  return pageSays("document.querySelector('" + selector + "') !== null");
}

std::string elementSelector(const std::string& id) { return "[data-id=\"" + id + "\"]"; }

PageSlot::PageSlot(const std::string& name, SlotSettings settings, QRect pixels)
    : slot_(std::make_unique<WebMovieSlot>(name, settings, sharedPage(), files_)) {
  // The slot's bounds are in twips: each pixel value is scaled by kTwipsPerPixel, for both the
  // default 320 × 240 at 0,0 and any other rect.
  constexpr float kTwips = PageMirror::kTwipsPerPixel;
  slot_->setLeft(static_cast<float>(pixels.x()) * kTwips);
  slot_->setTop(static_cast<float>(pixels.y()) * kTwips);
  slot_->setWidth(static_cast<float>(pixels.width()) * kTwips);
  slot_->setHeight(static_cast<float>(pixels.height()) * kTwips);
  // The mirror is built over this one slot as its only control, on the shared page's bridge.
  mirror_ = std::make_unique<PageMirror>(sharedPage().bridge(), std::vector<Control*>{slot_.get()});
}

void PageSlot::redraw() {
  // The element is rebuilt first, then the movie is given again, the same order the header gives
  // for a page that lost the slot.
  mirror_->rebuild();
  slot_->republish();
}

std::string MovieFolder::add(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  QFile file(dir_.filePath(QString::fromStdString(name)));
  // Both a failed open and a short write throw, naming the file. A partly written file is left
  // behind.
  if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(bytes.data()),
                                                     qint64(bytes.size())) != qint64(bytes.size()))
    throw std::runtime_error("cannot write " + name);
  return pathOf(name);
}

std::string MovieFolder::pathOf(const std::string& name) const {
  // The path is inside the temporary folder, whether or not the file exists yet.
  return dir_.filePath(QString::fromStdString(name)).toStdString();
}

}  // namespace hifz::testing
