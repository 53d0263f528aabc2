#pragma once
// Writes a table's pending changes in one transaction, off the window's
// thread: rows to delete, changed rows, added rows, each found by its key
// and required to be as it was read (its fingerprint), values bound. Any
// failure rolls everything back; a success reads the written rows again so
// that the grid shows what the database now holds.
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "data/edit/RowKeys.h"
#include "data/edit/TableEdits.h"
#include "data/engine/SqlQuery.h"

class SqlConnection;

// What a write is given: the table, its columns as the grid shows them
// (the order of SELECT *), the keys read with the rows, and the changes.
struct EditWrite {
  QString table;
  QStringList columns;
  RowKeys keys;
  std::vector<TableEdits::RowChange> changed;
  std::vector<int> deleted;
  std::vector<TableEdits::RowChange> added;
  int Size() const { return static_cast<int>(changed.size() + deleted.size() + added.size()); }
};

struct EditOutcome {
  enum class Kind { Written, Conflict, Failed };
  Kind kind = Kind::Written;
  // The grid row (and column, -1 when unknown) that stopped the write.
  int row = -1;
  int column = -1;
  QString message;
  // Written: the changed and added rows read again, in the order of
  // `rereadRows` (grid rows), with their keys after the table's columns as
  // RowKeys::SelectedKeys() selects them; rows that could not be read again
  // (a trigger deleted them) are in `goneRows`.
  SqlResult reread;
  std::vector<int> rereadRows;
  std::vector<int> goneRows;
};

namespace EditWriter {
// Runs the write; `progress` counts the rows written. A stop (the
// connection interrupted) rolls back and throws the engine's error.
EditOutcome Write(SqlConnection& connection, const EditWrite& write, std::atomic<qint64>& progress);
// The column of `columns` that an engine's constraint message names
// ("NOT NULL constraint failed: t.c"), -1 when it names none.
int ColumnNamedIn(const QString& message, const QString& table, const QStringList& columns);
}  // namespace EditWriter
