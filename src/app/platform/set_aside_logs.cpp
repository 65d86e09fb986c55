/*
 * Helpers for logs kept beside the live one. They name a copy by today's date and find the newest
 * such copy. They also check that a file is a whole SQLite database of a known schema version, and
 * move or remove a log together with its -wal and -shm files.
 */
#include "platform/set_aside_logs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <utility>

namespace hifz {
namespace {

// Each check needs a connection name of its own, as Qt's named connections must differ while they
// exist.
std::atomic<int> connections{0};

const QString kWal = QStringLiteral("-wal");
const QString kShm = QStringLiteral("-shm");

}  // namespace

QString asideName(const QString& path) {
  const QString base = path + "." + QDate::currentDate().toString(Qt::ISODate);
  QString name = base;
  // Tries the dated name, then the same name with -2, -3 and so on, until no file has it.
  for (int n = 2; QFileInfo::exists(name); ++n) name = base + "-" + QString::number(n);
  return name;
}

std::optional<QString> lastSetAside(const QString& path) {
  const QFileInfo log(path);
  const QRegularExpression pattern("^" + QRegularExpression::escape(log.fileName()) +
                                   R"(\.(\d{4}-\d{2}-\d{2})(?:-(\d+))?$)");
  std::optional<std::pair<QString, int>> latest;
  std::optional<QString> last;
  for (const QString& name : log.dir().entryList(QDir::Files)) {
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch()) continue;
    // The first of a day has no number: it is the day's first.
    const std::pair<QString, int> when{match.captured(1),
                                       match.hasCaptured(2) ? match.captured(2).toInt() : 1};
    // Strictly newer only: of two equal pairs, the first seen stays.
    if (latest && when <= *latest) continue;
    latest = when;
    last = log.dir().filePath(name);
  }
  return last;
}

bool readsWhole(const QString& path, int latest) {
  const QString name = "hifz-aside-" + QString::number(++connections);
  bool whole = false;
  {
    // Scoped so the database and its queries are gone before removeDatabase is called.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    // Read and write: a connection closed after reads leaves no WAL files behind.
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery version(db);
      QSqlQuery check(db);
      // Version 0, as in a new empty file, or above latest counts as not whole, as does any answer
      // from integrity_check but ok.
      whole = version.exec("PRAGMA user_version") && version.next() &&
              version.value(0).toInt() >= 1 && version.value(0).toInt() <= latest &&
              check.exec("PRAGMA integrity_check") && check.next() &&
              check.value(0).toString() == "ok";
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return whole;
}

bool moveLog(const QString& from, const QString& to) {
  if (!QFile::rename(from, to)) return false;
  // Sidecar files are moved when present; whether they move does not change the result.
  for (const QString& suffix : {kWal, kShm})
    if (QFileInfo::exists(from + suffix)) QFile::rename(from + suffix, to + suffix);
  return true;
}

bool removeLog(const QString& path) {
  // The WAL first: one left behind would be read into the next log of this name.
  for (const QString& suffix : {kWal, kShm})
    if (QFileInfo::exists(path + suffix) && !QFile::remove(path + suffix)) return false;
  return QFile::remove(path);
}

}  // namespace hifz
