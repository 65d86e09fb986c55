#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "reciters/reciter_list.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace hifz {

/// The host's own list of reciters fetched (data/recitations.js), read as
/// untrusted, and kept in a file for the next start; anything amiss leaves
/// the list as it was, with a line on standard error.
class ReciterListRefresh : public QObject {
  Q_OBJECT

 public:
  /// `known` gives what the host does not tell (Arabic names, style);
  /// `keptFile` is where the refreshed copy is kept.
  ReciterListRefresh(ReciterList known, QString keptFile, QObject* parent = nullptr);

  /// Asks the first host; a refresh under way goes on.
  void start();

 signals:
  void refreshed(const hifz::ReciterList& list);
  /// The host answered, or did not: after refreshed() when it did well.
  void ended();

 private:
  void arrived();
  void finished();

  ReciterList known_;
  QString keptFile_;
  QNetworkAccessManager* network_;
  QNetworkReply* reply_ = nullptr;
  QByteArray bytes_;
};

/// The list to offer: the kept copy of the host's list where it reads
/// whole, else the one shipped with the program.
ReciterList offeredReciterList(const QString& keptFile);

}  // namespace hifz
