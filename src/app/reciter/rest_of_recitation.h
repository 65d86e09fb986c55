#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace hifz {

class VerseFetcher;

/// The verses of the recitation in use that are not yet kept, fetched behind
/// the window while the learner reads: the original course's chapters
/// first, then the rest from the end of the Quran to its start. A chapter
/// opened later is then built from what is kept, with nothing to wait for.
/// The fetch pauses while `busy` says a reading goes on, so that the page's
/// sound never waits on it; it ends for this run when the host keeps failing,
/// the disk cannot take the files or has too little room left beside them
/// (for the content built from them, and a gigabyte more), or the network is
/// metered; the next start goes on where it stopped.
class RestOfRecitation : public QObject {
  Q_OBJECT

 public:
  RestOfRecitation(std::filesystem::path userFolder, std::function<bool()> busy,
                   QObject* parent = nullptr);
  ~RestOfRecitation() override;

  /// Starts after `delay`, once the window has shown, when the content in use
  /// is of a recitation fetched from the host.
  void startAfter(std::chrono::milliseconds delay);
  /// Breaks off at once: nothing is written after; a part is resumed later.
  void stop();

 private:
  void start();
  void followReading();
  void end(const QString& why);
  // Why the disk has no room for more, or nothing when it has.
  std::optional<QString> tooLittleRoom() const;

  std::filesystem::path userFolder_;
  std::function<bool()> busy_;
  QString subfolder_;
  std::unique_ptr<VerseFetcher> fetcher_;
  QTimer startTimer_;
  QTimer readingWatch_;
  int failuresInRow_ = 0;
  int failed_ = 0;
  // The recitation's files kept, whose content is built from them.
  qint64 keptBytes_ = 0;
};

}  // namespace hifz
