#pragma once

#include <QSqlDatabase>
#include <chrono>

struct sqlite3;

namespace hifz {

/// Bounds what a connection's statements may do on a file nobody vouches
/// for: once `budget` has run out since the bound began, every statement
/// stops with an error, and no value may grow past `longestValue` bytes.
/// Lifted when the bound goes.
class SqliteWorkBound {
 public:
  SqliteWorkBound(const QSqlDatabase& db, std::chrono::milliseconds budget, int longestValue);
  ~SqliteWorkBound();
  SqliteWorkBound(const SqliteWorkBound&) = delete;
  SqliteWorkBound& operator=(const SqliteWorkBound&) = delete;

  /// Whether the connection is bounded at all (it is an SQLite one).
  bool holds() const { return handle_ != nullptr; }
  /// Whether the budget ran out: a statement failing since failed for that.
  bool spent() const { return spent_; }

 private:
  static int onProgress(void* bound);

  sqlite3* handle_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
  bool spent_ = false;
  int longestBefore_ = 0;
};

}  // namespace hifz
