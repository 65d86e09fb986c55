/*
 * Walks the learner through adding a reciter on six stacked pages: the opening choice (0), build
 * progress (1), the report and question (2), failure (3), the host's reciter list (4) and fetch
 * progress (5). From the list, startFetch checks disk space and a metered network, fetchChapters
 * runs a ChapterFetch, and fetchEnded hands the fetched folder to startBuild, as choosing a zip or
 * folder does directly. The ReciterBuild then reports progress, and showSummary either installs at
 * once or asks first. The dialog owns build_ and fetch_ and drops each once its work ends; reject
 * stops a fetch and cancels a running build before closing.
 */
#include "reciter/reciter_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "content/catalog.h"
#include "fetch/fetched_folder.h"
#include "fetch/kept_recitations.h"
#include "fetch/metered_network.h"
#include "fetch/reciter_list_refresh.h"
#include "progress/chapter_lengths.h"
#include "reciter/chapter_fetch.h"
#include "reciter/chapter_title.h"
#include "reciter/content_swap.h"
#include "reciter/file_chooser.h"
#include "reciter/reciter_build.h"
#include "reciter/reciter_choice.h"
#include "reciter/reciter_report.h"
#include "view/arabic_font.h"
#include "view/isolated.h"

namespace hifz {
namespace {

// Each stage appends its own suffix to this title, so the window's title follows the page shown.
const QString kTitle = QStringLiteral("إضافة قارئ");
// The content built from a reciter's files is a few times their size (each
// verse's picture, the whole-chapter movies).
constexpr qint64 kContentPerSound = 4;

// The bytes free where `folder` is (or would be made), or -1 when unknown.
qint64 freeSpaceFor(std::filesystem::path folder) {
  // The non-throwing exists() is used: a folder that cannot be checked counts as absent, so the
  // loop climbs to the nearest existing ancestor. For example, userFolder/reciters/x with only
  // userFolder on disk measures userFolder's volume.
  std::error_code error;
  while (!folder.empty() && !std::filesystem::exists(folder, error)) folder = folder.parent_path();
  const QStorageInfo storage(QString::fromStdString(folder.string()));
  // -1 when QStorageInfo cannot resolve the path; startFetch then skips its space check rather
  // than refusing.
  return storage.isValid() ? storage.bytesAvailable() : -1;
}

// The pages after those the dialog opens with.
constexpr int kListPage = 4;
// These must match the order of addWidget calls in the constructor, where the list page is added
// fifth and the fetch page sixth.
constexpr int kFetchPage = 5;
// The pause button shows the action it will take next, so its text swaps between these two.
const QString kPause = QStringLiteral("إيقاف مؤقت");
const QString kResume = QStringLiteral("متابعة");

// One prefixed line on standard error for each step, as the class promises.
void say(const QString& line) { std::fprintf(stderr, "hifz: %s\n", qPrintable(line)); }

QLabel* wrappedLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// A page: its texts above, its buttons in a row below.
QWidget* page(std::initializer_list<QWidget*> contents,
              std::initializer_list<QPushButton*> buttons) {
  // The stretch keeps the buttons at the page's foot, and the row's leading stretch pushes them to
  // its far end.
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  for (QWidget* content : contents) layout->addWidget(content);
  layout->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  layout->addLayout(row);
  return widget;
}

}  // namespace

ReciterDialog::ReciterDialog(QString source, std::filesystem::path userFolder, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), userFolder_(std::move(userFolder)) {
  setWindowTitle(kTitle);
  // Right to left for the Arabic texts; this also mirrors every layout, button rows included.
  setLayoutDirection(Qt::RightToLeft);
  QFont font(kArabicFont);
  font.setPointSizeF(12);
  setFont(font);
  setMinimumSize(520, 320);

  // The title strip of the program's own dialog.
  auto* strip = new QLabel(kTitle);
  strip->setAutoFillBackground(true);
  strip->setForegroundRole(QPalette::HighlightedText);
  strip->setBackgroundRole(QPalette::Highlight);
  strip->setContentsMargins(8, 4, 8, 4);

  auto* fromList = new QPushButton(QStringLiteral("من قائمة القرّاء…"));
  connect(fromList, &QPushButton::clicked, this, &ReciterDialog::chooseFromList);
  auto* zip = new QPushButton(QStringLiteral("ملف مضغوط…"));
  auto* folder = new QPushButton(QStringLiteral("مجلد…"));
  auto* giveUp = new QPushButton(QStringLiteral("إلغاء"));
  connect(zip, &QPushButton::clicked, this, &ReciterDialog::chooseZip);
  connect(folder, &QPushButton::clicked, this, &ReciterDialog::chooseFolder);
  connect(giveUp, &QPushButton::clicked, this, &ReciterDialog::reject);

  // The build page's chapter line and bar, which showProgress fills.
  chapter_ = wrappedLabel({});
  bar_ = new QProgressBar;
  auto* stop = new QPushButton(QStringLiteral("إلغاء"));
  connect(stop, &QPushButton::clicked, this, &ReciterDialog::reject);

  report_ = new QTextBrowser;
  question_ = wrappedLabel({});
  yes_ = new QPushButton(QStringLiteral("نعم"));
  no_ = new QPushButton(QStringLiteral("لا"));
  connect(yes_, &QPushButton::clicked, this, &ReciterDialog::install);
  connect(no_, &QPushButton::clicked, this, &ReciterDialog::reject);

  failure_ = wrappedLabel({});
  // Selectable so the learner can copy the reason shown.
  failure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* understood = new QPushButton(QStringLiteral("موافق"));
  connect(understood, &QPushButton::clicked, this, &ReciterDialog::reject);

  // The page indices used throughout (0 to 3 here, then kListPage and kFetchPage below) come from
  // the order of these addWidget calls.
  pages_ = new QStackedWidget;
  pages_->addWidget(page(
      {wrappedLabel(
          QStringLiteral(
              "اختر قارئًا من قائمة القرّاء تُجلب تلاوته من الشبكة، أو ملفاته: ملفًا مضغوطًا (zip) أو "
              "مجلدًا، فيه ملف MP3 لكل آية، اسمه رقم "
              "السورة ثم رقم الآية، مثل %1 للآية الأولى "
              "من سورة الناس.")
              .arg(isolatedLtr(QStringLiteral("114001.mp3"))))},
      {fromList, zip, folder, giveUp}));
  pages_->addWidget(page(
      {wrappedLabel(QStringLiteral("جارٍ بناء المحتوى من ملفات القارئ…")), chapter_, bar_}, {stop}));
  pages_->addWidget(page({report_, question_}, {yes_, no_}));
  pages_->addWidget(page({failure_}, {understood}));

  // The list opens from the copy kept in the user's folder; the refresh gets the shipped list and
  // the same path, and each list it reports replaces the choice's.
  const QString keptList =
      QString::fromStdString((userFolder_ / "reciters" / "recitations.js").string());
  choice_ = new ReciterChoice(offeredReciterList(keptList));
  refresh_ = new ReciterListRefresh(shippedReciterList(), keptList, this);
  connect(refresh_, &ReciterListRefresh::refreshed, choice_, &ReciterChoice::setList);
  fetchButton_ = new QPushButton(QStringLiteral("جلب"));
  auto* back = new QPushButton(QStringLiteral("رجوع"));
  connect(fetchButton_, &QPushButton::clicked, this, &ReciterDialog::startFetch);
  connect(back, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(0); });
  // A double-click starts the fetch just as the Fetch button does.
  connect(choice_, &ReciterChoice::taken, this, &ReciterDialog::startFetch);
  removeButton_ = new QPushButton(QStringLiteral("حذف المحفوظة"));
  removeButton_->setToolTip(QStringLiteral("تُحذف ملفات هذه التلاوة المحفوظة عندك"));
  connect(removeButton_, &QPushButton::clicked, this, &ReciterDialog::removeKept);
  // Connected before setKept, so the buttons follow the choice that setKept makes.
  connect(choice_, &ReciterChoice::choiceChanged, this, &ReciterDialog::showChoiceButtons);
  choice_->setKept(keptRecitations(userFolder_), recitationInUse(userFolder_));
  showChoiceButtons();
  pages_->addWidget(
      page({wrappedLabel(QStringLiteral("اختر قارئًا تُجلب تلاوته من الشبكة، آيةً آية، لسور الدورة "
                                        "الأصلية السبع والثلاثين: الفاتحة وجزء عمّ.")),
            choice_},
           {fetchButton_, removeButton_, back}));
  fetching_ = wrappedLabel({});
  fetchBar_ = new QProgressBar;
  pauseFetch_ = new QPushButton;
  connect(pauseFetch_, &QPushButton::clicked, this, &ReciterDialog::pauseOrResumeFetch);
  auto* stopFetch = new QPushButton(QStringLiteral("إلغاء"));
  connect(stopFetch, &QPushButton::clicked, this, &ReciterDialog::reject);
  pages_->addWidget(page({fetching_, fetchBar_}, {pauseFetch_, stopFetch}));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(strip);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 8, 12, 12);
  body->addWidget(pages_);
  layout->addLayout(body);
}

// Defined here, where ChapterFetch and ReciterBuild are complete types, since the header holds
// them in unique_ptrs with only forward declarations.
ReciterDialog::~ReciterDialog() = default;

// Only recorded: showEvent acts on it, so it must come before the dialog is shown.
void ReciterDialog::openOnList() { openOnList_ = true; }

// Only recorded, like openOnList; showEvent starts the fetch. recitation_ keeps the subfolder so
// the build that follows knows its source.
void ReciterDialog::fetchChapter(const QString& subfolder, int surah) {
  chapterAsked_ = surah;
  recitation_ = subfolder;
}

void ReciterDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // started_ makes the opening action run on the first show only, not again if the dialog is
  // hidden and shown.
  if (started_) return;
  started_ = true;
  // Precedence: the list, then a single chapter, then a given source; with none of these the
  // opening choice page stays.
  if (openOnList_) {
    chooseFromList();
  } else if (chapterAsked_ > 0) {
    // Deferred to the event loop, so the work starts once the dialog is on screen rather than
    // inside its show event.
    QTimer::singleShot(0, this, [this] {
      fetchChapters(recitation_, {chapterAsked_}, arabicSurahTitle(chapterAsked_) + "…");
    });
  } else if (!source_.isEmpty()) {
    // A copy is captured, so the deferred build uses the source as it was at show time.
    const QString source = source_;
    QTimer::singleShot(0, this, [this, source] { startBuild(source); });
  }
}

void ReciterDialog::chooseZip() {
  const QString file = chooseZipFile(this);
  // An empty name means the learner closed the chooser; nothing happens.
  if (!file.isEmpty()) startBuild(file);
}

void ReciterDialog::chooseFolder() {
  const QString folder = chooseFilesFolder(this);
  if (!folder.isEmpty()) startBuild(folder);
}

void ReciterDialog::chooseFromList() {
  pages_->setCurrentIndex(kListPage);
  // The host's own list, should it have changed since the one at hand.
  refresh_->start();
  // Return then fetches, since the list passes it on to the dialog's default button.
  fetchButton_->setDefault(true);
  choice_->setFocus();
}

void ReciterDialog::showChoiceButtons() {
  const QString subfolder = choice_->subfolder();
  // With no subfolder there is nothing to fetch, e.g. an empty list.
  fetchButton_->setEnabled(!subfolder.isEmpty());
  // The files the content in use was built from stay: it is built again from them.
  removeButton_->setEnabled(choice_->choiceDeletable());
}

// The kept recitations are read from disk again rather than taken from the choice, so one already
// gone is silently ignored.
void ReciterDialog::removeKept() {
  const QString subfolder = choice_->subfolder();
  const auto kept = keptRecitations(userFolder_);
  const auto found = kept.find(subfolder);
  if (found == kept.end()) return;
  QMessageBox question(QMessageBox::Question, kTitle,
                       QStringLiteral("تُحذف ملفات تلاوة %1 المحفوظة عندك (%2)، ويبقى المحتوى الذي "
                                      "تقرأ به كما هو. هل تحذفها؟")
                           .arg(choice_->shownName(), megabytes(found->second.bytes)),
                       QMessageBox::Yes | QMessageBox::No, this);
  // No by default, so Return alone never deletes.
  question.setDefaultButton(QMessageBox::No);
  if (question.exec() != QMessageBox::Yes) return;
  const bool removed = removeKeptRecitation(userFolder_, subfolder);
  say(removed ? QStringLiteral("the kept recitation %1 was deleted").arg(subfolder)
              : QStringLiteral("the kept recitation %1 could not be deleted").arg(subfolder));
  // Refreshed whether or not the deletion worked, so marks and buttons show what is really kept.
  choice_->setKept(keptRecitations(userFolder_), recitationInUse(userFolder_));
}

// Only the bytes not kept are counted: needed 36 MB with 30 MB kept asks about 6 MB, and with 40
// MB kept the difference clamps to 0 and nothing is asked.
bool ReciterDialog::askedOfMeteredNetwork(const QString& subfolder, qint64 needed) {
  const auto kept = keptRecitations(userFolder_);
  const auto found = kept.find(subfolder);
  const qint64 toFetch =
      std::max<qint64>(needed - (found != kept.end() ? found->second.bytes : 0), 0);
  if (meteredAgreed_ || toFetch == 0 || !onMeteredNetwork()) return true;
  QMessageBox question(
      QMessageBox::Question, kTitle,
      QStringLiteral("اتصالك بالشبكة محسوب البيانات، وتُجلب نحو %1. هل تجلبها الآن؟")
          .arg(megabytes(toFetch)),
      QMessageBox::Yes | QMessageBox::No, this);
  question.setDefaultButton(QMessageBox::No);
  // A yes holds for the rest of the dialog's life; a no is asked again at the next fetch.
  meteredAgreed_ = question.exec() == QMessageBox::Yes;
  say(meteredAgreed_ ? QStringLiteral("the learner agreed to fetch on a metered network")
                     : QStringLiteral("not fetched: the network is metered"));
  return meteredAgreed_;
}

void ReciterDialog::startFetch() {
  const QString subfolder = choice_->subfolder();
  if (subfolder.isEmpty()) return;
  std::vector<int> surahs;
  // Every chapter of the catalog is fetched, whatever is kept already.
  for (const content::CatalogChapter& chapter : content::catalog()) surahs.push_back(chapter.surah);
  const std::filesystem::path folder = fetchedSoundFolder(userFolder_, subfolder);
  // What is fetched is built into content beside it, which takes a few times
  // as much again: the space is checked before the first file.
  const qint64 needed = choice_->estimatedBytes();
  const qint64 free = freeSpaceFor(folder);
  if (free >= 0 && free < needed * kContentPerSound) {
    const QString why =
        QStringLiteral("%1 bytes free, about %2 needed").arg(free).arg(needed * kContentPerSound);
    showTrouble(why, QStringLiteral(": تعذّر الجلب"),
                QStringLiteral("لا تتسع المساحة الباقية على القرص (%1) لتلاوة هذه السور ومحتواها "
                               "(نحو %2). أفرغ مساحة أو اختر جودة صوت أقل.")
                    .arg(megabytes(free), megabytes(needed * kContentPerSound)));
    return;
  }
  // The metered question comes after the space check, so a fetch that could not fit is never
  // offered.
  if (!askedOfMeteredNetwork(subfolder, needed)) return;
  fetchChapters(subfolder, surahs, QStringLiteral("تلاوة %1…").arg(choice_->shownName()));
}

void ReciterDialog::fetchChapters(const QString& subfolder, const std::vector<int>& surahs,
                                  const QString& place) {
  const std::filesystem::path folder = fetchedSoundFolder(userFolder_, subfolder);
  // Reset here, since one dialog may fetch more than once after a failure page.
  versesToFetch_ = 0;
  versesSettled_ = 0;
  for (const int surah : surahs) versesToFetch_ += versesInChapter(surah);
  say(QStringLiteral("fetching %1 from the recitation host into %2")
          .arg(subfolder, QString::fromStdString(folder.string())));
  setWindowTitle(kTitle + QStringLiteral(": جارٍ الجلب"));
  fetchPlace_ = place;
  fetching_->setText(QStringLiteral("جارٍ جلب %1").arg(fetchPlace_));
  fetchBar_->setRange(0, versesToFetch_);
  fetchBar_->setValue(0);
  pages_->setCurrentIndex(kFetchPage);
  pauseFetch_->setText(kPause);
  recitation_ = subfolder;
  // Replaces any earlier fetch; its signals are connected before start so none is missed.
  fetch_ = std::make_unique<ChapterFetch>(subfolder, surahs, folder);
  connect(fetch_.get(), &ChapterFetch::chapterProgress, this, &ReciterDialog::showFetchProgress);
  connect(fetch_.get(), &ChapterFetch::finished, this, &ReciterDialog::fetchEnded);
  connect(fetch_.get(), &ChapterFetch::diskFailed, this, [this](const QString& why) {
    // Not deleted from within its own signal.
    fetch_.release()->deleteLater();
    showTrouble(why, QStringLiteral(": تعذّر الجلب"),
                QStringLiteral("تعذّرت كتابة ملفات التلاوة:\n%1\n\nبقي المحتوى الذي تقرأ به "
                               "كما هو، وما جُلب كاملًا محفوظ.")
                    .arg(why));
  });
  fetch_->start();
}

// Each chapterProgress signal moves the bar by one; the text shows the chapter's own count in the
// learner's digits.
void ReciterDialog::showFetchProgress(int surah, int fetched, int verses) {
  const QLocale locale;
  ++versesSettled_;
  fetchBar_->setValue(versesSettled_);
  fetchPlace_ =
      QStringLiteral("%1… %2 من %3")
          .arg(arabicSurahTitle(surah), locale.toString(fetched), locale.toString(verses));
  showFetchState();
}

void ReciterDialog::showFetchState() {
  // With no fetch running, as after it ends, the text reads as going on.
  const bool paused = fetch_ && fetch_->paused();
  fetching_->setText(
      paused ? QStringLiteral("توقّف الجلب مؤقتًا عند %1\nيُكمل «متابعة» من حيث وقف.").arg(fetchPlace_)
             : QStringLiteral("جارٍ جلب %1").arg(fetchPlace_));
}

void ReciterDialog::pauseOrResumeFetch() {
  if (!fetch_) return;
  // The same button both pauses and resumes, by the fetch's own state.
  const bool pausing = !fetch_->paused();
  if (pausing) {
    fetch_->pause();
    say(QStringLiteral("fetching paused; the files under way are finished"));
  } else {
    fetch_->resume();
    say(QStringLiteral("fetching goes on"));
  }
  pauseFetch_->setText(pausing ? kResume : kPause);
  showFetchState();
  setWindowTitle(kTitle +
                 (pausing ? QStringLiteral(": الجلب متوقف") : QStringLiteral(": جارٍ الجلب")));
}

void ReciterDialog::fetchEnded(int failed) {
  // Kept for showSummary, which asks the learner whenever any verse failed.
  fetchFailed_ = failed;
  // Read before release, since fetch_ is null afterwards.
  const std::filesystem::path folder = fetch_->folder();
  fetch_.release()->deleteLater();
  // Only when nothing came: for a six-verse chapter, six failures show the failure page, while two
  // failures build from the four fetched.
  if (failed >= versesToFetch_) {
    showTrouble(QStringLiteral("no verse could be fetched"), QStringLiteral(": تعذّر الجلب"),
                QStringLiteral("تعذّر جلب التلاوة: لم يُجلب شيء منها. تأكّد من اتصالك بالشبكة ثم "
                               "أعد المحاولة؛ بقي المحتوى الذي تقرأ به كما هو."));
    return;
  }
  if (failed > 0)
    say(QStringLiteral("%1 verses could not be fetched; they are left out").arg(failed));
  startBuild(QString::fromStdString(folder.string()), recitation_);
}

void ReciterDialog::startBuild(const QString& source, const QString& recitation) {
  // Empty for a zip or a folder; install records it as the recitation in use either way.
  recitation_ = recitation;
  say(QStringLiteral("adding a reciter from %1 into %2")
          .arg(source, QString::fromStdString(userFolder_.string())));
  setWindowTitle(kTitle + QStringLiteral(": جارٍ البناء"));
  pages_->setCurrentIndex(1);
  chapter_->setText({});
  // A range of 0 to 0 shows a busy bar until the first chapter reports its total.
  bar_->setRange(0, 0);
  // A fetched reciter's other chapters come when the learner opens them; one
  // opened joins those built already, taken as they are.
  build_ = std::make_unique<ReciterBuild>(
      source.toStdString(), userFolder_,
      FetchedContent{.listEveryChapter = !recitation.isEmpty(), .addedChapter = chapterAsked_});
  connect(build_.get(), &ReciterBuild::chapterStarted, this, &ReciterDialog::showProgress);
  connect(build_.get(), &ReciterBuild::problemFound, this,
          [](const QString& problem) { say(problem); });
  connect(build_.get(), &ReciterBuild::built, this, &ReciterDialog::showSummary);
  connect(build_.get(), &ReciterBuild::failed, this, &ReciterDialog::showFailure);
  connect(build_.get(), &ReciterBuild::cancelled, this, [this] {
    say(QStringLiteral("adding the reciter was cancelled; nothing changed"));
    // QDialog::reject is called directly, since the override would try to cancel the build again.
    build_.reset();
    QDialog::reject();
  });
  build_->start();
}

void ReciterDialog::showProgress(const QString& chapter, int done, int total) {
  const QString title = arabicChapterTitle(chapter.toStdString());
  say(QStringLiteral("building %1, %2 (%3 of %4 chapters done)")
          .arg(chapter, title)
          .arg(done)
          .arg(total));
  const QLocale locale;
  chapter_->setText(QStringLiteral("%1\nالسور المبنية: %2 من %3")
                        .arg(title, locale.toString(done), locale.toString(total)));
  // The range is set on each report, ending the busy bar of startBuild.
  bar_->setRange(0, total);
  bar_->setValue(done);
}

void ReciterDialog::showSummary() {
  say(QStringLiteral("built: %1").arg(reciterReportLine(build_->summary())));
  // The learner chose this reciter before, and the chapter they opened is all
  // that is new; or chose it in the list just now, and all of it came: there
  // is nothing to ask.
  if (chapterAsked_ > 0 ||
      (!recitation_.isEmpty() && fetchFailed_ == 0 && reciterBuiltWhole(build_->summary()))) {
    // install resets build_, so nothing else here may touch it.
    install();
    return;
  }
  setWindowTitle(kTitle + QStringLiteral(": تم البناء"));
  report_->setPlainText(reciterReport(build_->summary()));
  question_->setText(QStringLiteral("هل تقرأ بهذا القارئ من الآن، بدل المحتوى الذي تقرأ به؟"));
  // Yes is the default, so Return takes the new content.
  pages_->setCurrentIndex(2);
  yes_->setDefault(true);
  yes_->setFocus();
}

void ReciterDialog::showFailure(const QString& reason) {
  showTrouble(reason, QStringLiteral(": تعذّر البناء"),
              QStringLiteral("تعذّر بناء المحتوى من هذه الملفات:\n%1\n\nبقي المحتوى الذي تقرأ "
                             "به كما هو.")
                  .arg(reason));
}

void ReciterDialog::showTrouble(const QString& reason, const QString& title, const QString& text) {
  say(QStringLiteral("the reciter could not be added: %1").arg(reason));
  setWindowTitle(kTitle + title);
  failure_->setText(text);
  pages_->setCurrentIndex(3);
  // Any build is dropped, so a later reject logs nothing about it.
  build_.reset();
}

void ReciterDialog::install() {
  try {
    // build_ must still be set here: both showSummary and the Yes button reach this only while a
    // finished build waits.
    build_->install();
  } catch (const std::exception& error) {
    // The build went well: what failed is putting it in place.
    const QString reason = QString::fromStdString(error.what());
    // PartlySwapped tells the learner that only the new data folder was swapped in and the rest
    // stayed.
    const QString outcome =
        dynamic_cast<const PartlySwapped*>(&error) != nullptr
            ? QStringLiteral("وُضع مجلد البيانات الجديد وحده في مكانه، وبقي سائر المحتوى كما كان.")
            : QStringLiteral("بقي المحتوى الذي تقرأ به كما هو.");
    showTrouble(reason, QStringLiteral(": تعذّرت الإضافة"),
                QStringLiteral("تعذّر وضع المحتوى الجديد مكان الذي تقرأ به:\n%1\n\n%2")
                    .arg(reason, outcome));
    return;
  }
  build_.reset();
  installed_ = true;
  // Recorded only after the swap succeeds, so a failed install leaves the previous recitation
  // marked in use.
  setRecitationInUse(userFolder_, recitation_);
  say(QStringLiteral("the new reciter is in %1").arg(QString::fromStdString(userFolder_.string())));
  accept();
}

void ReciterDialog::reject() {
  // Any fetch stops first; whole files fetched so far stay on disk.
  if (fetch_) {
    fetch_->stop();
    fetch_.reset();
    say(QStringLiteral("fetching the reciter was stopped; what was fetched whole is kept"));
  }
  // A running build ends first; its end closes the dialog, with nothing changed.
  if (build_ && pages_->currentIndex() == 1) {
    build_->cancel();
    return;
  }
  // A finished build not yet installed, e.g. the learner said No, is dropped without touching the
  // content.
  if (build_) say(QStringLiteral("the new reciter was not taken; nothing changed"));
  build_.reset();
  QDialog::reject();
}

}  // namespace hifz
