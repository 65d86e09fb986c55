#include "reciter/reciter_choice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "view/isolated.h"

namespace hifz {

namespace {

// How long the original course's chapters (Al Fatihah and the last part)
// are recited: about an hour and a quarter at a murattal pace, and some two
// and a half times that when mujawwad.
constexpr double kMurattalCourseSeconds = 75 * 60;
constexpr double kMujawwadCourseSeconds = 2.5 * kMurattalCourseSeconds;

}  // namespace

QString megabytes(qint64 bytes) {
  return QStringLiteral("%1 م.ب").arg(QLocale().toString(qRound64(double(bytes) / 1e6)));
}

QString reciterTitle(const Reciter& reciter) {
  const QString name =
      reciter.arabicName.isEmpty() ? isolatedLtr(reciter.name) : reciter.arabicName;
  QStringList about;
  about << (reciter.style == "mujawwad" ? QStringLiteral("مجوّد") : QStringLiteral("مرتّل"));
  if (reciter.riwaya == "warsh") about << QStringLiteral("رواية ورش");
  return QStringLiteral("%1 (%2)").arg(name, about.join(QStringLiteral("، ")));
}

ReciterChoice::ReciterChoice(const ReciterList& list, QWidget* parent) : QWidget(parent) {
  names_ = new QListWidget;
  bitrates_ = new QComboBox;
  bitrates_->setAccessibleName(QStringLiteral("جودة الصوت"));

  size_ = new QLabel;
  auto* quality = new QHBoxLayout;
  quality->addWidget(new QLabel(QStringLiteral("جودة الصوت:")));
  quality->addWidget(bitrates_);
  quality->addWidget(size_);
  quality->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(names_);
  layout->addLayout(quality);

  connect(names_, &QListWidget::currentRowChanged, this, &ReciterChoice::showOffers);
  // Return goes on to the dialog, whose default button takes the choice.
  connect(names_, &QListWidget::itemDoubleClicked, this, &ReciterChoice::taken);
  connect(bitrates_, &QComboBox::currentIndexChanged, this, &ReciterChoice::choiceChanged);
  connect(this, &ReciterChoice::choiceChanged, this, [this] {
    const qint64 bytes = estimatedBytes();
    size_->setText(bytes > 0 ? QStringLiteral("نحو %1").arg(megabytes(bytes)) : QString());
  });
  setList(list);
  setFocusProxy(names_);
}

void ReciterChoice::setKept(std::map<QString, KeptRecitation> kept, QString inUse) {
  kept_ = std::move(kept);
  inUse_ = std::move(inUse);
  setList(list_);
  // The learner's own comes chosen: the one in use, else the first kept.
  if (kept_.count(inUse_))
    choose(inUse_);
  else if (!kept_.empty())
    choose(kept_.begin()->first);
}

void ReciterChoice::choose(const QString& subfolder) {
  for (int row = 0; row < reciters_.size(); ++row)
    for (const ReciterOffer& offer : reciters_[row].offers)
      if (offer.subfolder == subfolder) {
        names_->setCurrentRow(row);
        bitrates_->setCurrentIndex(bitrates_->findData(subfolder));
        return;
      }
}

void ReciterChoice::setList(const ReciterList& list) {
  list_ = list;
  const QString chosen = subfolder();
  reciters_.clear();
  for (const Reciter& reciter : list.reciters)
    if (!reciter.translation && !reciter.offers.isEmpty()) reciters_.push_back(reciter);
  // The learner's own recitations come first, as they were listed.
  const auto held = [this](const Reciter& reciter) {
    return std::any_of(reciter.offers.begin(), reciter.offers.end(),
                       [this](const ReciterOffer& offer) { return kept_.count(offer.subfolder); });
  };
  std::stable_partition(reciters_.begin(), reciters_.end(), held);
  const QSignalBlocker quiet(names_);
  names_->clear();
  QMap<QString, int> shown;
  for (const Reciter& reciter : reciters_) ++shown[reciterTitle(reciter)];
  int row = 0;
  for (const Reciter& reciter : reciters_) {
    // Two recordings of one voice are told apart by the host's names.
    QString title = reciterTitle(reciter);
    if (shown[title] > 1) title += QStringLiteral(" — ") + isolatedLtr(reciter.name);
    if (held(reciter)) title += QStringLiteral(" — محفوظة عندك");
    auto* item = new QListWidgetItem(title, names_);
    item->setToolTip(reciter.name);
    for (const ReciterOffer& offer : reciter.offers)
      if (offer.subfolder == chosen) row = names_->count() - 1;
  }
  names_->setCurrentRow(row);
  showOffers();
  const int offer = bitrates_->findData(chosen);
  if (offer >= 0) bitrates_->setCurrentIndex(offer);
}

void ReciterChoice::showOffers() {
  bitrates_->clear();
  const int row = names_->currentRow();
  if (row < 0 || row >= reciters_.size()) {
    emit choiceChanged();
    return;
  }
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  int firstKept = -1;
  for (const ReciterOffer& offer : reciters_[row].offers) {
    QString text = QStringLiteral("%1 ك.ب/ث").arg(arabic.toString(offer.kbps));
    if (const auto kept = kept_.find(offer.subfolder); kept != kept_.end()) {
      text += QStringLiteral(" — محفوظة: %1 سورة، %2")
                  .arg(arabic.toString(kept->second.chapters), megabytes(kept->second.bytes));
      if (offer.subfolder == inUse_) text += QStringLiteral("، تقرأ بها الآن");
      if (firstKept < 0) firstKept = bitrates_->count();
    }
    bitrates_->addItem(text, offer.subfolder);
  }
  // The lowest bitrate first, or the lowest kept: a verse's words are clear
  // at 64 kb/s, and the whole Quran takes a third of the disk it takes at 192.
  bitrates_->setCurrentIndex(std::max(firstKept, 0));
  emit choiceChanged();
}

QString ReciterChoice::subfolder() const { return bitrates_->currentData().toString(); }

QString ReciterChoice::shownName() const {
  const int row = names_->currentRow();
  return row < 0 || row >= reciters_.size() ? QString() : reciterTitle(reciters_[row]);
}

}  // namespace hifz

namespace hifz {

bool ReciterChoice::choiceDeletable() const {
  const QString chosen = subfolder();
  return kept_.contains(chosen) && chosen != inUse_;
}

qint64 ReciterChoice::estimatedBytes() const {
  const int row = names_->currentRow();
  const int offer = bitrates_->currentIndex();
  if (row < 0 || row >= reciters_.size() || offer < 0 || offer >= reciters_[row].offers.size())
    return 0;
  const double seconds =
      reciters_[row].style == "mujawwad" ? kMujawwadCourseSeconds : kMurattalCourseSeconds;
  return qint64(reciters_[row].offers[offer].kbps * 1000.0 / 8 * seconds);
}

}  // namespace hifz
