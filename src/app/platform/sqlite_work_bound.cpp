/*
 * Reaches through Qt's SQL driver to the raw SQLite handle and, for as long as the bound lives,
 * installs a progress handler that fails statements once the deadline passes and lowers the
 * connection's length limit. The destructor puts both back.
 */
#include "platform/sqlite_work_bound.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>
#include <cstring>

namespace hifz {
namespace {

// Virtual machine steps between looks at the clock: a few microseconds' work.
constexpr int kStepsBetweenLooks = 1000;

sqlite3* handleOf(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  // A driver that is not SQLite hands back a handle of another type name, so the bound does
  // nothing and holds() reports false.
  if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

SqliteWorkBound::SqliteWorkBound(const QSqlDatabase& db, std::chrono::milliseconds budget,
                                 int longestValue)
    : handle_(handleOf(db)), deadline_(std::chrono::steady_clock::now() + budget) {
  if (handle_ == nullptr) return;
  sqlite3_progress_handler(handle_, kStepsBetweenLooks, &SqliteWorkBound::onProgress, this);
  // sqlite3_limit returns the limit it replaces, which is kept so the destructor can restore it.
  longestBefore_ = sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, longestValue);
}

SqliteWorkBound::~SqliteWorkBound() {
  if (handle_ == nullptr) return;
  sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
  sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, longestBefore_);
}

int SqliteWorkBound::onProgress(void* bound) {
  auto* self = static_cast<SqliteWorkBound*>(bound);
  // Once spent, it stays spent: every later call returns 1, so SQLite interrupts each statement
  // still running on this connection.
  if (std::chrono::steady_clock::now() >= self->deadline_) self->spent_ = true;
  return self->spent_ ? 1 : 0;
}

}  // namespace hifz
