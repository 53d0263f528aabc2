#pragma once
// Writing rows of a database to a file: a query's result as CSV, TSV, JSON,
// XLSX or SQL INSERT statements, and a whole database as SQL text.
#include <QString>
#include <QVariant>
#include <atomic>
#include <utility>
#include <vector>

#include "data/transfer/ExportOptions.h"

class SqlConnection;

struct ExportResult {
  qint64 rows = 0;
  // The XLSX sheets written (a sheet holds at most 1 048 575 data rows).
  int sheets = 1;
};

namespace DataExport {
// Streams every row of `select` (its named values bound, as SqlQuery binds
// them) on the connection into `destination`, through "<destination>.partial"
// beside it, renamed over the destination only when complete: a failure or a
// stop removes the partial file and leaves any previous destination as it
// was. Runs inside a SqlJob's work (off the window's thread); `progress`
// counts the rows written; a stop (the connection interrupted) throws the
// engine's SqlError, and so does a file that cannot be written. Column names
// come from the statement; duplicate names are made unique for JSON.
ExportResult ExportQuery(SqlConnection& connection, const QString& select,
                         const std::vector<std::pair<QString, QVariant>>& values, const QString& destination,
                         const ExportOptions& options, std::atomic<qint64>& progress);
// The whole database as SQL text that the sqlite3 shell replays into an
// empty file: tables with their rows, the AUTOINCREMENT counters, then
// indexes, views and triggers, in one transaction with the foreign keys off.
// Written and stopped as ExportQuery.
ExportResult DumpDatabase(SqlConnection& connection, const QString& destination, std::atomic<qint64>& progress);
}  // namespace DataExport
