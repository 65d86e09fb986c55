#include "platform/progress_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <optional>

#include "platform/file_change_watch.h"
#include "platform/progress_ranges.h"
#include "platform/sqlite_progress_store.h"
#include "platform/sqlite_work_bound.h"

namespace hifz {
namespace {

std::atomic<int> connections{0};

// One connection of its own to a database, closed when it goes.
class Connection {
 public:
  explicit Connection(const QString& path, const QString& options = {})
      : name_("hifz-transfer-" + QString::number(++connections)) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(path);
    db.setConnectOptions(options);
    open_ = db.open();
  }
  ~Connection() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool isOpen() const { return open_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
  /// Runs `sql` with `values` bound in order; the error's text when it fails.
  std::optional<QString> run(const QString& sql, const QVariantList& values = {},
                             int* changed = nullptr) const {
    QSqlQuery query(db());
    query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) return query.lastError().text();
    if (changed != nullptr) *changed = query.numRowsAffected();
    return std::nullopt;
  }
  /// The first column of the first row `sql` gives; none when it fails.
  std::optional<QVariant> value(const QString& sql) const {
    QSqlQuery query(db());
    if (!query.exec(sql) || !query.next()) return std::nullopt;
    return query.value(0);
  }

 private:
  QString name_;
  bool open_ = false;
};

struct TableCheck {
  const char* table;
  int fromVersion;
  int mostRows;
  QString (*makesNoSense)();
};

// What each table may hold. The most rows are far more than a learner makes
// in a lifetime, and keep the import's work bounded.
constexpr TableCheck kTableChecks[] = {
    {"readings", 1, 2'000'000, &readingMakesNoSense},
    {"cards", 2, 200'000, &cardMakesNoSense},
    {"reviews", 2, 2'000'000, &reviewMakesNoSense},
};

// Why the attached file's table of `check` is not one to read rows from;
// empty when it is. Only a real table is read: a view, or a virtual table,
// could run anything.
QString notATable(const Connection& log, const TableCheck& check) {
  QSqlQuery kind(log.db());
  kind.prepare("SELECT type, rootpage FROM incoming.sqlite_master WHERE name = ? COLLATE NOCASE");
  kind.addBindValue(QString(check.table));
  if (!kind.exec()) return kind.lastError().text();
  if (!kind.next()) return QString("it has no table of %1").arg(check.table);
  if (kind.value(0).toString() != "table" || kind.value(1).toLongLong() <= 0)
    return QString("its %1 are a %2, not a table").arg(check.table, kind.value(0).toString());
  return {};
}

// What is wrong with the attached file's rows; empty when nothing is.
QString wrongRows(const Connection& log, int version) {
  for (const TableCheck& check : kTableChecks) {
    if (version < check.fromVersion) continue;
    if (const QString wrong = notATable(log, check); !wrong.isEmpty()) return wrong;
    const QString table = QString("incoming.") + check.table;
    const std::optional<QVariant> rows = log.value("SELECT count(*) FROM " + table);
    if (!rows) return QString("its table of %1 cannot be read").arg(check.table);
    if (rows->toLongLong() > check.mostRows)
      return QString("it holds more %1 than a practice log can (%2)")
          .arg(check.table)
          .arg(rows->toLongLong());
    const std::optional<QVariant> wrong =
        log.value("SELECT count(*) FROM " + table + " WHERE " + check.makesNoSense());
    if (!wrong) return QString("its table of %1 lacks a column").arg(check.table);
    if (wrong->toLongLong() > 0)
      return QString("%1 of its %2 make no sense").arg(wrong->toLongLong()).arg(check.table);
    QSqlQuery ends(log.db());
    if (!ends.exec("SELECT chapter FROM " + table + " WHERE " + pastChapterEnd() + " LIMIT 1"))
      return ends.lastError().text();
    if (ends.next())
      return QString("its %1 name verses past the end of chapter %2")
          .arg(check.table)
          .arg(ends.value(0).toLongLong());
  }
  return {};
}

// The statements that add the attached file's progress, each with the count
// of rows it added.
struct Addition {
  int fromVersion;
  QString sql;
  int ImportCounts::*count;
};

constexpr const char* kSamePassage =
    "m.chapter = i.chapter AND m.first_verse = i.first_verse AND m.last_verse = i.last_verse";

std::vector<Addition> additions() {
  const QString passage(kSamePassage);
  return {
      {1,
       "INSERT INTO main.readings (chapter, first_verse, last_verse, way, plays_heard,"
       " turns_given, started_at, length_ms) SELECT chapter, first_verse, last_verse, way,"
       " plays_heard, turns_given, started_at, length_ms FROM incoming.readings i WHERE NOT"
       " EXISTS (SELECT 1 FROM main.readings m WHERE " +
           passage + " AND m.way = i.way AND m.started_at = i.started_at) ORDER BY i.id",
       &ImportCounts::readings},
      {2,
       "INSERT INTO main.reviews (chapter, first_verse, last_verse, grade, reviewed_at, state,"
       " due) SELECT chapter, first_verse, last_verse, grade, reviewed_at, state, due FROM"
       " incoming.reviews i WHERE NOT EXISTS (SELECT 1 FROM main.reviews m WHERE " +
           passage + " AND m.grade = i.grade AND m.reviewed_at = i.reviewed_at) ORDER BY i.id",
       &ImportCounts::reviews},
      // A passage's card is the one of its latest review, whichever machine gave it.
      {2,
       "INSERT OR REPLACE INTO main.cards SELECT chapter, first_verse, last_verse, state, due,"
       " last_review, stability, difficulty, scheduled_days, elapsed_days, reps, lapses,"
       " learning_step FROM incoming.cards i WHERE NOT EXISTS (SELECT 1 FROM main.cards m"
       " WHERE " +
           passage + " AND coalesce(m.last_review, m.due) >= coalesce(i.last_review, i.due))",
       &ImportCounts::cards},
  };
}

// The file's kind and schema version, from its SQLite header; none when it
// is no SQLite database.
struct Header {
  int kind = 0;
  int version = 0;
};

std::optional<Header> readHeader(QFile& file) {
  const QByteArray header = file.read(100);
  if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
    return std::nullopt;
  const auto bigEndian = [&header](int at) {
    int value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(header[at + i]);
    return value;
  };
  return Header{bigEndian(68), bigEndian(60)};
}

// The import's whole work on the file, however the file is made.
constexpr std::chrono::seconds kImportBudget{3};
// Far longer than any value of the log, short enough to make in no time.
constexpr int kLongestValue = 1 << 20;

// `path` as SQLite opens a file that nothing may change, nor read beside it:
// no journal rolled back into it, no -wal read, no -shm made.
QString unchangeable(const QString& path) {
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
         "?mode=ro&immutable=1";
}

// Adds the attached file's rows when they all make sense and the file did
// not change while they were read.
std::optional<QString> addFrom(const Connection& log, int version, FileChangeWatch& watch,
                               ImportCounts& counts) {
  const std::optional<QVariant> check = log.value("PRAGMA incoming.integrity_check");
  if (!check || check->toString() != "ok") return "it is damaged";
  if (const QString wrong = wrongRows(log, version); !wrong.isEmpty()) return wrong;
  QSqlDatabase db = log.db();
  if (!db.transaction()) return db.lastError().text();
  for (const Addition& addition : additions()) {
    if (version < addition.fromVersion) continue;
    if (const std::optional<QString> error = log.run(addition.sql, {}, &(counts.*addition.count))) {
      db.rollback();
      return *error;
    }
  }
  if (watch.changed()) {
    db.rollback();
    return "it changed while it was read";
  }
  if (!db.commit()) return db.lastError().text();
  return std::nullopt;
}

// The log's schema version, made or brought up to date; 0 when it cannot be
// used. Never sets the log aside: the running program may hold it open.
int logVersion(const std::string& log, Diagnostics& diagnostics) {
  return SqliteProgressStore(log, diagnostics, progressSchema(), UnusableLog::LeaveBe).version();
}

}  // namespace

std::string exportProgress(const std::string& log, const std::string& file,
                           Diagnostics& diagnostics) {
  const QString target = QString::fromStdString(file);
  if (QFileInfo::exists(target))
    return file + " exists already: progress is exported only to a new file";
  if (logVersion(log, diagnostics) == 0) return "the practice log " + log + " cannot be opened";
  {
    const Connection source(QString::fromStdString(log));
    if (const std::optional<QString> error = source.run("VACUUM INTO ?", {target})) {
      QFile::remove(target);
      return file + " cannot be written (" + error->toStdString() + ")";
    }
  }
  const Connection written(target);
  if (const std::optional<QString> error =
          written.run(QString("PRAGMA application_id = %1").arg(kProgressFileKind))) {
    QFile::remove(target);
    return file + " cannot be written (" + error->toStdString() + ")";
  }
  return {};
}

std::variant<ImportCounts, std::string> importProgress(const std::string& log,
                                                       const std::string& file,
                                                       Diagnostics& diagnostics) {
  const QString source = QString::fromStdString(file);
  const auto refused = [&file](const QString& why) {
    return file + " is not imported: " + why.toStdString() + "; the practice log is as it was";
  };
  FileChangeWatch watch(file);
  QFile bytes(source);
  if (!QFileInfo(source).isFile() || !bytes.open(QIODevice::ReadOnly))
    return refused("it cannot be read");
  if (bytes.size() > kLargestProgressFile)
    return refused(QString("it is larger (%1 bytes) than any progress file").arg(bytes.size()));
  const std::optional<Header> header = readHeader(bytes);
  bytes.close();
  if (!header || header->kind != kProgressFileKind)
    return refused("it is not a progress file exported by hifz");
  const int latest = progressSchema().back().to;
  if (header->version < 1 || header->version > latest)
    return refused(QString("its version (%1) is not one this program reads (1 to %2)")
                       .arg(header->version)
                       .arg(latest));
  // What such a file holds is in doubt: another program is writing it, or
  // was stopped halfway.
  for (const QString& beside : {QString("-journal"), QString("-wal")})
    if (QFileInfo::exists(source + beside))
      return refused(
          QString("%1 lies beside it, as beside a file being written").arg(source + beside));
  if (logVersion(log, diagnostics) == 0)
    return "the practice log " + log + " cannot be opened; nothing is imported";
  const Connection target(QString::fromStdString(log), "QSQLITE_OPEN_URI");
  const SqliteWorkBound bound(target.db(), kImportBudget, kLongestValue);
  if (!bound.holds()) return refused("its reading cannot be bounded in time");
  ImportCounts counts;
  std::optional<QString> wrong =
      target.run("ATTACH DATABASE ? AS incoming", {unchangeable(source)});
  if (!wrong) {
    wrong = addFrom(target, header->version, watch, counts);
    target.run("DETACH DATABASE incoming");
  }
  if (wrong && bound.spent())
    wrong =
        QString("reading it takes longer than a progress file's %1 s").arg(kImportBudget.count());
  if (wrong) return refused(*wrong);
  return counts;
}

}  // namespace hifz
