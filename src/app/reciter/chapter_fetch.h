#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

namespace hifz {

class VerseFetcher;

/// The chapters of a reciter fetched from the recitation host, one chapter
/// after another in the order given, into the folder its files are kept in.
/// Every signal comes on the thread that made the object.
class ChapterFetch : public QObject {
  Q_OBJECT

 public:
  ChapterFetch(QString subfolder, std::vector<int> surahs, std::filesystem::path folder,
               QObject* parent = nullptr);
  ~ChapterFetch() override;

  void start();
  /// The files being fetched finish; no other starts until resume().
  void pause();
  void resume();
  bool paused() const;
  /// Breaks off; what was fetched whole is kept, a part is resumed next time.
  void stop();

  const std::filesystem::path& folder() const { return folder_; }

 signals:
  /// `fetched` of the chapter's `verses` are here.
  void chapterProgress(int surah, int fetched, int verses);
  /// Every verse asked for was fetched or given up (`failed` of them).
  void finished(int failed);
  /// The files cannot be written.
  void diskFailed(const QString& why);

 private:
  std::vector<int> surahs_;
  std::filesystem::path folder_;
  std::unique_ptr<VerseFetcher> fetcher_;
  std::vector<int> done_;
  int failed_ = 0;
  bool over_ = false;
};

}  // namespace hifz
