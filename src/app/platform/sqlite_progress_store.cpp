/*
 * Keeps the practice log of readings, cards and reviews in an SQLite file through Qt's SQL module.
 * The constructor registers a connection under a name of its own, and open() brings the file up.
 * It checks the file, sets aside a damaged or too-new one or leaves it be, switches to WAL, and
 * runs each schema step above the file's user_version in its own transaction. Every read and write
 * does nothing while open_ is false. failed() and troubled() report the first trouble once to
 * diagnostics and once to the learner's callback. restoreLog() swaps the newest set-aside log back
 * in and opens again.
 */
#include "sqlite_progress_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <atomic>
#include <optional>
#include <utility>

#include "platform/progress_ranges.h"
#include "platform/set_aside_logs.h"

namespace hifz {
namespace {

std::atomic<int> connections{0};

// false: the named connection is fetched without opening it.
QSqlDatabase database(const QString& connection) {
  return QSqlDatabase::database(connection, false);
}

// Runs `sql`; the error's text when it fails.
std::optional<QString> run(const QString& connection, const QString& sql) {
  QSqlQuery query(database(connection));
  if (query.exec(sql)) return std::nullopt;
  return query.lastError().text();
}

std::optional<int> pragmaNumber(const QString& connection, const QString& pragma) {
  QSqlQuery query(database(connection));
  if (!query.exec("PRAGMA " + pragma) || !query.next()) return std::nullopt;
  return query.value(0).toInt();
}

// The first value `sql` gives into `value`; what went wrong, if anything.
QSqlError ask(const QString& connection, const QString& sql, QVariant& value) {
  QSqlQuery query(database(connection));
  if (!query.exec(sql)) return query.lastError();
  // A statement that gives no row counts as an error here, so callers never read an empty value.
  if (!query.next()) return QSqlError("no answer", sql, QSqlError::StatementError);
  value = query.value(0);
  return {};
}

// SQLite's primary result codes (sqlite3.h) for a file that is no database
// and for one that is damaged.
constexpr int kNotADatabase = 26;
constexpr int kCorrupt = 11;

// The primary result code of SQLite behind `error` (Qt gives the extended
// one, where SQLite does); 0 when there is none.
int primaryCode(const QSqlError& error) {
  bool number = false;
  const int code = error.nativeErrorCode().toInt(&number);
  // The low byte of an extended code is its primary code, so 267 (11 + 256) gives 11. A code that
  // is not a number gives 0, which matches neither code.
  return number ? code & 0xff : 0;
}

}  // namespace

const std::vector<SchemaStep>& progressSchema() {
  // Each step lifts user_version to its to; open() runs the steps above the file's version in list
  // order, so the numbers must grow along the list.
  static const std::vector<SchemaStep> schema = {
      {1,
       {"CREATE TABLE readings ("
        " id INTEGER PRIMARY KEY,"
        " chapter INTEGER NOT NULL CHECK (chapter BETWEEN 1 AND 114),"
        " first_verse INTEGER NOT NULL CHECK (first_verse >= 1),"
        " last_verse INTEGER NOT NULL CHECK (last_verse >= first_verse),"
        " way TEXT NOT NULL,"
        " plays_heard INTEGER NOT NULL,"
        " turns_given INTEGER NOT NULL,"
        " started_at INTEGER NOT NULL,"  // Unix time, ms
        " length_ms INTEGER NOT NULL)"}},
      // Times here are on the learner's calendar (Unix time plus the time
      // zone's offset, in ms), as the scheduler counts days by them.
      {2,
       {"CREATE TABLE cards ("
        " chapter INTEGER NOT NULL CHECK (chapter BETWEEN 1 AND 114),"
        " first_verse INTEGER NOT NULL CHECK (first_verse >= 1),"
        " last_verse INTEGER NOT NULL CHECK (last_verse >= first_verse),"
        " state TEXT NOT NULL,"
        " due INTEGER NOT NULL,"
        " last_review INTEGER,"
        " stability REAL NOT NULL,"
        " difficulty REAL NOT NULL,"
        " scheduled_days INTEGER NOT NULL,"
        " elapsed_days INTEGER NOT NULL,"
        " reps INTEGER NOT NULL,"
        " lapses INTEGER NOT NULL,"
        " learning_step INTEGER NOT NULL,"
        " PRIMARY KEY (chapter, first_verse, last_verse))",
        "CREATE TABLE reviews ("
        " id INTEGER PRIMARY KEY,"
        " chapter INTEGER NOT NULL,"
        " first_verse INTEGER NOT NULL,"
        " last_verse INTEGER NOT NULL,"
        " grade TEXT NOT NULL,"
        " reviewed_at INTEGER NOT NULL,"
        " state TEXT NOT NULL,"  // the card's, after the grade
        " due INTEGER NOT NULL)"}},
  };
  return schema;
}

SqliteProgressStore::SqliteProgressStore(const std::string& path, Diagnostics& diagnostics,
                                         const std::vector<SchemaStep>& schema,
                                         UnusableLog unusable)
    : path_(QString::fromStdString(path)),
      connection_("hifz-progress-" + QString::number(++connections)),
      diagnostics_(diagnostics),
      schema_(schema) {
  // Registered without a file; open() names the file and opens it.
  QSqlDatabase::addDatabase("QSQLITE", connection_);
  open_ = open(schema, unusable);
}

SqliteProgressStore::~SqliteProgressStore() {
  // The handle from database() is gone by the end of this line, before removeDatabase runs.
  database(connection_).close();
  QSqlDatabase::removeDatabase(connection_);
}

bool SqliteProgressStore::open(const std::vector<SchemaStep>& schema, UnusableLog unusable) {
  // The folder is made first, since the file cannot be opened inside a folder that does not exist.
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
    failed("opened", "its folder cannot be made");
    return false;
  }
  QSqlDatabase db = database(connection_);
  db.setDatabaseName(path_);
  if (!db.open()) {
    failed("opened", db.lastError().text());
    return false;
  }
  // An empty schema makes latest 0, so any file with a version above 0 counts as newer.
  const int latest = schema.empty() ? 0 : schema.back().to;
  QVariant version;
  QVariant tables;
  QVariant check;
  // Each question runs only when the one before succeeded; the first error stays in unread.
  QSqlError unread = ask(connection_, "PRAGMA user_version", version);
  if (!unread.isValid()) unread = ask(connection_, "SELECT count(*) FROM sqlite_master", tables);
  // A too-new file is not checked: its version alone decides.
  if (!unread.isValid() && version.toInt() <= latest)
    unread = ask(connection_, "PRAGMA quick_check", check);
  // Only SQLite's word that the file is no database or is damaged sets it
  // aside: a full disk, a lock or an I/O error leaves it for the next start.
  const int code = primaryCode(unread);
  // Any other error ends opening with the file untouched.
  if (unread.isValid() && code != kNotADatabase && code != kCorrupt) {
    failed("opened", unread.text());
    return false;
  }
  QString why;
  // Example: a file that is not a database fails with code 26 here and is set aside or left be.
  if (code == kNotADatabase) {
    why = "it is not a readable SQLite database";
  } else if (code == kCorrupt) {
    why = "it is damaged";
  } else if (version.toInt() > latest) {
    why = QString("its schema (version %1) is newer than this program's (%2)")
              .arg(version.toInt())
              .arg(latest);
  } else if (check.toString() != "ok") {
    why = "it is damaged";
  }
  // LeaveBe only reports; it goes around failed(), so told_ and the learner's callback stay
  // untouched.
  if (!why.isEmpty() && unusable == UnusableLog::LeaveBe) {
    diagnostics_.report("the practice log " + path_.toStdString() + " is left as it is, as " +
                        why.toStdString());
    return false;
  }
  if (!why.isEmpty()) {
    // setAside closes the connection and moves the file; opening the same path again then makes a
    // new file.
    setAside(why.toStdString());
    db.setDatabaseName(path_);
    if (!db.open()) {
      failed("opened", db.lastError().text());
      return false;
    }
  }
  // WAL: a reading's commit is one append, and a kill loses nothing committed.
  for (const QString& pragma :
       {QString("PRAGMA journal_mode=WAL"), QString("PRAGMA synchronous=NORMAL")})
    if (const std::optional<QString> error = run(connection_, pragma)) {
      failed("opened", *error);
      return false;
    }
  // Read after any set-aside, so a new file starts at 0 and gets every step.
  const int from = pragmaNumber(connection_, "user_version").value_or(0);
  for (const SchemaStep& step : schema) {
    if (step.to <= from) continue;
    db.transaction();
    for (const QString& statement : step.statements)
      if (const std::optional<QString> error = run(connection_, statement)) {
        db.rollback();
        failed("brought up to date", *error);
        return false;
      }
    // The version is set inside the same transaction, so a step and its number commit together or
    // not at all.
    run(connection_, QString("PRAGMA user_version=%1").arg(step.to));
    if (!db.commit()) {
      failed("brought up to date", db.lastError().text());
      return false;
    }
  }
  return true;
}

void SqliteProgressStore::setAside(const std::string& why) {
  database(connection_).close();
  const QString aside = asideName(path_);
  moveLog(path_, aside);
  diagnostics_.report("the practice log " + path_.toStdString() + " is set aside as " +
                      aside.toStdString() + ", as " + why + "; a new one starts");
  troubled(LogTrouble::SetAside);
}

int SqliteProgressStore::latest() const { return schema_.empty() ? 0 : schema_.back().to; }

bool SqliteProgressStore::hasRestorableLog() const {
  const std::optional<QString> aside = lastSetAside(path_);
  // Only the newest set-aside log is looked at, whatever older ones there are.
  return aside && readsWhole(*aside, latest());
}

bool SqliteProgressStore::holdsProgress() const {
  // A log that could not be opened counts as holding progress when its file is not empty, so
  // restoreLog() moves it aside instead of removing it.
  if (!open_) return QFileInfo(path_).size() > 0;
  QVariant count;
  // When it cannot be counted, it may hold something.
  return ask(connection_, "SELECT (SELECT count(*) FROM readings) + (SELECT count(*) FROM reviews)",
             count)
             .isValid() ||
         count.toLongLong() > 0;
}

// Checks the set-aside log again, then clears the live path: moved aside when it holds progress,
// removed when not. A moved live log comes back if the aside cannot move in. The path is opened
// again in every case after the check.
bool SqliteProgressStore::restoreLog() {
  const std::optional<QString> aside = lastSetAside(path_);
  if (!aside || !readsWhole(*aside, latest())) return false;
  const bool keep = holdsProgress();
  database(connection_).close();
  open_ = false;
  const QString current = asideName(path_);
  const bool cleared =
      !QFileInfo::exists(path_) || (keep ? moveLog(path_, current) : removeLog(path_));
  const bool restored = cleared && moveLog(*aside, path_);
  if (cleared && !restored && keep) moveLog(current, path_);
  if (restored)
    diagnostics_.report(
        "the practice log set aside as " + aside->toStdString() + " is the live one again" +
        (keep ? "; the one before is set aside as " + current.toStdString() : std::string()));
  // When nothing moved, this reopens the log that was live before.
  open_ = open(schema_, UnusableLog::SetAside);
  return restored;
}

void SqliteProgressStore::failed(const std::string& what, const QString& why) {
  // Only the first failure is reported; later ones are silent.
  if (told_) return;
  told_ = true;
  diagnostics_.report("the practice log " + path_.toStdString() + " cannot be " + what + " (" +
                      why.toStdString() + "); readings are not kept");
  troubled(LogTrouble::NotKept);
}

void SqliteProgressStore::troubled(LogTrouble trouble) {
  // The first trouble is kept, and the learner is told of only one, the first.
  if (!trouble_) trouble_ = trouble;
  if (tell_ && !learnerTold_) {
    learnerTold_ = true;
    tell_(trouble);
  }
}

// A trouble from the constructor, before any callback existed, is told as soon as one is given.
void SqliteProgressStore::whenTroubled(std::function<void(LogTrouble)> tell) {
  tell_ = std::move(tell);
  if (trouble_ && !learnerTold_) {
    learnerTold_ = true;
    tell_(*trouble_);
  }
}

void SqliteProgressStore::log(const Reading& reading) {
  if (!open_) return;
  QSqlDatabase db = database(connection_);
  QSqlQuery insert(db);
  insert.prepare(
      "INSERT INTO readings (chapter, first_verse, last_verse, way, plays_heard, turns_given,"
      " started_at, length_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  insert.addBindValue(reading.passage.chapter);
  insert.addBindValue(reading.passage.firstVerse);
  insert.addBindValue(reading.passage.lastVerse);
  // kWays is indexed by the enum's value; readingsOf turns the text back by the same table.
  insert.addBindValue(QString(kWays[static_cast<std::size_t>(reading.way)]));
  insert.addBindValue(reading.playsHeard);
  insert.addBindValue(reading.turnsGiven);
  insert.addBindValue(static_cast<qlonglong>(reading.startedAt));
  insert.addBindValue(static_cast<qlonglong>(reading.lengthMs));
  // One statement is one transaction: the reading is kept whole or not at all.
  if (!insert.exec()) failed("written", insert.lastError().text());
}

// INT64_MIN lets every kept reading through the time filter.
std::vector<Reading> SqliteProgressStore::readings() const { return readingsSince(INT64_MIN); }

namespace {

// The readings that make sense, whatever was put in the log.
QString readingColumns() {
  // Rows matching either condition are skipped, not returned or reported.
  return "SELECT chapter, first_verse, last_verse, way, plays_heard, turns_given, started_at,"
         " length_ms FROM readings WHERE NOT (" +
         readingMakesNoSense() + " OR " + pastChapterEnd() + ")";
}

std::vector<Reading> readingsOf(QSqlQuery& query) {
  std::vector<Reading> kept;
  if (!query.exec()) return kept;
  while (query.next()) {
    Reading reading;
    reading.passage = {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
    const QString way = query.value(3).toString();
    for (std::size_t i = 0; i < kWays.size(); ++i)
      if (way == kWays[i]) reading.way = static_cast<ReadingWay>(i);
    reading.playsHeard = query.value(4).toInt();
    reading.turnsGiven = query.value(5).toInt();
    reading.startedAt = query.value(6).toLongLong();
    reading.lengthMs = query.value(7).toLongLong();
    kept.push_back(reading);
  }
  return kept;
}

}  // namespace

std::vector<Reading> SqliteProgressStore::readingsSince(std::int64_t since) const {
  if (!open_) return {};
  QSqlQuery query(database(connection_));
  // By time, with id breaking ties in insertion order.
  query.prepare(readingColumns() + " AND started_at >= ? ORDER BY started_at, id");
  query.addBindValue(static_cast<qlonglong>(since));
  return readingsOf(query);
}

std::optional<Reading> SqliteProgressStore::lastReading(const Passage& passage) const {
  if (!open_) return std::nullopt;
  QSqlQuery query(database(connection_));
  // By time: an import adds another machine's older readings after this one's.
  query.prepare(readingColumns() +
                " AND chapter = ? AND first_verse = ? AND last_verse = ?"
                " AND way IN ('one verse', 'range once', 'step by step')"
                " ORDER BY started_at DESC, id DESC LIMIT 1");
  query.addBindValue(passage.chapter);
  query.addBindValue(passage.firstVerse);
  query.addBindValue(passage.lastVerse);
  std::vector<Reading> last = readingsOf(query);
  if (last.empty()) return std::nullopt;
  return last.front();
}

int SqliteProgressStore::version() const {
  return open_ ? pragmaNumber(connection_, "user_version").value_or(0) : 0;
}

}  // namespace hifz

namespace hifz {
namespace {

QString stateName(CardState state) { return kStates[static_cast<std::size_t>(state)]; }

void bindPassage(QSqlQuery& query, const Passage& passage) {
  query.addBindValue(passage.chapter);
  query.addBindValue(passage.firstVerse);
  query.addBindValue(passage.lastVerse);
}

constexpr const char* kCardColumns =
    "SELECT state, due, last_review, stability, difficulty, scheduled_days, elapsed_days, reps,"
    " lapses, learning_step";

// The card whose columns (kCardColumns) begin the query's row.
Card cardOf(const QSqlQuery& query) {
  Card card;
  const QString state = query.value(0).toString();
  for (std::size_t i = 0; i < kStates.size(); ++i)
    if (state == kStates[i]) card.state = static_cast<CardState>(i);
  card.due = query.value(1).toLongLong();
  // A NULL last_review leaves lastReview empty.
  if (!query.value(2).isNull()) card.lastReview = query.value(2).toLongLong();
  card.memory = {query.value(3).toDouble(), query.value(4).toDouble()};
  card.scheduledDays = query.value(5).toInt();
  card.elapsedDays = query.value(6).toInt();
  card.reps = query.value(7).toInt();
  card.lapses = query.value(8).toInt();
  card.learningStep = query.value(9).toInt();
  return card;
}

}  // namespace

std::optional<Card> SqliteProgressStore::card(const Passage& passage) const {
  if (!open_) return std::nullopt;
  QSqlQuery query(database(connection_));
  query.prepare(QString(kCardColumns) + " FROM cards WHERE NOT (" + cardMakesNoSense() + " OR " +
                pastChapterEnd() + ") AND chapter = ? AND first_verse = ? AND last_verse = ?");
  bindPassage(query, passage);
  if (!query.exec() || !query.next()) return std::nullopt;
  return cardOf(query);
}

std::vector<KeptCard> SqliteProgressStore::keptCards() const {
  std::vector<KeptCard> kept;
  if (!open_) return kept;
  QSqlQuery query(database(connection_));
  // Matches the reviews of the card's own passage, skipping senseless ones. After kCardColumns
  // come column 10, the earliest good or easy review, column 11, the last grade, and columns 12 to
  // 14, the passage.
  const QString samePassage =
      " FROM reviews r WHERE r.chapter = c.chapter AND r.first_verse = c.first_verse"
      " AND r.last_verse = c.last_verse AND NOT " +
      reviewMakesNoSense();
  // The last grade by time: an import adds another machine's older grades
  // after this one's.
  if (!query.exec(QString(kCardColumns) + ", (SELECT min(reviewed_at)" + samePassage +
                  " AND r.grade IN ('good', 'easy')), (SELECT grade" + samePassage +
                  " ORDER BY reviewed_at DESC, id DESC LIMIT 1), chapter, first_verse, last_verse"
                  " FROM cards c WHERE NOT (" +
                  cardMakesNoSense() + " OR " + pastChapterEnd() +
                  ") ORDER BY chapter, first_verse, last_verse"))
    return kept;
  while (query.next()) {
    KeptCard one;
    one.card = cardOf(query);
    // firstLearned is the first time the passage was graded good or easy; none when never.
    if (!query.value(10).isNull()) one.firstLearned = query.value(10).toLongLong();
    const QString grade = query.value(11).toString();
    for (std::size_t i = 0; i < kGrades.size(); ++i)
      if (grade == kGrades[i]) one.lastGrade = static_cast<Grade>(i + 1);
    one.passage = {query.value(12).toInt(), query.value(13).toInt(), query.value(14).toInt()};
    kept.push_back(one);
  }
  return kept;
}

// The card is replaced and one review added in one transaction; if either insert fails, both are
// rolled back.
void SqliteProgressStore::saveCard(const Passage& passage, const Card& card, Grade grade) {
  if (!open_) return;
  QSqlDatabase db = database(connection_);
  db.transaction();
  QSqlQuery keep(db);
  keep.prepare(
      "INSERT OR REPLACE INTO cards (chapter, first_verse, last_verse, state, due, last_review,"
      " stability, difficulty, scheduled_days, elapsed_days, reps, lapses, learning_step)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  bindPassage(keep, passage);
  keep.addBindValue(stateName(card.state));
  keep.addBindValue(static_cast<qlonglong>(card.due));
  // A null of type qlonglong stores NULL for a card never reviewed.
  keep.addBindValue(card.lastReview ? QVariant(static_cast<qlonglong>(*card.lastReview))
                                    : QVariant(QMetaType::fromType<qlonglong>()));
  keep.addBindValue(card.memory.stability);
  keep.addBindValue(card.memory.difficulty);
  keep.addBindValue(card.scheduledDays);
  keep.addBindValue(card.elapsedDays);
  keep.addBindValue(card.reps);
  keep.addBindValue(card.lapses);
  keep.addBindValue(card.learningStep);
  QSqlQuery review(db);
  review.prepare(
      "INSERT INTO reviews (chapter, first_verse, last_verse, grade, reviewed_at, state, due)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)");
  bindPassage(review, passage);
  // grade - 1 indexes kGrades, as Grade starts at 1.
  review.addBindValue(QString(kGrades[static_cast<std::size_t>(grade) - 1]));
  // The review's time is the card's last review, or its due when it has none.
  review.addBindValue(static_cast<qlonglong>(card.lastReview.value_or(card.due)));
  review.addBindValue(stateName(card.state));
  review.addBindValue(static_cast<qlonglong>(card.due));
  if (!keep.exec()) {
    db.rollback();
    failed("written", keep.lastError().text());
  } else if (!review.exec()) {
    db.rollback();
    failed("written", review.lastError().text());
  } else if (!db.commit()) {
    // A failed commit is reported as a failed write.
    failed("written", db.lastError().text());
  }
}

}  // namespace hifz
