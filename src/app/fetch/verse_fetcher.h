#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <deque>
#include <filesystem>
#include <list>
#include <memory>
#include <set>

class QNetworkAccessManager;

namespace hifz {

/// A verse of the Quran by its chapter and verse numbers.
struct VerseId {
  int surah = 0;
  int verse = 0;
  auto operator<=>(const VerseId&) const = default;
};

/// Why a verse's file could not be fetched.
enum class FetchProblem {
  NotOnHost,  // 404 or 410 from every host
  NotSound,   // what came is not an MP3 of a verse (a web page, a cut file)
  Network,    // no answer, a broken or stalled connection, a server error
  Disk,       // the file could not be written
};

/// The waits of a fetch; the tests shorten them.
struct FetchTiming {
  std::chrono::milliseconds firstRetryWait{2000};
  /// A connection that brings nothing this long is given up.
  std::chrono::milliseconds stallTimeout{30000};
  /// The longest a host's Retry-After is followed.
  std::chrono::milliseconds longestRetryAfter{120000};
};

/// Fetches a reciter's per-verse files, "data/<subfolder>/SSSVVV.mp3" below
/// each host, into a folder, at most kConnections at once. A file is written
/// under a hidden name and renamed once it is whole and decodes as a verse's
/// sound, so a file with its own name is always whole; a hidden one left by a
/// break (or a program killed) is resumed from where it ends. A failed file
/// is tried again three times with a growing wait, then on the next host;
/// 429 and 503 are waited out as the host asks. Every signal comes on the
/// thread that made the object.
class VerseFetcher : public QObject {
  Q_OBJECT

 public:
  static constexpr int kConnections = 4;
  static constexpr int kRetries = 3;

  VerseFetcher(QList<QUrl> hosts, QString subfolder, std::filesystem::path folder,
               FetchTiming timing = {}, QObject* parent = nullptr);
  ~VerseFetcher() override;

  /// "SSSVVV.mp3".
  static QString fileName(VerseId verse);
  /// Where a verse's whole file lies in `folder`.
  static std::filesystem::path wholeFile(const std::filesystem::path& folder, VerseId verse);

  /// Asks for these verses after those already asked for (`first`: before
  /// them, in the order given). A verse already whole in the folder is told
  /// fetched at once; one already asked for only moves.
  void fetch(const QList<VerseId>& verses, bool first = false);
  /// Lets the connections that run finish their files, and starts no other
  /// until resume().
  void pause();
  void resume();
  /// Drops every verse asked for and breaks off the files being fetched;
  /// their hidden parts stay, to be resumed.
  void stop();

  bool paused() const { return paused_; }
  /// Verses asked for and not yet fetched or failed.
  int waiting() const;

 signals:
  void fetched(hifz::VerseId verse);
  void failed(hifz::VerseId verse, hifz::FetchProblem problem, const QString& why);
  /// A file could not be written: every fetch is paused.
  void diskFailed(const QString& why);
  /// Nothing is asked for any more.
  void idle();

 private:
  struct Transfer;

  void startMore();
  void begin(VerseId verse);
  void send(Transfer& transfer);
  void arrived(Transfer& transfer);
  void finish(Transfer& transfer);
  void keep(Transfer& transfer);
  // Sends again after `wait` (a growing one when none is given for a
  // network fault), or on the next host once the retries are spent or at
  // once when `nextHost`; gives up when no host is left.
  void retry(Transfer& transfer, const QString& why, FetchProblem problem,
             std::chrono::milliseconds wait, bool nextHost);
  void giveUp(Transfer& transfer, FetchProblem problem, const QString& why);
  // The file could not be written: every fetch pauses.
  void diskFault(Transfer& transfer, const QString& why);
  void done(Transfer& transfer);
  void tellIdleLater();
  void removeEmptyPart(VerseId verse) const;

  QList<QUrl> hosts_;
  QString subfolder_;
  std::filesystem::path folder_;
  FetchTiming timing_;
  QNetworkAccessManager* network_;
  std::deque<VerseId> queue_;
  std::set<VerseId> asked_;
  std::list<std::unique_ptr<Transfer>> running_;
  bool paused_ = false;
};

}  // namespace hifz

Q_DECLARE_METATYPE(hifz::VerseId)
