#pragma once

#include <QString>
#include <optional>

namespace hifz {

/// The first free name beside the log at `path` for a file set aside today:
/// the log's name with the date, and a number after a first one that day.
QString asideName(const QString& path);

/// The log set aside last beside the log at `path`, by the date and number
/// in its name; none when there is none.
std::optional<QString> lastSetAside(const QString& path);

/// Whether the file at `path` is an SQLite database that passes its
/// integrity check, of a schema version from 1 to `latest`.
bool readsWhole(const QString& path, int latest);

/// Renames the log at `from`, with its WAL and shared-memory files, to `to`;
/// false, with nothing moved, when the log's own file cannot be.
bool moveLog(const QString& from, const QString& to);

/// Removes the log at `path` with its WAL and shared-memory files; false
/// when the log's own file stays.
bool removeLog(const QString& path);

}  // namespace hifz
