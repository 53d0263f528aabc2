#pragma once
// Maintenance services that work on a database file through connections of
// their own. Both throw SqlError with the engine's message.
#include <QString>
#include <atomic>

class SqlConnection;

namespace SqlServices {
// SQLite online backup of the source's "main" database into the
// destination's "main" (created when missing), all pages in one step,
// waiting up to 10 s for locks on the source.
void BackupDatabase(const QString& sourcePath, const QString& destinationPath);
// The connection's "main" database copied into a new file, a hundred pages
// at a time, so that an interrupt of the connection stops it between steps
// and `progress` can follow it in percent. Waits for other programs' locks
// up to 10 s. A stopped or failed copy leaves a partial file, which the
// caller removes.
void BackupInto(SqlConnection& source, const QString& destinationPath, std::atomic<qint64>& progress);
// Runs VACUUM on the file.
void ValidateDatabase(const QString& path);
}  // namespace SqlServices
