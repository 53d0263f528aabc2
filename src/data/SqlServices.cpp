/*
 * Opens short-lived connections of its own for each job and turns engine failures into SqlError.
 * The connections are local objects, so they go away on return and on a throw alike.
 */
#include "data/SqlServices.h"

#include <sqlite3.h>

#include "data/SqlConnection.h"
#include "data/SqlError.h"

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
  // The engine reports a failed start on the destination connection, which is why the error is
  // read from there.
  sqlite3_backup* backup = sqlite3_backup_init(destination.Handle(), "main", source.Handle(), "main");
  if (!backup) throw SqlError(sqlite3_errcode(destination.Handle()), QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
  const int step = sqlite3_backup_step(backup, -1);
  // Finish has to run before either check throws, because it releases the backup object. A busy or
  // locked step does not show in its result, so the step is tested separately and first.
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE)
    throw SqlError(step, QString::fromUtf8(sqlite3_errstr(step)));
  if (finish != SQLITE_OK)
    throw SqlError(finish, QString::fromUtf8(sqlite3_errmsg(destination.Handle())));
}

void ValidateDatabase(const QString& path) {
  SqlConnection connection;
  OpenPlain(connection, path, false);
  // VACUUM cannot run inside a transaction; a connection just opened here has none.
  connection.ExecuteDirect(QStringLiteral("VACUUM"));
}

}  // namespace SqlServices
