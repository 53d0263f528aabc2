/*
 * Finds the tables and views a statement touches by preparing it with an authorizer callback that
 * notes what the engine reports. The list is a local that the callback fills through a raw
 * pointer, so the callback is removed as soon as the prepare returns.
 */
#include "data/engine/StatementAccess.h"

#include <sqlite3.h>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"

namespace {
// Reads are reported per column, so "SELECT a, b FROM t" adds t twice; callers get duplicates.
int Record(void* list, int action, const char* object, const char*, const char*, const char* within) {
  if (action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) {
    if (object)
      static_cast<QList<StatementAccess::Access>*>(list)->append(
          {QString::fromUtf8(object), within ? QString::fromUtf8(within) : QString()});
  }
  return SQLITE_OK;
}
}  // namespace

namespace StatementAccess {

QList<Access> AccessesOf(SqlConnection& connection, const QString& sql) {
  sqlite3* db = connection.Handle();
  // The foreign keys' checks and actions read and write their tables too,
  // though no text names them there: they are left out while preparing.
  int foreignKeys = 0;
  // The value -1 changes nothing and only reads the setting, which is put back after the prepare.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &foreignKeys);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
  QList<Access> accesses;
  sqlite3_set_authorizer(db, Record, &accesses);
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
  sqlite3_set_authorizer(db, nullptr, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, foreignKeys, nullptr);
  const QString message = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) throw SqlError(rc, message);
  return accesses;
}

}  // namespace StatementAccess
