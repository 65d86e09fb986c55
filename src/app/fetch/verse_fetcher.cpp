/*
 * Downloads verse files, with up to kConnections at once. fetch() fills the queue, and startMore()
 * turns queued verses into running Transfers. Each Transfer sends a request and writes the bytes
 * into a hidden part file in arrived(), and finish() settles it. A part that ends well goes to
 * keep(), which checks that it decodes and renames it. Any other end goes to retry(), which waits
 * on the Transfer's timer, moves on to the next host or gives up. done() destroys the Transfer,
 * whose timer and reply slots hold references to it; diskFault() pauses every fetch.
 */
#include "fetch/verse_fetcher.h"

#include <unistd.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "fetch/verse_sound_check.h"

namespace hifz {
namespace {

namespace fs = std::filesystem;

// Verse 1:1 gives ".001001.mp3.part", hidden by its leading dot.
fs::path partFile(const fs::path& folder, VerseId verse) {
  return folder / ("." + VerseFetcher::fileName(verse).toStdString() + ".part");
}

// "bytes 100-199/2000": where the reply's bytes begin, and the whole size.
std::optional<std::pair<qint64, qint64>> contentRange(const QByteArray& header) {
  // "bytes 100-199/2000" gives (100, 2000); a total given as "*" does not match.
  static const QRegularExpression range(QStringLiteral(R"(^bytes (\d+)-\d+/(\d+)$)"));
  const QRegularExpressionMatch match = range.match(QString::fromLatin1(header).trimmed());
  if (!match.hasMatch()) return std::nullopt;
  return std::pair(match.captured(1).toLongLong(), match.captured(2).toLongLong());
}

// "bytes */2000", sent with 416: the whole size of a file asked for past its end.
std::optional<qint64> unsatisfiedRangeTotal(const QByteArray& header) {
  static const QRegularExpression range(QStringLiteral(R"(^bytes \*/(\d+)$)"));
  const QRegularExpressionMatch match = range.match(QString::fromLatin1(header).trimmed());
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toLongLong();
}

}  // namespace

// One verse's state across its sends, retries and hosts; held in running_ through a unique_ptr in
// a std::list, so its address holds while it lives.
struct VerseFetcher::Transfer {
  VerseId verse;
  // An index into hosts_; attempts counts the failures on that host only.
  int host = 0;
  int attempts = 0;
  // Null between sends, while a retry waits.
  QNetworkReply* reply = nullptr;
  QFile part;
  // The size of the hidden part when the request went out, and the file's
  // whole size once the reply tells it.
  qint64 offset = 0;
  // -1 while the size is unknown; finish then takes any size and leaves it to the sound check.
  qint64 total = -1;
  // The reply's headers are checked once, on the first readyRead with a 200 or 206.
  bool headRead = false;
  // Why the reply was broken off by this side.
  std::optional<std::pair<FetchProblem, QString>> refused;
  // Tells the next send to delete the part first, so the file starts again from its first byte.
  bool fromStart = false;
  // Single-shot; its timeout sends again.
  QTimer wait;
};

VerseFetcher::VerseFetcher(QList<QUrl> hosts, QString subfolder, fs::path folder,
                           FetchTiming timing, QObject* parent)
    : QObject(parent),
      hosts_(std::move(hosts)),
      subfolder_(std::move(subfolder)),
      folder_(std::move(folder)),
      timing_(timing),
      network_(new QNetworkAccessManager(this)) {
  // VerseId goes through queued signals, which need it registered.
  qRegisterMetaType<VerseId>();
}

// stop() disconnects and aborts each reply before the Transfers go, so no slot runs on one
// destroyed.
VerseFetcher::~VerseFetcher() { stop(); }

QString VerseFetcher::fileName(VerseId verse) {
  // Zero-padded to three digits each: chapter 2, verse 255 gives "002255.mp3".
  return QStringLiteral("%1%2.mp3")
      .arg(verse.surah, 3, 10, QLatin1Char('0'))
      .arg(verse.verse, 3, 10, QLatin1Char('0'));
}

fs::path VerseFetcher::wholeFile(const fs::path& folder, VerseId verse) {
  return folder / fileName(verse).toStdString();
}

// Running ones include those waiting on a retry timer.
int VerseFetcher::waiting() const { return int(queue_.size() + running_.size()); }

void VerseFetcher::fetch(const QList<VerseId>& verses, bool first) {
  QList<VerseId> order = verses;
  // Reversed because each is pushed to the front: a, b, c reversed is c, b, a, which pushes down
  // to a, b, c at the front.
  if (first) std::reverse(order.begin(), order.end());
  for (const VerseId verse : order) {
    std::error_code error;
    // Queued, so fetched comes after fetch() returns, as for a downloaded verse.
    if (fs::exists(wholeFile(folder_, verse), error)) {
      QMetaObject::invokeMethod(
          this, [this, verse] { emit fetched(verse); }, Qt::QueuedConnection);
      continue;
    }
    const auto queued = std::find(queue_.begin(), queue_.end(), verse);
    // A verse already asked for stays where it is, unless `first` moves it from the queue; one
    // already running is not started again.
    if (asked_.contains(verse) && (!first || queued == queue_.end())) continue;
    if (queued != queue_.end()) queue_.erase(queued);
    asked_.insert(verse);
    if (first) {
      queue_.push_front(verse);
    } else {
      queue_.push_back(verse);
    }
  }
  // Also reached when nothing was added, which may tell idle.
  startMore();
}

void VerseFetcher::pause() { paused_ = true; }

void VerseFetcher::resume() {
  paused_ = false;
  startMore();
}

void VerseFetcher::stop() {
  // The part files are not touched here except empty ones, so a later fetch resumes them.
  queue_.clear();
  asked_.clear();
  for (auto& transfer : running_) {
    if (transfer->reply) {
      // Without this, the aborted reply's finished would call finish() on a Transfer cleared
      // below.
      transfer->reply->disconnect(this);
      // One that has ended already, its end not yet told, has nothing to break off.
      if (!transfer->reply->isFinished()) transfer->reply->abort();
      transfer->reply->deleteLater();
    }
    transfer->part.close();
    removeEmptyPart(transfer->verse);
  }
  // Destroys each Transfer and its timer.
  running_.clear();
}

void VerseFetcher::startMore() {
  // A Transfer waiting on its retry timer still holds one of the kConnections places.
  while (!paused_ && !queue_.empty() && running_.size() < std::size_t(kConnections)) {
    const VerseId verse = queue_.front();
    queue_.pop_front();
    begin(verse);
  }
  tellIdleLater();
}

void VerseFetcher::removeEmptyPart(VerseId verse) const {
  const fs::path part = partFile(folder_, verse);
  std::error_code error;
  // A missing part gives an error and is left alone; only one that exists with no bytes goes.
  if (fs::file_size(part, error) == 0 && !error) fs::remove(part, error);
}

void VerseFetcher::tellIdleLater() {
  // Checked again when the queued call runs: a fetch() in between that adds work keeps idle from
  // being told.
  if (!queue_.empty() || !running_.empty()) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (queue_.empty() && running_.empty()) emit idle();
      },
      Qt::QueuedConnection);
}

void VerseFetcher::begin(VerseId verse) {
  auto transfer = std::make_unique<Transfer>();
  transfer->verse = verse;
  transfer->wait.setSingleShot(true);
  Transfer& started = *transfer;
  // The lambda holds a reference to the Transfer; the timer is its member, so the connection goes
  // when the Transfer is destroyed.
  connect(&started.wait, &QTimer::timeout, this, [this, &started] { send(started); });
  running_.push_back(std::move(transfer));
  send(started);
}

void VerseFetcher::send(Transfer& transfer) {
  std::error_code error;
  // Made again on each send, in case the folder went; a failure here shows as the open below
  // failing.
  fs::create_directories(folder_, error);
  const fs::path part = partFile(folder_, transfer.verse);
  // With the old part removed, Append below starts at zero and offset becomes 0.
  if (transfer.fromStart) fs::remove(part, error);
  transfer.fromStart = false;
  transfer.part.setFileName(QString::fromStdString(part.string()));
  // Append resumes a part left by a break: its size becomes the Range below.
  if (!transfer.part.open(QIODevice::WriteOnly | QIODevice::Append)) {
    const QString why = transfer.part.errorString();
    pause();
    // Not from within the wait's own signal, whose timer goes with it.
    const VerseId verse = transfer.verse;
    QMetaObject::invokeMethod(
        this,
        [this, verse, why] {
          // Found again by verse because the Transfer may be gone by then; after stop() nothing
          // matches and nothing is told.
          for (auto& running : running_)
            if (running->verse == verse && !running->reply) return diskFault(*running, why);
        },
        Qt::QueuedConnection);
    return;
  }
  // These are reset for each request, since a retry may go to another host or start over.
  transfer.offset = transfer.part.size();
  transfer.total = -1;
  transfer.headRead = false;
  transfer.refused.reset();

  // E.g. "<host>/data/<subfolder>/001001.mp3".
  const QUrl url = hosts_[transfer.host].resolved(
      QUrl(QStringLiteral("data/%1/%2").arg(subfolder_, fileName(transfer.verse))));
  QNetworkRequest request(url);
  // Qt aborts a reply that brings nothing for the stall timeout; it then finishes with an error
  // and is retried.
  request.setTransferTimeout(int(timing_.stallTimeout.count()));
  request.setMaximumRedirectsAllowed(5);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("hifz"));
  // With 1000 bytes kept, this asks for "bytes=1000-".
  if (transfer.offset > 0)
    request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(transfer.offset) + "-");
  transfer.reply = network_->get(request);
  connect(transfer.reply, &QNetworkReply::readyRead, this,
          [this, &transfer] { arrived(transfer); });
  connect(transfer.reply, &QNetworkReply::finished, this, [this, &transfer] { finish(transfer); });
}

void VerseFetcher::arrived(Transfer& transfer) {
  QNetworkReply* reply = transfer.reply;
  // Once this side refused the reply, later bytes are dropped until finish().
  if (transfer.refused) return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The bodies of other answers (error pages, 416) are never written to the part.
  if (status != 200 && status != 206) return;
  if (!transfer.headRead) {
    transfer.headRead = true;
    // A web page goes to finish() as NotSound, which removes the part and moves on to the next
    // host.
    if (reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/")) {
      transfer.refused = {FetchProblem::NotSound, QStringLiteral("the host sent a web page")};
      reply->abort();
      return;
    }
    if (status == 206) {
      const auto range = contentRange(reply->rawHeader("Content-Range"));
      // A range that does not start where the part ends would leave a gap or overlap, so the part
      // is started again on the same host.
      if (!range || range->first != transfer.offset) {
        transfer.refused = {FetchProblem::Network, QStringLiteral("the host sent another part")};
        transfer.fromStart = true;
        reply->abort();
        return;
      }
      // "bytes 1000-1999/2000" gives a total of 2000, which the part's size must reach.
      transfer.total = range->second;
    } else {
      // The whole file came instead of the part asked for.
      transfer.part.resize(0);
      transfer.offset = 0;
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      // Without a Content-Length the total stays -1.
      if (length.isValid()) transfer.total = length.toLongLong();
    }
  }
  const QByteArray bytes = reply->readAll();
  // Counted on the part's size, so with 49,999,000 bytes kept, a 2,000-byte chunk is refused.
  if (transfer.part.size() + bytes.size() > qint64(kMostVerseFileBytes)) {
    transfer.refused = {FetchProblem::NotSound, QStringLiteral("larger than any verse's sound")};
    transfer.fromStart = true;
    reply->abort();
    return;
  }
  // Flushed at every chunk, so a program killed mid-file leaves its bytes on disk to resume.
  if (transfer.part.write(bytes) != bytes.size() || !transfer.part.flush()) {
    transfer.refused = {FetchProblem::Disk, transfer.part.errorString()};
    reply->abort();
  }
}

void VerseFetcher::finish(Transfer& transfer) {
  // Takes the bytes that came after the last readyRead.
  if (!transfer.refused && transfer.reply->error() == QNetworkReply::NoError) arrived(transfer);
  // Cleared before anything else, so a queued diskFault or stop() sees no request out for this
  // Transfer.
  QNetworkReply* reply = std::exchange(transfer.reply, nullptr);
  reply->deleteLater();
  const QNetworkReply::NetworkError error = reply->error();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Read before the close, for the checks below.
  const qint64 size = transfer.part.size();
  transfer.part.close();
  // A part with nothing in it is made again when the file is asked for again.
  if (size == 0) removeEmptyPart(transfer.verse);

  if (transfer.refused) {
    const auto [problem, why] = *transfer.refused;
    if (problem == FetchProblem::Disk) {
      diskFault(transfer, why);
    } else if (problem == FetchProblem::NotSound) {
      std::error_code ignored;
      fs::remove(partFile(folder_, transfer.verse), ignored);
      retry(transfer, why, problem, std::chrono::milliseconds(0), true);
    } else {
      // A range mismatch goes to the same host; fromStart skips the growing wait.
      retry(transfer, why, problem, std::chrono::milliseconds(0), false);
    }
    return;
  }
  if (error == QNetworkReply::NoError && (status == 200 || status == 206) &&
      (transfer.total < 0 || size == transfer.total)) {
    keep(transfer);
    return;
  }
  // A file missing from one host is asked of the next at once, with no retries.
  if (status == 404 || status == 410) {
    retry(transfer, QStringLiteral("not on the host"), FetchProblem::NotOnHost,
          std::chrono::milliseconds(0), true);
    return;
  }
  if (status == 416) {
    // A part that holds every byte of the file (the last bytes came just
    // before the program ended) only waits for its check.
    if (size > 0 && unsatisfiedRangeTotal(reply->rawHeader("Content-Range")) == size) {
      keep(transfer);
      return;
    }
    // A 416 with any other total means the part does not fit the host's file, so it starts again
    // from nothing.
    transfer.fromStart = true;
    retry(transfer, QStringLiteral("the host refused the part asked for"), FetchProblem::Network,
          std::chrono::milliseconds(0), false);
    return;
  }
  std::chrono::milliseconds wait(0);
  // Only a number of seconds is read; a Retry-After given as a date is not a number and gets the
  // growing wait.
  if (status == 429 || status == 503) {
    bool number = false;
    const qint64 seconds = reply->rawHeader("Retry-After").trimmed().toLongLong(&number);
    if (number && seconds >= 0)
      wait = std::min(std::chrono::milliseconds(seconds * 1000), timing_.longestRetryAfter);
  }
  // A status of 400 or more is told first; with no error and a good status, the part fell short of
  // its total.
  const QString why = status >= 400 ? QStringLiteral("the host answered %1").arg(status)
                      : error != QNetworkReply::NoError ? reply->errorString()
                                                        : QStringLiteral("the file came cut short");
  retry(transfer, why, FetchProblem::Network, wait, false);
}

void VerseFetcher::keep(Transfer& transfer) {
  const fs::path part = partFile(folder_, transfer.verse);
  // Checked before the rename, so a file under its own name has always decoded as a verse.
  if (const std::optional<QString> wrong = whyNotAVerseSound(part)) {
    std::error_code ignored;
    fs::remove(part, ignored);
    retry(transfer, *wrong, FetchProblem::NotSound, std::chrono::milliseconds(0), true);
    return;
  }
  std::error_code error;
  fs::rename(part, wholeFile(folder_, transfer.verse), error);
  if (error) {
    diskFault(transfer, QString::fromStdString(error.message()));
    return;
  }
  // Copied because done() destroys the Transfer.
  const VerseId verse = transfer.verse;
  done(transfer);
  emit fetched(verse);
  // The freed place may start a queued verse.
  startMore();
}

void VerseFetcher::retry(Transfer& transfer, const QString& why, FetchProblem problem,
                         std::chrono::milliseconds wait, bool nextHost) {
  // Attempts 1 to 3 are sent again on the same host; the fourth failure moves on.
  if (nextHost || ++transfer.attempts > kRetries) {
    // There is no host after the last, so the verse fails.
    if (transfer.host + 1 >= hosts_.size()) {
      giveUp(transfer, problem, why);
      return;
    }
    ++transfer.host;
    transfer.attempts = 0;
    send(transfer);
    return;
  }
  // With the default 2000 ms, attempts 1, 2 and 3 wait 2, 4 and 8 s; a Retry-After of 0 also gets
  // this wait.
  if (wait.count() == 0 && problem == FetchProblem::Network && !transfer.fromStart)
    wait = timing_.firstRetryWait * (1 << (transfer.attempts - 1));
  // Started even for 0 ms, so the send runs from the event loop and not from inside finish() or
  // keep().
  transfer.wait.start(wait);
}

void VerseFetcher::giveUp(Transfer& transfer, FetchProblem problem, const QString& why) {
  const VerseId verse = transfer.verse;
  // A part with bytes in it is resumed next time; an empty one, or one of a
  // file no host has, is only clutter.
  const fs::path part = partFile(folder_, verse);
  std::error_code error;
  // A part of some other problem with bytes in it stays, to be resumed by a later fetch.
  if (problem == FetchProblem::NotOnHost || fs::file_size(part, error) == 0)
    fs::remove(part, error);
  // Copied first: done() destroys the Transfer.
  done(transfer);
  emit failed(verse, problem, why);
  startMore();
}

void VerseFetcher::diskFault(Transfer& transfer, const QString& why) {
  // Paused before giveUp, whose startMore() then starts nothing.
  pause();
  // The transfer is gone before anyone hears of it: a listener may stop
  // every fetch.
  giveUp(transfer, FetchProblem::Disk, why);
  emit diskFailed(why);
}

void VerseFetcher::done(Transfer& transfer) {
  // Taken out of asked_, so a later fetch() can ask for it again.
  asked_.erase(transfer.verse);
  running_.remove_if([&transfer](const auto& running) { return running.get() == &transfer; });
}

}  // namespace hifz
