#pragma once

#include <QWidget>
#include <map>

#include "fetch/kept_recitations.h"
#include "reciters/reciter_list.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace hifz {

/// The reciters of the host's list to choose from: each voice once, by its
/// Arabic name where known, with its style, and its bitrates in a choice
/// beside the list. Translations are left out: the program teaches the
/// recited Quran.
class ReciterChoice : public QWidget {
  Q_OBJECT

 public:
  explicit ReciterChoice(const ReciterList& list, QWidget* parent = nullptr);

  /// Offers another list, the reciter and bitrate chosen kept where it has them.
  void setList(const ReciterList& list);
  /// The recitations kept on this machine, shown first and marked, with the
  /// one the content in use was built from.
  void setKept(std::map<QString, KeptRecitation> kept, QString inUse);

  /// The host's folder of the reciter and bitrate chosen; empty when none.
  QString subfolder() const;
  /// The name shown for it.
  QString shownName() const;
  /// About how many bytes the original course's chapters take in the choice.
  qint64 estimatedBytes() const;
  /// Whether the choice's files are kept here, and may be deleted: kept, and
  /// not those the content in use was built from.
  bool choiceDeletable() const;

 signals:
  void choiceChanged();
  /// A reciter double-clicked.
  void taken();

 private:
  void showOffers();
  // The row and bitrate of `subfolder`, where the list has it.
  void choose(const QString& subfolder);

  QList<Reciter> reciters_;
  ReciterList list_;
  std::map<QString, KeptRecitation> kept_;
  QString inUse_;
  QListWidget* names_;
  QComboBox* bitrates_;
  QLabel* size_;
};

/// "٣٦ م.ب": a size in megabytes, in the learner's digits.
QString megabytes(qint64 bytes);

/// "مشاري راشد العفاسي (مرتّل)": the reciter's Arabic name, or the host's
/// name, with its style and reading where it is not Hafs's.
QString reciterTitle(const Reciter& reciter);

}  // namespace hifz
