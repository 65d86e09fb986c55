/*
 * Tests SqliteProgressStore against real files in a temporary folder. It covers readings and cards
 * that survive reopening in a WAL log; bad files moved aside under a dated name while a fresh log
 * starts; schema steps applied or rolled back whole; rows with values out of range that are
 * skipped; write failures from a read-only folder, a size limit or another connection's lock, each
 * reported once; restoring a set-aside log; and logged readings that survive kill -9. Diagnostics
 * go into a Lines collector, and whenTroubled reports earlier trouble to a handler added later.
 * main also serves as the child process for the kill test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_progress_store.h"
#include "practice_log_files.h"

namespace hifz {
namespace {

using testing::Lines;
using testing::rawSql;
using testing::rawValue;

// Each reading differs with n. Its passage is {114, 1 + n % 6, 6}, so reading(7) starts at verse
// 2, and reading(3) at verse 4.
Reading reading(int n) {
  return {{114, 1 + n % 6, 6}, ReadingWay::RangeOnce, n, n % 3, 1'709'280'000'000 + n, 1000 + n};
}

class ProgressStoreFile : public ::testing::Test {
 protected:
  // The store is opened on a path in a "hifz" subfolder that does not exist yet. The first test
  // works without creating it, so the store creates it.
  QString path() const { return folder.filePath("hifz/progress.sqlite"); }
  std::string file() const { return path().toStdString(); }
  QTemporaryDir folder;
  // Collects the store's diagnostic lines. Many tests count them to check that a trouble is
  // reported exactly once.
  Lines diagnostics;
};

// The program's own schema version, the last step's.
int latest() { return progressSchema().back().to; }

TEST_F(ProgressStoreFile, KeepsEachReadingInAWalLogOfTheLatestVersion) {
  {
    // The scope closes this store, so the next one reads only what reached the file.
    SqliteProgressStore store(file(), diagnostics);
    for (int n = 0; n < 3; ++n) store.log(reading(n));
    EXPECT_EQ(latest(), store.version());
  }
  SqliteProgressStore again(file(), diagnostics);
  EXPECT_EQ((std::vector<Reading>{reading(0), reading(1), reading(2)}), again.readings());
  // Read straight from the file through rawValue, not through the store.
  EXPECT_EQ("wal", rawValue(path(), "PRAGMA journal_mode"));
  EXPECT_TRUE(diagnostics.lines.empty());
}

// name becomes the test's name, make writes the bad file at the path, and why must appear in the
// single diagnostic.
struct BadFile {
  const char* name;
  std::function<void(const QString&)> make;
  const char* why;
};

class ProgressStoreSetAside : public ProgressStoreFile,
                              public ::testing::WithParamInterface<BadFile> {};

// The file is moved beside itself with the date, whole, and a new log starts.
TEST_P(ProgressStoreSetAside, MovesTheFileAsideAndStartsANewLog) {
  // make writes into the folder before any store has created it.
  QDir().mkpath(folder.filePath("hifz"));
  GetParam().make(path());
  // The bytes are taken before the store opens, to prove the set-aside copy is the same whole
  // file.
  QFile original(path());
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();
  SqliteProgressStore store(file(), diagnostics);
  // The aside name is the live path, a dot, and today's ISO date.
  const QString aside = path() + "." + QDate::currentDate().toString(Qt::ISODate);
  QFile kept(aside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(bytes, kept.readAll());
  ASSERT_EQ(1u, diagnostics.lines.size());
  EXPECT_NE(std::string::npos, diagnostics.lines[0].find(GetParam().why)) << diagnostics.lines[0];
  EXPECT_NE(std::string::npos, diagnostics.lines[0].find(aside.toStdString()));
  // The new log takes readings and has the latest schema version.
  store.log(reading(7));
  EXPECT_EQ(std::vector<Reading>{reading(7)}, store.readings());
  EXPECT_EQ(latest(), store.version());
  // The learner is told once, when the window can tell.
  std::vector<LogTrouble> told;
  // The set-aside happened when the store was opened; registering a handler afterwards still
  // reports it, and only once.
  store.whenTroubled([&told](LogTrouble trouble) { told.push_back(trouble); });
  EXPECT_EQ(std::vector<LogTrouble>{LogTrouble::SetAside}, told);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProgressStoreSetAside,
    ::testing::Values(
        BadFile{"NotSqlite",
                [](const QString& path) {
                  // 17 bytes of plain text repeated 300 times gives a 5100-byte file that is not
                  // empty and not SQLite.
                  QFile f(path);
                  f.open(QIODevice::WriteOnly);
                  f.write(QByteArray("repeat=3\npause=2\n").repeated(300));
                },
                "not a readable SQLite database"},
        BadFile{"Damaged",
                [](const QString& path) {
                  {
                    // 400 readings spread the table over more pages than the bytes overwritten
                    // below start at.
                    SqliteProgressStore store(path.toStdString(), noDiagnostics());
                    for (int n = 0; n < 400; ++n) store.log(reading(n));
                  }
                  // The checkpoint empties the WAL into the main file, and DELETE mode keeps it
                  // there, so the overwrite hits live table data rather than a copy in the WAL.
                  rawSql(path, {"PRAGMA wal_checkpoint(TRUNCATE)", "PRAGMA journal_mode=DELETE"});
                  // Garbage over the table's pages, past the header and schema page.
                  QFile f(path);
                  f.open(QIODevice::ReadWrite);
                  f.seek(4096 + 100);
                  // 3 × 4096 = 12288 bytes of filler, starting 100 bytes into the second page.
                  f.write(QByteArray(3 * 4096, '\x5a'));
                },
                "damaged"},
        BadFile{"Newer",
                [](const QString& path) {
                  // A version above the program's, matching the "(2)" that the message must name
                  // and that the version-one test checks.
                  rawSql(path, {"CREATE TABLE readings (x)", "PRAGMA user_version=7"});
                },
                "newer than this program's (2)"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST_F(ProgressStoreFile, BringsAnOlderLogUpToDateKeepingItsReadings) {
  { SqliteProgressStore(file(), diagnostics).log(reading(1)); }
  // Adds one step to latest + 1, made of two statements: it adds a column, then fills it.
  std::vector<SchemaStep> schema = progressSchema();
  schema.push_back({latest() + 1,
                    {"ALTER TABLE readings ADD COLUMN note TEXT", "UPDATE readings SET note='x'"}});
  SqliteProgressStore store(file(), diagnostics, schema);
  EXPECT_EQ(latest() + 1, store.version());
  EXPECT_EQ(std::vector<Reading>{reading(1)}, store.readings());
  // 'x' in the new column shows the step's second statement ran after the first.
  EXPECT_EQ("x", rawValue(path(), "SELECT note FROM readings"));
  EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(ProgressStoreFile, AStepThatFailsLeavesTheLogAsItWasAndIsToldOnce) {
  { SqliteProgressStore(file(), diagnostics).log(reading(1)); }
  std::vector<SchemaStep> schema = progressSchema();
  // The step's second statement is not SQL, so the whole step must fail together with its first
  // statement.
  schema.push_back({latest() + 1, {"ALTER TABLE readings ADD COLUMN note TEXT", "NOT SQL AT ALL"}});
  {
    SqliteProgressStore store(file(), diagnostics, schema);
    store.log(reading(2));
    // While the step has failed, this store keeps no reading and shows none, not even reading(1).
    EXPECT_TRUE(store.readings().empty());
  }
  EXPECT_EQ(1u, diagnostics.lines.size());
  // The version stays at latest and the note column is gone, so the ALTER of the failed step was
  // undone as well.
  EXPECT_EQ(QString::number(latest()), rawValue(path(), "PRAGMA user_version"));
  EXPECT_EQ("", rawValue(path(), "SELECT count(note) FROM readings"));
  // The file still reads whole with the program's own schema.
  EXPECT_EQ(std::vector<Reading>{reading(1)}, SqliteProgressStore(file(), diagnostics).readings());
}

// A card as a few reviews leave it, every field set.
Card reviewedCard() {
  // Every field is set, so a round trip checks each of the card's columns.
  Card card;
  card.state = CardState::Relearning;
  card.due = 1'709'900'000'000;
  card.lastReview = 1'709'899'400'000;
  card.memory = {2.30648127, 6.81289431};
  card.scheduledDays = 0;
  card.elapsedDays = 12;
  card.reps = 5;
  card.lapses = 1;
  card.learningStep = 0;
  return card;
}

// The passage most card tests key their card by.
constexpr Passage kRange{114, 2, 4};

TEST_F(ProgressStoreFile, BringsALogOfVersionOneToCardsKeepingItsReadings) {
  { SqliteProgressStore(file(), diagnostics, {progressSchema().front()}).log(reading(1)); }
  ASSERT_EQ("1", rawValue(path(), "PRAGMA user_version"));
  {
    // A default store brings that file up to version 2. The old reading stays, and there is no
    // card until one is saved.
    SqliteProgressStore store(file(), diagnostics);
    EXPECT_EQ(2, store.version());
    EXPECT_EQ(std::vector<Reading>{reading(1)}, store.readings());
    EXPECT_EQ(std::nullopt, store.card(kRange));
    store.saveCard(kRange, reviewedCard(), Grade::Again);
  }
  EXPECT_EQ(reviewedCard(), SqliteProgressStore(file(), diagnostics).card(kRange));
  EXPECT_TRUE(diagnostics.lines.empty());
}

TEST_F(ProgressStoreFile, KeepsEachPassagesLatestCardAndEveryReview) {
  // A card in Learning with no last review, saved under two passages.
  Card first = reviewedCard();
  first.state = CardState::Learning;
  first.lastReview.reset();
  {
    SqliteProgressStore store(file(), diagnostics);
    store.saveCard(kRange, first, Grade::Hard);
    store.saveCard({114, 5, 5}, first, Grade::Easy);
    store.saveCard(kRange, reviewedCard(), Grade::Good);
  }
  SqliteProgressStore store(file(), diagnostics);
  EXPECT_EQ(reviewedCard(), store.card(kRange));
  EXPECT_EQ(first, store.card({114, 5, 5}));
  EXPECT_EQ(std::nullopt, store.card({114, 5, 6}));
  // All three reviews are kept in the order they were saved, while the cards table holds only the
  // latest card per passage.
  EXPECT_EQ(
      "hard,easy,good",
      rawValue(path(), "SELECT group_concat(grade) FROM (SELECT grade FROM reviews ORDER BY id)"));
  // Review 3 stores the card as it stood after that grade: its lastReview, its state and its due,
  // both from reviewedCard().
  EXPECT_EQ("1709899400000|relearning|1709900000000",
            rawValue(path(),
                     "SELECT reviewed_at || '|' || state || '|' || due FROM reviews"
                     " WHERE id = 3"));
  EXPECT_EQ("2", rawValue(path(), "SELECT count(*) FROM cards"));
}

TEST_F(ProgressStoreFile, GivesEveryCardWithItsFirstAndLastGradeAndTheReadingsAskedFor) {
  Card first = reviewedCard();
  // An earlier last review, so the kRange card's two saves carry two different times.
  first.lastReview = 1'709'280'000'000;
  SqliteProgressStore store(file(), diagnostics);
  store.saveCard(kRange, first, Grade::Hard);
  store.saveCard(kRange, reviewedCard(), Grade::Good);
  store.saveCard({78, 1, 5}, first, Grade::Again);
  // 78:1-5 was never learned; kRange first at its good grade.
  EXPECT_EQ(
      (std::vector<KeptCard>{{{78, 1, 5}, first, std::nullopt, Grade::Again},
                             {kRange, reviewedCard(), reviewedCard().lastReview, Grade::Good}}),
      store.keptCards());
  // drilled and endless share reading(3)'s passage and start time and differ only in way.
  Reading drilled = reading(3);
  drilled.way = ReadingWay::StepByStep;
  Reading endless = reading(3);
  endless.way = ReadingWay::WithoutEnd;
  for (const Reading& r : {reading(1), reading(3), drilled, endless}) store.log(r);
  // readingsSince takes readings starting at exactly that time, so reading(1) is left out and
  // reading(3) is kept.
  EXPECT_EQ((std::vector<Reading>{reading(3), drilled, endless}),
            store.readingsSince(reading(3).startedAt));
  // endless was logged after drilled at the same start, yet drilled is expected, so a WithoutEnd
  // reading is not given as the last one.
  EXPECT_EQ(drilled, store.lastReading(reading(3).passage));
  // No reading has kRange: reading(3)'s passage is {114, 4, 6}.
  EXPECT_EQ(std::nullopt, store.lastReading(kRange));
}

// name becomes the test's name.
struct OutOfRange {
  const char* name;
  // Puts the row past its range into the log's kRange card or its reading.
  const char* sql;
};

// Values past 2^31, or past what the program keeps, that a log written by
// another program may hold: the row is not read, rather than read cut short.
const OutOfRange kOutOfRange[] = {
    {"LearningStepPast2To32", "UPDATE cards SET learning_step = 4294967295"},
    {"RepsPast2To31", "UPDATE cards SET reps = 2147483648"},
    {"DueBefore1970", "UPDATE cards SET due = -1"},
    {"LastVersePast2To32InChapter1",
     "UPDATE cards SET chapter = 1, first_verse = 1, last_verse = 4294967303"},
    {"ReadingLastVersePast2To32", "UPDATE readings SET last_verse = 4294967302"},
    {"PlaysPast2To31", "UPDATE readings SET plays_heard = 2147483648"},
    {"LengthNegative", "UPDATE readings SET length_ms = -5"},
};

// Each case corrupts one row, either the card or the reading, and expects only that row to go.
class ProgressStoreOutOfRange : public ProgressStoreFile,
                                public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(ProgressStoreOutOfRange, IsNotReadAsANumberCutShort) {
  { SqliteProgressStore(file(), diagnostics).saveCard(kRange, reviewedCard(), Grade::Good); }
  // The reading is put on kRange so that the card and the reading share one passage.
  Reading read = reading(1);
  read.passage = kRange;
  { SqliteProgressStore(file(), diagnostics).log(read); }
  rawSql(path(), {GetParam().sql});
  SqliteProgressStore store(file(), diagnostics);
  // SQL naming "cards" damaged the card row; any other SQL damaged the reading row.
  const bool card = QString(GetParam().sql).contains("cards");
  // If the card row is bad, card() and keptCards() lose it while the reading still reads;
  // otherwise it is the other way round.
  EXPECT_EQ(card ? std::nullopt : std::optional(reviewedCard()), store.card(kRange));
  EXPECT_EQ(card ? 0u : 1u, store.keptCards().size());
  EXPECT_EQ(card ? std::vector<Reading>{read} : std::vector<Reading>{}, store.readings());
  EXPECT_EQ(card ? std::optional(read) : std::nullopt, store.lastReading(kRange));
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgressStoreOutOfRange, ::testing::ValuesIn(kOutOfRange),
                         [](const ::testing::TestParamInfo<OutOfRange>& param) {
                           return std::string(param.param.name);
                         });

// A trigger refuses every review insert. The card and its review must fail together, so no card is
// kept either.
TEST_F(ProgressStoreFile, AGradeThatCannotBeWrittenKeepsNeitherCardNorReview) {
  SqliteProgressStore store(file(), diagnostics);
  rawSql(path(),
         {"CREATE TRIGGER refuse BEFORE INSERT ON reviews BEGIN SELECT RAISE(ABORT, 'no'); END"});
  store.saveCard(kRange, reviewedCard(), Grade::Good);
  EXPECT_EQ(std::nullopt, store.card(kRange));
  EXPECT_EQ(1u, diagnostics.lines.size());
}

TEST_F(ProgressStoreFile, AReadOnlyFolderIsToldOnceAndReadingsGoOn) {
  const QString locked = folder.filePath("locked");
  QDir().mkpath(locked);
  // Owner read and execute only, so the store cannot create its "hifz" subfolder inside.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  // If a probe write still succeeds, as it does for root, the folder check means nothing and the
  // test is skipped.
  if (QFile probe(locked + "/probe"); probe.open(QIODevice::WriteOnly))
    GTEST_SKIP() << "this user writes into a read-only folder (root)";
  SqliteProgressStore store((locked + "/hifz/progress.sqlite").toStdString(), diagnostics);
  store.log(reading(1));
  store.log(reading(2));
  // Two failed logs give one diagnostic. Readings still return, and they are empty.
  EXPECT_EQ(1u, diagnostics.lines.size());
  EXPECT_TRUE(store.readings().empty());
}

// A disk full, as a file that may grow no further (RLIMIT_FSIZE): the reading
// is lost, told once, and the program goes on.
TEST_F(ProgressStoreFile, AFullDiskIsToldOnceAndReadingsGoOn) {
  SqliteProgressStore store(file(), diagnostics);
  std::vector<LogTrouble> told;
  store.whenTroubled([&told](LogTrouble trouble) { told.push_back(trouble); });
  // Nothing is reported before a write has failed.
  EXPECT_TRUE(told.empty());
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
  // process.
  signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit full = before;
  // Writes beyond 512 bytes of a file now fail.
  full.rlim_cur = 512;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &full));
  store.log(reading(1));
  store.log(reading(2));
  // The limit is lifted before checking, so later writes, including the diagnostics, work again.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(1u, diagnostics.lines.size());
  EXPECT_EQ(std::vector<LogTrouble>{LogTrouble::NotKept}, told);
  EXPECT_TRUE(store.readings().empty());
  // Once writes succeed again, logging resumes; only reading(3) is kept.
  store.log(reading(3));
  EXPECT_EQ(std::vector<Reading>{reading(3)}, store.readings());
}

// A trouble that passes, begun on the log at a path; what ends it.
struct PassingTrouble {
  const char* name;
  // Takes the log's path, begins the trouble, and returns the function that ends it.
  std::function<std::function<void()>(const QString&)> begin;
};

class ProgressStoreTrouble : public ProgressStoreFile,
                             public ::testing::WithParamInterface<PassingTrouble> {};

// Neither no database nor damaged: the log stays where it is, told once, and
// the next start reads it whole.
TEST_P(ProgressStoreTrouble, LeavesTheLogWhereItIsForTheNextStart) {
  {
    // Two readings are written cleanly, before any trouble.
    SqliteProgressStore earlier(file(), diagnostics);
    earlier.log(reading(1));
    earlier.log(reading(2));
  }
  std::vector<LogTrouble> told;
  {
    // The trouble is already on when the store opens, so opening and logging both meet it.
    const std::function<void()> end = GetParam().begin(path());
    SqliteProgressStore store(file(), diagnostics);
    store.log(reading(3));
    end();
    // Registered after the trouble has ended, the handler still hears NotKept, once.
    store.whenTroubled([&told](LogTrouble trouble) { told.push_back(trouble); });
  }
  EXPECT_EQ(std::vector<LogTrouble>{LogTrouble::NotKept}, told);
  ASSERT_EQ(1u, diagnostics.lines.size());
  EXPECT_EQ(std::string::npos, diagnostics.lines[0].find("set aside")) << diagnostics.lines[0];
  // No dated copy "progress.sqlite.2…" exists: a passing trouble does not move the log aside.
  EXPECT_TRUE(QDir(folder.filePath("hifz")).entryList({"progress.sqlite.2*"}).isEmpty());
  SqliteProgressStore next(file(), diagnostics);
  // The next start reads the readings written before the trouble; reading(3), logged during it, is
  // not there.
  EXPECT_EQ((std::vector<Reading>{reading(1), reading(2)}), next.readings());
  // A clean start adds no diagnostic.
  EXPECT_EQ(1u, diagnostics.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Troubles, ProgressStoreTrouble,
                         ::testing::Values(
                             // A disk full, as a file that may grow no further (RLIMIT_FSIZE).
                             PassingTrouble{"FullDisk",
                                            [](const QString&) -> std::function<void()> {
                                              // The same size limit as the full-disk test, except
                                              // that here the returned function lifts it.
                                              signal(SIGXFSZ, SIG_IGN);
                                              rlimit before{};
                                              getrlimit(RLIMIT_FSIZE, &before);
                                              rlimit full = before;
                                              full.rlim_cur = 512;
                                              setrlimit(RLIMIT_FSIZE, &full);
                                              return [before] { setrlimit(RLIMIT_FSIZE, &before); };
                                            }},
                             // Another program holds the log for itself.
                             PassingTrouble{"Locked",
                                            [](const QString& path) -> std::function<void()> {
                                              // A named second connection, so it can be found and
                                              // removed by name when the trouble ends.
                                              QSqlDatabase holder =
                                                  QSqlDatabase::addDatabase("QSQLITE", "holder");
                                              holder.setDatabaseName(path);
                                              holder.open();
                                              // In exclusive locking mode, a write inside an
                                              // exclusive transaction keeps the file locked until
                                              // this connection closes.
                                              for (const char* sql :
                                                   {"PRAGMA locking_mode=EXCLUSIVE",
                                                    "BEGIN EXCLUSIVE", "CREATE TABLE held (x)"})
                                                QSqlQuery(holder).exec(sql);
                                              return [] {
                                                // false keeps database() from reopening the
                                                // connection it is only meant to close.
                                                QSqlDatabase::database("holder", false).close();
                                                QSqlDatabase::removeDatabase("holder");
                                              };
                                            }}),
                         [](const ::testing::TestParamInfo<PassingTrouble>& param) {
                           return std::string(param.param.name);
                         });

// Logs set aside beside the live one as an earlier start left them: the one
// of the day's second set-aside holds readings 1 and 2, the day's first 5.
class ProgressStoreRestore : public ProgressStoreFile, public ::testing::WithParamInterface<bool> {
 protected:
  QString aside(const char* suffix) const { return path() + suffix; }
  // Writes the readings into a fresh live log, closes it, then renames it to the live path plus
  // suffix.
  void setAside(const char* suffix, const std::vector<Reading>& readings) {
    {
      SqliteProgressStore earlier(file(), noDiagnostics());
      for (const Reading& r : readings) earlier.log(r);
    }
    ASSERT_TRUE(QFile::rename(path(), aside(suffix)));
  }
  QStringList asides() const {
    // Sorted by name, so comparisons do not depend on directory order.
    return QDir(folder.filePath("hifz")).entryList({"progress.sqlite.*"}, QDir::Files, QDir::Name);
  }
};

// The live log, when it holds readings, is set aside in its turn; an empty
// one goes.
TEST_P(ProgressStoreRestore, BringsBackTheLogSetAsideLastAndLosesNothing) {
  // True means the live log holds reading(3) before restoring; false means it is empty.
  const bool liveHasReadings = GetParam();
  setAside(".2026-12-01", {reading(5)});
  // The "-2" suffix sorts after the day's first aside and marks the one set aside last.
  setAside(".2026-12-01-2", {reading(1), reading(2)});
  SqliteProgressStore store(file(), diagnostics);
  if (liveHasReadings) store.log(reading(3));
  ASSERT_TRUE(store.hasRestorableLog());
  // The restored log is the one holding readings 1 and 2, not the one holding 5.
  ASSERT_TRUE(store.restoreLog());
  EXPECT_EQ((std::vector<Reading>{reading(1), reading(2)}), store.readings());
  // After the restore, new readings go into the restored log and last past a reopen.
  store.log(reading(4));
  EXPECT_EQ((std::vector<Reading>{reading(1), reading(2), reading(4)}),
            SqliteProgressStore(file(), diagnostics).readings());
  const QString today = "progress.sqlite." + QDate::currentDate().toString(Qt::ISODate);
  // The earlier aside stays. The restored one is no longer an aside, and a live log with readings
  // is set aside under today's date, while an empty one leaves no file.
  QStringList expected{"progress.sqlite.2026-12-01"};
  if (liveHasReadings) expected << today;
  EXPECT_EQ(expected, asides());
  if (liveHasReadings) {
    // The live log that was set aside still holds reading(3).
    EXPECT_EQ(std::vector<Reading>{reading(3)},
              SqliteProgressStore(folder.filePath("hifz/" + today).toStdString(), diagnostics)
                  .readings());
  }
}

INSTANTIATE_TEST_SUITE_P(LiveLogs, ProgressStoreRestore, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "WithReadings" : "Empty");
                         });

struct UnrestorableLog {
  const char* name;
  // Spoils the set-aside log at the given path, so the store must not offer it.
  std::function<void(const QString& aside)> make;
};

class ProgressStoreNoRestore : public ProgressStoreFile,
                               public ::testing::WithParamInterface<UnrestorableLog> {};

TEST_P(ProgressStoreNoRestore, OffersNoLogThatDoesNotReadWhole) {
  // One log set aside under a dated name, before make spoils it.
  const QString aside = path() + ".2026-12-01";
  { SqliteProgressStore(file(), diagnostics).log(reading(1)); }
  QFile::rename(path(), aside);
  GetParam().make(aside);
  const auto asides = [this] {
    return QDir(folder.filePath("hifz")).entryList({"progress.sqlite.*"}, QDir::Files);
  };
  // The listing before the store opens, to show the store moves and deletes nothing.
  const QStringList before = asides();
  SqliteProgressStore store(file(), diagnostics);
  store.log(reading(3));
  EXPECT_FALSE(store.hasRestorableLog());
  EXPECT_FALSE(store.restoreLog());
  // The live log keeps working and holds only the new reading.
  EXPECT_EQ(std::vector<Reading>{reading(3)}, store.readings());
  EXPECT_EQ(before, asides());
}

INSTANTIATE_TEST_SUITE_P(Logs, ProgressStoreNoRestore,
                         ::testing::Values(UnrestorableLog{"Damaged",
                                                           [](const QString& aside) {
                                                             QFile f(aside);
                                                             f.open(QIODevice::ReadWrite);
                                                             // Starts past the 100-byte header and overwrites the
                                                             // next 8192 bytes.
                                                             f.seek(100);
                                                             f.write(QByteArray(2 * 4096, '\x5a'));
                                                           }},
                                           UnrestorableLog{"Newer",
                                                           [](const QString& aside) {
                                                             rawSql(aside,
                                                                    {"PRAGMA user_version=7"});
                                                           }},
                                           UnrestorableLog{"NoneOfTheLogsName",
                                                           [](const QString& aside) {
                                                             // With .bak added, the file no longer has the name
                                                             // of a set-aside log.
                                                             QFile::rename(aside, aside + ".bak");
                                                           }}),
                         [](const ::testing::TestParamInfo<UnrestorableLog>& param) {
                           return std::string(param.param.name);
                         });

// A program killed outright loses no reading it logged.
TEST_F(ProgressStoreFile, KillNineLosesNoLoggedReading) {
  // The child is this same test binary. The environment variable makes its main run as the writer
  // instead of the tests.
  QProcess writer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HIFZ_PROGRESS_WRITER", path());
  writer.setProcessEnvironment(env);
  writer.start(QCoreApplication::applicationFilePath(), {});
  // The child prints its line only after all 50 logs, so the kill comes after they were all
  // written. SIGKILL gives the child no chance to close the store.
  ASSERT_TRUE(writer.waitForReadyRead(10000));
  ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
  writer.waitForFinished();
  // The file must check as intact and hold every reading, read after the child is gone.
  EXPECT_EQ("ok", rawValue(path(), "PRAGMA integrity_check"));
  EXPECT_EQ("50", rawValue(path(), "SELECT count(*) FROM readings"));
}

}  // namespace
}  // namespace hifz

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The kill -9 test's writer: logs 50 readings, says so, and waits to be killed.
  if (const char* path = std::getenv("HIFZ_PROGRESS_WRITER")) {
    // Opens the log at the path the parent gave through HIFZ_PROGRESS_WRITER.
    hifz::SqliteProgressStore store(path, hifz::noDiagnostics());
    for (int n = 0; n < 50; ++n) store.log(hifz::reading(n));
    std::fputs("logged\n", stdout);
    // Flushed, so the parent's waitForReadyRead sees the line at once rather than when a buffer
    // fills.
    std::fflush(stdout);
    // Blocks forever with the store still open, so the kill arrives while the log is in use.
    for (;;) pause();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
