#pragma once
// Maintenance services that work on a database file through connections of
// their own. Both throw SqlError with the engine's message.
#include <QString>

namespace SqlServices {
// SQLite online backup of the source's "main" database into the
// destination's "main" (created when missing), all pages in one step,
// waiting up to 10 s for locks on the source.
void BackupDatabase(const QString& sourcePath, const QString& destinationPath);
// Runs VACUUM on the file.
void ValidateDatabase(const QString& path);
}  // namespace SqlServices
