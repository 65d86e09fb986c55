/*
 * Fetches the host's list of recitations, gathering the reply's bytes as they arrive and cutting
 * off one that grows too large. When it finishes, the list is read against the known one and the
 * raw bytes are saved. offeredReciterList reads them back at the next start. refreshed is emitted
 * only for a list read whole, and ended follows every finish.
 */
#include "fetch/reciter_list_refresh.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <cstdio>
#include <utility>

namespace hifz {
namespace {

// Given to Qt as the transfer timeout: a reply that brings no bytes this long is aborted and ends
// in an error.
constexpr int kLongestWaitMs = 15000;

}  // namespace

ReciterListRefresh::ReciterListRefresh(ReciterList known, QString keptFile, QObject* parent)
    : QObject(parent),
      known_(std::move(known)),
      keptFile_(std::move(keptFile)),
      network_(new QNetworkAccessManager(this)) {}

void ReciterListRefresh::start() {
  const QList<QUrl> hosts = hostsFor(known_);
  // A reply still out means a refresh under way; with no host there is nothing to ask.
  if (reply_ || hosts.isEmpty()) return;
  // Resolved relative to the first host, so a host URL ending in '/' keeps its path before
  // "data/".
  QNetworkRequest request(hosts.front().resolved(QUrl(QStringLiteral("data/recitations.js"))));
  request.setTransferTimeout(kLongestWaitMs);
  request.setMaximumRedirectsAllowed(5);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("hifz"));
  bytes_.clear();
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &ReciterListRefresh::arrived);
  connect(reply_, &QNetworkReply::finished, this, &ReciterListRefresh::finished);
}

void ReciterListRefresh::arrived() {
  // An abort here still ends in finished(), with an error, so nothing of it is kept.
  bytes_ += reply_->readAll();
  // No list is this large: what comes is not one.
  if (bytes_.size() > kMaxHostListBytes) reply_->abort();
}

void ReciterListRefresh::finished() {
  // reply_ is cleared first, so start() can run again, even from a slot of ended().
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  reply->deleteLater();
  // Bytes that came after the last readyRead.
  if (reply->error() == QNetworkReply::NoError) bytes_ += reply->readAll();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const std::optional<ReciterList> list = reply->error() == QNetworkReply::NoError && status == 200
                                              ? readHostList(bytes_, known_)
                                              : std::nullopt;
  if (!list) {
    std::fprintf(
        stderr,
        "hifz: the host's list of reciters was not taken (%s); the list kept "
        "stays\n",
        qPrintable(reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                            : QStringLiteral("not a list")));
    emit ended();
    return;
  }
  // The raw bytes are saved, not the list read from them, so the next start reads them as this one
  // did.
  QDir().mkpath(QFileInfo(keptFile_).absolutePath());
  QSaveFile kept(keptFile_);
  // A failed save only writes a line to standard error: the list read is still given out for this
  // run.
  if (!kept.open(QIODevice::WriteOnly) || kept.write(bytes_) != bytes_.size() || !kept.commit())
    std::fprintf(stderr, "hifz: the host's list of reciters cannot be kept in %s: %s\n",
                 qPrintable(keptFile_), qPrintable(kept.errorString()));
  emit refreshed(*list);
  emit ended();
}

ReciterList offeredReciterList(const QString& keptFile) {
  const ReciterList shipped = shippedReciterList();
  if (!QFileInfo::exists(keptFile)) return shipped;
  // The shipped list is both the default and what stands when the kept file does not read.
  return readKeptList(keptFile, shipped).value_or(shipped);
}

}  // namespace hifz
