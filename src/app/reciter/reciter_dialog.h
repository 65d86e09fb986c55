#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace hifz {

class ChapterFetch;
class ReciterBuild;
class ReciterChoice;
class ReciterListRefresh;

/// Adding a reciter, for a learner who never opens a terminal: the choice of
/// a zip file or a folder (unless one was given), the build with its progress
/// and a cancel button, then what was built and what was left out, and the
/// learner's word before the new content replaces the one in use. Every step
/// is told on standard error too, one line each.
class ReciterDialog : public QDialog {
  Q_OBJECT

 public:
  /// `source` may be empty: the learner then chooses. `userFolder` is the
  /// learner's own content folder, which the new content goes into.
  ReciterDialog(QString source, std::filesystem::path userFolder, QWidget* parent = nullptr);
  ~ReciterDialog() override;

  /// Before the dialog is shown: it opens on the list of reciters to fetch
  /// from, rather than on the choice between the list and files.
  void openOnList();
  /// Before the dialog is shown: it fetches the verses of chapter `surah` of
  /// the recitation in use, `subfolder` on the recitation host, builds the
  /// content again with them and puts it in place, with nothing asked.
  void fetchChapter(const QString& subfolder, int surah);

  /// Whether the new content is now in the user's folder.
  bool installed() const { return installed_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void chooseZip();
  void chooseFolder();
  // The host's list, then the original course's chapters of the reciter
  // chosen there fetched, then built as files chosen by hand are.
  void chooseFromList();
  void startFetch();
  // The chapters' verses fetched, shown as fetching `place`, then built.
  void fetchChapters(const QString& subfolder, const std::vector<int>& surahs,
                     const QString& place);
  // On a metered network the learner says once whether to fetch `needed`
  // bytes less what is kept already. Whether to go on.
  bool askedOfMeteredNetwork(const QString& subfolder, qint64 needed);
  // The list page's buttons as the choice allows.
  void showChoiceButtons();
  // The chosen recitation's kept files deleted, once the learner agrees.
  void removeKept();
  void showFetchProgress(int surah, int fetched, int verses);
  // The files under way finish and no other starts, until the learner goes on.
  void pauseOrResumeFetch();
  // Where the fetch is, going on or paused.
  void showFetchState();
  void fetchEnded(int failed);
  // `recitation`: the host's folder of the fetched files it is built from.
  void startBuild(const QString& source, const QString& recitation = {});
  void showProgress(const QString& chapter, int done, int total);
  void showSummary();
  void showFailure(const QString& reason);
  // The failure page, with the window's title ending in `title`.
  void showTrouble(const QString& reason, const QString& title, const QString& text);
  void install();

  QString source_;
  std::filesystem::path userFolder_;
  std::unique_ptr<ReciterBuild> build_;
  std::unique_ptr<ChapterFetch> fetch_;
  QString fetchPlace_;
  QString recitation_;
  int versesToFetch_ = 0;
  int versesSettled_ = 0;
  // The chapter fetched on its own, then put in place with nothing asked.
  int chapterAsked_ = 0;
  int fetchFailed_ = 0;
  bool openOnList_ = false;
  bool installed_ = false;
  bool meteredAgreed_ = false;
  bool started_ = false;

  QStackedWidget* pages_;
  QLabel* chapter_;
  QProgressBar* bar_;
  QTextBrowser* report_;
  QLabel* question_;
  QPushButton* yes_;
  QPushButton* no_;
  QLabel* failure_;
  ReciterChoice* choice_;
  ReciterListRefresh* refresh_;
  QPushButton* fetchButton_;
  QPushButton* removeButton_;
  QPushButton* pauseFetch_;
  QLabel* fetching_;
  QProgressBar* fetchBar_;
};

}  // namespace hifz
