/*
 * Tests moving learning progress between two SQLite logs in a temporary folder: exportProgress
 * writes the log in here.sqlite to a .hifz file, and importProgress merges such a file into
 * there.sqlite. The ProgressTransfer fixture builds the source log and checks import counts and
 * merged contents. A parameterised suite runs each transfer while a store holds the target log
 * open. ProgressImportRefusal gives the target log one reading before each bad file is offered,
 * then checks that the refusal comes within five seconds, names its reason, and leaves the file,
 * its sidecars and the log unchanged.
 */
#include "platform/progress_transfer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/sqlite_progress_store.h"
#include "practice_log_files.h"

namespace hifz {
namespace {

using testing::Lines;
using testing::rawSql;
using testing::rawValue;

// Each n gives a distinct start time, 1000 ms apart, and a first verse cycling 1 to 5 in chapter
// 78, so readings never collide; n = 7 gives first verse 3 and start 1'709'280'007'000.
Reading reading(int n) {
  return {{78, 1 + n % 5, 5}, ReadingWay::StepByStep, n, 1, 1'709'280'000'000 + n * 1000, 60'000};
}

Card card(std::int64_t reviewed) {
  Card kept;
  kept.state = CardState::Review;
  kept.lastReview = reviewed;
  // Due three days after the review, in milliseconds (86'400'000 per day); equal `reviewed` values
  // give equal cards, which the merge tests compare against.
  kept.due = reviewed + 3 * 86'400'000LL;
  kept.memory = {3.2, 5.1};
  kept.scheduledDays = 3;
  kept.reps = 2;
  return kept;
}

// All paths live in one temporary directory per test, so here.sqlite, there.sqlite and every
// exported file start absent and vanish afterwards; diagnostics collects whatever the stores and
// transfers report.
class ProgressTransfer : public ::testing::Test {
 protected:
  std::string at(const char* name) const { return folder.filePath(name).toStdString(); }
  // Fills the log of this machine: three readings, two graded passages.
  void practiseHere() {
    // The store is scoped to this call, so it is closed before any export reads here.sqlite.
    SqliteProgressStore store(at("here.sqlite"), diagnostics);
    for (int n = 0; n < 3; ++n) store.log(reading(n));
    store.saveCard({78, 1, 5}, card(1'709'280'000'000), Grade::Good);
    store.saveCard({114, 2, 2}, card(1'709'290'000'000), Grade::Hard);
  }
  // Imports into there.sqlite; an error string fails the test but still returns zeroed counts, so
  // callers reading a field do not crash.
  ImportCounts imported(const std::string& file) {
    const auto result = importProgress(at("there.sqlite"), file, diagnostics);
    if (const auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
    // Checking the alternative first keeps std::get from throwing bad_variant_access when the
    // result held an error.
    return std::get_if<ImportCounts>(&result) ? std::get<ImportCounts>(result) : ImportCounts{};
  }
  QTemporaryDir folder;
  Lines diagnostics;
};

TEST_F(ProgressTransfer, ExportedProgressImportsWholeOnAnotherMachineAndOnlyOnce) {
  practiseHere();
  ASSERT_EQ("", exportProgress(at("here.sqlite"), at("moved.hifz"), diagnostics));
  const ImportCounts first = imported(at("moved.hifz"));
  EXPECT_EQ(3, first.readings);
  EXPECT_EQ(2, first.reviews);
  EXPECT_EQ(2, first.cards);
  // A second import of the same file must add nothing, so rows already present count as duplicates
  // rather than being added again.
  const ImportCounts again = imported(at("moved.hifz"));
  EXPECT_EQ(0, again.readings + again.reviews + again.cards);
  SqliteProgressStore here(at("here.sqlite"), diagnostics);
  SqliteProgressStore there(at("there.sqlite"), diagnostics);
  // The merged log must hold exactly the source's readings and cards, nothing lost or doubled.
  EXPECT_EQ(here.readings(), there.readings());
  EXPECT_EQ(here.keptCards(), there.keptCards());
  EXPECT_TRUE(diagnostics.lines.empty());
}

// One way of moving progress, named for the generated test name and run against the log the
// program holds open.
struct Transfer {
  const char* name;
  std::function<void(const std::string& log, const std::string& file, Diagnostics&)> run;
};

class TransferBesideTheProgram : public ProgressTransfer,
                                 public ::testing::WithParamInterface<Transfer> {};

// The program holds its log open while the learner moves progress: whatever
// the transfer finds in the log, the files stay under the program.
TEST_P(TransferBesideTheProgram, NeverMovesTheProgramsLogAway) {
  practiseHere();
  ASSERT_EQ("", exportProgress(at("here.sqlite"), at("moved.hifz"), diagnostics));
  // Kept open across the transfer, as the running program would, and logged to before and after
  // it.
  SqliteProgressStore program(at("there.sqlite"), diagnostics);
  program.log(reading(7));
  // A newer program ran on the same log meanwhile.
  rawSql(folder.filePath("there.sqlite"), {"PRAGMA user_version=7"});
  GetParam().run(at("there.sqlite"), at("moved.hifz"), diagnostics);
  program.log(reading(8));
  // No file starting with there.sqlite.2 may appear beside the log after either transfer.
  EXPECT_TRUE(QDir(folder.path()).entryList({"there.sqlite.2*"}).isEmpty());
  // Only readings 7 and 8 from the open store may be present: the moved file's three are not
  // added, and reading 8, written after the transfer, reached this same file.
  EXPECT_EQ("2", rawValue(folder.filePath("there.sqlite"), "SELECT count(*) FROM readings"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TransferBesideTheProgram,
    ::testing::Values(
        Transfer{"Export",
                 [](const std::string& log, const std::string& file, Diagnostics& diagnostics) {
                   // Exports to a new name, since exportProgress refuses a path that already
                   // exists.
                   exportProgress(log, file + ".again", diagnostics);
                 }},
        Transfer{"Import",
                 [](const std::string& log, const std::string& file, Diagnostics& diagnostics) {
                   importProgress(log, file, diagnostics);
                 }}),
    [](const ::testing::TestParamInfo<Transfer>& param) { return std::string(param.param.name); });

TEST_F(ProgressTransfer, KeepsEachPassagesCardOfItsLatestReview) {
  practiseHere();
  {
    SqliteProgressStore there(at("there.sqlite"), diagnostics);
    // These stores close at the brace, so the export and import that follow see both logs at rest.
    there.saveCard({78, 1, 5}, card(1'709'999'000'000), Grade::Easy);    // later than here
    there.saveCard({114, 2, 2}, card(1'709'000'000'000), Grade::Again);  // earlier
  }
  ASSERT_EQ("", exportProgress(at("here.sqlite"), at("moved.hifz"), diagnostics));
  // Only passage 114 is replaced, since here reviewed it later; passage 78 keeps the later card
  // already there.
  EXPECT_EQ(1, imported(at("moved.hifz")).cards);
  SqliteProgressStore there(at("there.sqlite"), diagnostics);
  EXPECT_EQ(card(1'709'999'000'000), there.card({78, 1, 5}));
  EXPECT_EQ(card(1'709'290'000'000), there.card({114, 2, 2}));
}

// An import adds the other machine's rows after this one's: the last grade
// and the last reading are the latest by time, not the last added.
TEST_F(ProgressTransfer, TheLastGradeAndReadingAreTheLatestByTimeNotTheLastAdded) {
  // Two days five days apart; kDay10 = kDay5 + 432'000'000 ms.
  constexpr Passage kPassage{78, 1, 5};
  constexpr std::int64_t kDay5 = 1'709'280'000'000;
  constexpr std::int64_t kDay10 = kDay5 + 5 * 86'400'000LL;
  Reading once = reading(0);
  once.way = ReadingWay::RangeOnce;
  once.startedAt = kDay5;
  {
    SqliteProgressStore here(at("here.sqlite"), diagnostics);
    here.saveCard(kPassage, card(kDay5), Grade::Good);
    here.log(once);
  }
  Reading drilled = reading(0);
  drilled.startedAt = kDay10;
  Card lapsed = card(kDay10);
  lapsed.state = CardState::Relearning;
  lapsed.lapses = 1;
  {
    SqliteProgressStore there(at("there.sqlite"), diagnostics);
    // The later lapse is saved on the target machine before the earlier review is imported from
    // here, so insertion order and time order disagree.
    there.saveCard(kPassage, lapsed, Grade::Again);
    there.log(drilled);
  }
  ASSERT_EQ("", exportProgress(at("here.sqlite"), at("moved.hifz"), diagnostics));
  imported(at("moved.hifz"));
  SqliteProgressStore there(at("there.sqlite"), diagnostics);
  const std::vector<KeptCard> cards = there.keptCards();
  ASSERT_EQ(1u, cards.size());
  // The import adds a Good grade at kDay5, yet Again at kDay10 stays the last grade because it is
  // later.
  EXPECT_EQ(Grade::Again, cards.front().lastGrade);
  EXPECT_EQ(lapsed, cards.front().card);
  EXPECT_EQ(drilled, there.lastReading(kPassage));
  // Readings come back ordered by start time, the imported one at kDay5 first, not in the order
  // they were added.
  EXPECT_EQ((std::vector<Reading>{once, drilled}), there.readings());
}

TEST_F(ProgressTransfer, NeverWritesOverAFile) {
  practiseHere();
  QFile kept(folder.filePath("kept.txt"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.write("the learner's own");
  kept.close();
  // The export target holds the learner's own text; the export must refuse with this message and
  // leave those bytes untouched.
  EXPECT_THAT(exportProgress(at("here.sqlite"), at("kept.txt"), diagnostics),
              ::testing::HasSubstr("exists already"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ("the learner's own", kept.readAll());
}

// One kind of bad file: its name for the test, how to make it from a real export, and a phrase the
// refusal must contain.
struct RefusedCase {
  const char* name;
  // Makes the file at the path given.
  void (*make)(const QString& path, const std::string& exported);
  const char* why;
};

void copyOf(const QString& path, const std::string& exported) {
  QFile::copy(QString::fromStdString(exported), path);
}

// Copies `exported` to `path` with what a write cut short leaves beside it,
// in `mode` ("DELETE": a hot journal; "WAL": a -wal of frames never copied
// into the file).
void leftMidWrite(const QString& path, const std::string& exported, const char* mode) {
  // The write is done on a scratch copy, so the sidecar left behind can be copied beside `path`
  // while the transaction stands at that point.
  const QString scratch = path + ".scratch";
  copyOf(scratch, exported);
  // SQLite names a WAL sidecar -wal and a rollback journal -journal after the database file.
  const QString sidecar = QString(mode) == "WAL" ? "-wal" : "-journal";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "mid-write");
    db.setDatabaseName(scratch);
    ASSERT_TRUE(db.open());
    // A one-page cache forces the 4000 inserted rows to spill to disk before commit, and
    // autocheckpoint off keeps WAL frames from being copied back into the database file.
    for (const QString& sql :
         {QString("PRAGMA journal_mode = %1").arg(mode), QString("PRAGMA cache_size = 1"),
          QString("PRAGMA wal_autocheckpoint = 0"), QString("BEGIN"),
          QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
                  " INSERT INTO readings (chapter, first_verse, last_verse, way, plays_heard,"
                  " turns_given, started_at, length_ms) SELECT 78, 1, 5, 'one verse', i, 0, i,"
                  " 1000 FROM n")})
      ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
    // A -wal holds committed frames; a journal is hot while its transaction is open.
    if (sidecar == "-wal") {
      ASSERT_TRUE(QSqlQuery(db).exec("COMMIT"));
    }
    // Both copies are taken while the connection is still open, so closing it cannot roll back or
    // checkpoint what `path` received.
    ASSERT_TRUE(QFile::copy(scratch, path));
    ASSERT_TRUE(QFile::copy(scratch + sidecar, path + sidecar));
    db.close();
  }
  QSqlDatabase::removeDatabase("mid-write");
  // Only the scratch files are removed; `path` and its sidecar stay for the import to face.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(scratch + suffix);
}

// Each entry builds given.hifz in a different bad shape; all but the first two start from the real
// export, so only the named flaw differs.
const RefusedCase kRefused[] = {
    {"NotSqlite",
     [](const QString& path, const std::string&) {
       QFile file(path);
       file.open(QIODevice::WriteOnly);
       file.write("chapter,verse\n114,1\n");
     },
     "not a progress file exported by hifz"},
    {"AnotherProgramsDatabase",
     [](const QString& path, const std::string&) {
       // A valid SQLite file with a readings table, but not the columns of a progress export.
       rawSql(path, {"CREATE TABLE readings (x)", "PRAGMA user_version = 2"});
     },
     "not a progress file exported by hifz"},
    {"ANewerVersion",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       rawSql(path, {"PRAGMA user_version = 99"});
     },
     "its version (99)"},
    {"ARowThatMakesNoSense",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // One review's grade is set to a text that is not one of the program's grades, so exactly
       // one review is counted as making no sense.
       rawSql(path, {"UPDATE reviews SET grade = 'perfect' WHERE id = 2"});
     },
     "1 of its reviews make no sense"},
    {"VersesPastAChaptersEnd",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // One reading names verse 41 of chapter 78, which the refusal reports as past the chapter's
       // end.
       rawSql(path, {"UPDATE readings SET last_verse = 41 WHERE id = 3"});
     },
     "past the end of chapter 78"},
    {"ATableMissing",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       rawSql(path, {"DROP TABLE cards"});
     },
     "no table of cards"},
    {"Damaged",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       QFile file(path);
       file.open(QIODevice::ReadWrite);
       // Overwrites 64 bytes inside the file's content with 0x7f, so the file no longer reads as a
       // whole database.
       file.seek(4096 + 8);
       file.write(QByteArray(64, '\x7f'));
     },
     "damaged"},
    {"ReadingsAView",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // The readings still hold the same rows, read through a view.
       rawSql(path, {"ALTER TABLE readings RENAME TO kept",
                     "CREATE VIEW readings AS SELECT * FROM kept"});
     },
     "its readings are a view, not a table"},
    {"ReadingsARecursiveViewWithoutEnd",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // The recursive CTE has no stopping clause, so reading the view without a limit never ends;
       // the refusal must come from the kind of object, well inside expectRefused's five-second
       // bound.
       rawSql(path, {"DROP TABLE readings",
                     "CREATE VIEW readings AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
                     " SELECT i + 1 FROM n) SELECT i AS id, 78 AS chapter, 1 AS first_verse,"
                     " 5 AS last_verse, 'one verse' AS way, 1 AS plays_heard, 0 AS turns_given,"
                     " i AS started_at, 1000 AS length_ms FROM n"});
     },
     "its readings are a view"},
    // Each row's way is worked out at length, for longer than anyone waits.
    {"ATableSlowToRead",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // The generated column builds a string of over a million characters per row and keeps none
       // of it, so each of the 3000 rows reads 'one verse' only after costly work; the refusal
       // must come from the time limit it names.
       rawSql(path, {"DROP TABLE readings",
                     "CREATE TABLE readings (id INTEGER PRIMARY KEY, chapter, first_verse,"
                     " last_verse, plays_heard, turns_given, started_at, length_ms)",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE"
                     " i < 3000) INSERT INTO readings SELECT i, 78, 1, 5, 1, 0, i, 1000 FROM n",
                     "ALTER TABLE readings ADD COLUMN way TEXT GENERATED ALWAYS AS"
                     " (substr(printf('%.*c', 1000000 + id, 'x'), 1, 0) || 'one verse')"
                     " VIRTUAL"});
     },
     "takes longer than a progress file's 3 s"},
    {"AHotJournalBeside",
     [](const QString& path, const std::string& exported) {
       leftMidWrite(path, exported, "DELETE");
     },
     "given.hifz-journal lies beside it"},
    // Larger than any progress file, and not read: the frames it holds are
    // whole, the rest is a hole in the file.
    {"AWalBesideLargerThanAnyFile",
     [](const QString& path, const std::string& exported) {
       leftMidWrite(path, exported, "WAL");
       QFile wal(path + "-wal");
       // Resizing extends the -wal a mebibyte past kLargestProgressFile; the added part holds no
       // written data.
       ASSERT_TRUE(wal.resize(kLargestProgressFile + (1 << 20)));
     },
     "given.hifz-wal lies beside it"},
    {"ALearningStepPast2To32",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // 4294967295 is the largest 32-bit unsigned value, stored in the learning step of the card
       // for chapter 114.
       rawSql(path, {"UPDATE cards SET learning_step = 4294967295 WHERE chapter = 114"});
     },
     "1 of its cards make no sense"},
    {"PlaysPast2To31",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // 2147483648 is one past the largest signed 32-bit value.
       rawSql(path, {"UPDATE readings SET plays_heard = 2147483648 WHERE id = 2"});
     },
     "1 of its readings make no sense"},
    {"ALastVersePast2To32InChapter1",
     [](const QString& path, const std::string& exported) {
       copyOf(path, exported);
       // 4294967303 is 2^32 + 7: cut to 32 bits it would read as 7, yet the refusal expects it to
       // be seen as past the end of chapter 1.
       rawSql(path, {"UPDATE reviews SET chapter = 1, first_verse = 1, last_verse = 4294967303"
                     " WHERE id = 1"});
     },
     "its reviews name verses past the end of chapter 1"},
};

// Each file named `given.hifz*` in `folder`, by name, with its bytes' digest.
std::map<QString, QByteArray> givenFiles(const QTemporaryDir& folder) {
  std::map<QString, QByteArray> files;
  // The pattern catches the file and any -journal, -wal or -shm beside it, so a sidecar appearing
  // or vanishing also changes the map.
  for (const QString& name : QDir(folder.path()).entryList({"given.hifz*"}, QDir::Files)) {
    QFile file(folder.filePath(name));
    QCryptographicHash digest(QCryptographicHash::Md5);
    // A file that cannot be opened gets the digest of no data.
    if (file.open(QIODevice::ReadOnly)) digest.addData(&file);
    files[name] = digest.result();
  }
  return files;
}

class ProgressImportRefusal : public ProgressTransfer {
 protected:
  // The log here holds one reading; the file given is made from this
  // machine's export.
  void SetUp() override {
    // here.sqlite is exported once per test, and there.sqlite holds only reading 7 and no cards,
    // which expectRefused checks afterwards.
    practiseHere();
    ASSERT_EQ("", exportProgress(at("here.sqlite"), at("moved.hifz"), diagnostics));
    { SqliteProgressStore(at("there.sqlite"), diagnostics).log(reading(7)); }
  }
  QString given() const { return folder.filePath("given.hifz"); }
  // The import of the file given is refused in seconds, saying `why`, and
  // leaves the file, with whatever lies beside it, and the log as they were.
  void expectRefused(const char* why) {
    const std::map<QString, QByteArray> before = givenFiles(folder);
    const auto start = std::chrono::steady_clock::now();
    const auto result = importProgress(at("there.sqlite"), given().toStdString(), diagnostics);
    // Five seconds leaves margin over the three-second limit named in the slow-table case.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_THAT(std::get<std::string>(result), ::testing::HasSubstr(why));
    // Every refusal must also tell the learner that the log is as it was.
    EXPECT_THAT(std::get<std::string>(result), ::testing::HasSubstr("is as it was"));
    EXPECT_EQ(before, givenFiles(folder));
    SqliteProgressStore there(at("there.sqlite"), diagnostics);
    EXPECT_EQ(std::vector<Reading>{reading(7)}, there.readings());
    EXPECT_TRUE(there.keptCards().empty());
  }
};

class ProgressImportRefuses : public ProgressImportRefusal,
                              public ::testing::WithParamInterface<RefusedCase> {};

// The refusal says why, and the log keeps what it had, all of it.
TEST_P(ProgressImportRefuses, AFileOfAnotherKindAndAddsNothing) {
  // make gets the target path and the real export to copy from.
  GetParam().make(given(), at("moved.hifz"));
  expectRefused(GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressImportRefuses, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& param) {
                           return std::string(param.param.name);
                         });

// Another program writes the file all the while it is read: what was read
// may be half of one state and half of another. It writes the bytes the
// file holds already, so that the file is as it was after.
TEST_F(ProgressImportRefusal, AFileWrittenWhileItIsRead) {
  // The target starts as a copy of the real export, so only the concurrent writes make it bad.
  copyOf(given(), at("moved.hifz"));
  // Rows enough that the import lasts a while, for the writer to write in.
  rawSql(given(), {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE"
                   " i < 40000) INSERT INTO readings (chapter, first_verse, last_verse, way,"
                   " plays_heard, turns_given, started_at, length_ms) SELECT 78, 1, 5,"
                   " 'one verse', 1, 0, i, 1000 FROM n"});
  // `writing` stops the writer thread; `writes` lets the main thread wait until at least one write
  // has landed.
  std::atomic<bool> writing = true;
  std::atomic<int> writes = 0;
  std::thread writer([this, &writing, &writes] {
    const int fd = ::open(given().toLocal8Bit().constData(), O_WRONLY);
    // A SQLite file's first byte is 'S' from its header, so rewriting it leaves the bytes
    // unchanged and the digests before and after match.
    char first = 'S';
    while (fd >= 0 && writing) {
      if (::pwrite(fd, &first, 1, 0) == 1) ++writes;
    }
    if (fd >= 0) ::close(fd);
  });
  while (writes == 0) std::this_thread::yield();
  expectRefused("it changed while it was read");
  // Stopped only after the refusal, so every read of the file overlaps writes; join then closes
  // the descriptor before the fixture's folder goes.
  writing = false;
  writer.join();
}

}  // namespace
}  // namespace hifz
