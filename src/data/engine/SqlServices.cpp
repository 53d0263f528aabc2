/*
 * Copies a SQLite database with the online backup API, or rewrites one in place with VACUUM. Each
 * service opens its own connection for every path it is given; BackupInto borrows the caller's
 * connection as the source and takes its interrupt as the signal to stop. Both copies keep the
 * result codes, finish the backup handle and only then throw, so a failure does not leave the
 * handle open.
 */
#include "data/engine/SqlServices.h"

#include <sqlite3.h>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"

namespace {
// Driver and database only: no settings beyond what the service needs.
void OpenPlain(SqlConnection& connection, const QString& path, bool create) {
  connection.SetParams({QStringLiteral("DriverID=SQLite"),
                        QStringLiteral("BusyTimeout=10000"),
                        QStringLiteral("Database=") + path,
                        create ? QStringLiteral("OpenMode=omCreateUTF8") : QStringLiteral("OpenMode=omReadWrite")});
  connection.Open();
}
}  // namespace

namespace SqlServices {

void BackupDatabase(const QString& sourcePath, const QString& destinationPath) {
  SqlConnection source;
  OpenPlain(source, sourcePath, false);
  SqlConnection destination;
  OpenPlain(destination, destinationPath, true);
  sqlite3_backup* backup = sqlite3_backup_init(destination.Handle(), "main", source.Handle(), "main");
  if (!backup) throw SqlError(sqlite3_errcode(destination.Handle()), QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  // Checked before the finish code because a lock failure (SQLITE_BUSY or SQLITE_LOCKED) in the
  // step is not repeated by sqlite3_backup_finish.
  if (step != SQLITE_DONE)
    throw SqlError(step, QString::fromUtf8(sqlite3_errstr(step)));
  if (finish != SQLITE_OK)
    throw SqlError(finish, QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
}

void BackupInto(SqlConnection& source, const QString& destinationPath, std::atomic<qint64>& progress) {
  SqlConnection destination;
  OpenPlain(destination, destinationPath, true);
  sqlite3_backup* backup = sqlite3_backup_init(destination.Handle(), "main", source.Handle(), "main");
  if (!backup) throw SqlError(sqlite3_errcode(destination.Handle()), QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
  constexpr int kPagesPerStep = 100;
  constexpr int kLockWaitMs = 10000;
  int waitedMs = 0;
  int step = SQLITE_OK;
  while (!source.Interrupted()) {
    step = sqlite3_backup_step(backup, kPagesPerStep);
    const int total = sqlite3_backup_pagecount(backup);
    // With 250 pages and 150 remaining this gives 100 - 60 = 40. The division rounds down, so 100
    // can show while a last page is still to be copied.
    if (total > 0) progress = 100 - qint64(sqlite3_backup_remaining(backup)) * 100 / total;
    // A lock is no final failure: the same step can be tried again. After 1000 sleeps in a row the
    // loop ends with the lock's code in step, which is thrown below.
    if (step == SQLITE_BUSY || step == SQLITE_LOCKED) {
      if (waitedMs >= kLockWaitMs) break;
      sqlite3_sleep(10);
      waitedMs += 10;
      continue;
    }
    // A step that met no lock restarts the wait, so the limit holds for one blockage and not for
    // the whole copy.
    waitedMs = 0;
    if (step != SQLITE_OK) break;
  }
  // An interrupt that arrives after the last page was copied does not turn a complete copy into a
  // failure.
  const bool interrupted = source.Interrupted() && step != SQLITE_DONE;
  const int finish = sqlite3_backup_finish(backup);
  if (interrupted) throw SqlError(SQLITE_INTERRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)));
  if (step != SQLITE_DONE) throw SqlError(step, QString::fromUtf8(sqlite3_errstr(step)));
  if (finish != SQLITE_OK) throw SqlError(finish, QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
}

void ValidateDatabase(const QString& path) {
  SqlConnection connection;
  OpenPlain(connection, path, false);
  connection.ExecuteDirect(QStringLiteral("VACUUM"));
}

}  // namespace SqlServices
