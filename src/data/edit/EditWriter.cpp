/*
 * Writes a table's pending edits in one transaction: deletions, updates, inserts, a second read of
 * the updated and inserted rows, then the commit. Writer prepares a statement when it is first
 * needed and binds it again for later rows of the same shape. Deletes and updates match a row by
 * key and fingerprint, so a row changed since it was read matches nothing and raises a Conflict,
 * which rolls back as an engine error does. The keys that updates and inserts return lead the
 * second read, since a write may change or create them.
 */
#include "data/edit/EditWriter.h"

#include <map>
#include <memory>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlTransaction.h"
#include "data/sqltext/SqlScript.h"

namespace {
// A row that is not as it was read (changed or deleted by another program).
struct Conflict {
  // The grid row, which Write copies to the outcome. The struct has no tie to SqlError, so each
  // gets its own handler.
  int row;
};

// Keeps references to the connection, the write and the counter, so it must not outlive them.
// Write declares it inside the try block: unwinding destroys its statements before a handler rolls
// back.
class Writer {
 public:
  Writer(SqlConnection& connection, const EditWrite& write, std::atomic<qint64>& progress)
      : FConnection(connection), FWrite(write), FProgress(progress), FTable(SqlScript::QuotedName(write.table)) {}

  // The key parts are numbered from ?1 and the fingerprint follows: a key of two parts takes ?1
  // and ?2, the fingerprint ?3.
  void DeleteRow(int row) {
    const int keys = static_cast<int>(FWrite.keys.KeyExpressions().size());
    if (!FDelete)
      FDelete = std::make_unique<SqlStatement>(
          FConnection, QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 = ?%4")
                           .arg(FTable, FWrite.keys.KeyCondition(1), FWrite.keys.DigestExpression())
                           .arg(keys + 1));
    BindKey(*FDelete, row, 1);
    // A count of 0 means that the row is gone or no longer has the fingerprint it was read with.
    if (FDelete->Run() != 1) throw Conflict{row};
    ++FProgress;
  }

  // Answers the row's key after the change.
  std::vector<QVariant> UpdateRow(const TableEdits::RowChange& change) {
    SqlStatement& update = UpdateFor(change.values);
    int parameter = 1;
    for (const auto& [column, value] : change.values) update.Bind(parameter++, value);
    // After the loop `parameter` is the number of the first key part, 3 when two values were
    // bound. The key bound here is the one read, even if this update changes it.
    BindKey(update, change.row, parameter);
    return Returned(update, change.row);
  }

  std::vector<QVariant> InsertRow(const TableEdits::RowChange& change) {
    SqlStatement& insert = InsertFor(change.values);
    int parameter = 1;
    for (const auto& [column, value] : change.values) insert.Bind(parameter++, value);
    return Returned(insert, change.row);
  }

  // The row as stored now, appended to `into`; false when it is gone.
  bool ReadAgain(const std::vector<QVariant>& key, SqlResult& into) {
    if (!FReread)
      FReread = std::make_unique<SqlStatement>(FConnection, QStringLiteral("SELECT *%1 FROM %2 WHERE %3")
                                                                .arg(FWrite.keys.SelectedKeys(), FTable,
                                                                     FWrite.keys.KeyCondition(1)));
    for (std::size_t part = 0; part < key.size(); ++part) FReread->Bind(static_cast<int>(part) + 1, key[part]);
    const bool found = FReread->Step();
    if (found) FReread->AppendRowTo(into);
    // Reset whether or not a row came, because the next key is bound to this same statement.
    FReread->Reset();
    return found;
  }

 private:
  void BindKey(SqlStatement& statement, int row, int first) {
    const std::vector<QVariant> key = FWrite.keys.KeyOf(row);
    for (std::size_t part = 0; part < key.size(); ++part) statement.Bind(first + static_cast<int>(part), key[part]);
    statement.Bind(first + static_cast<int>(key.size()), QVariant(FWrite.keys.DigestOf(row)));
  }

  // The first step gives the RETURNING row with the key. Without one, an update has matched
  // nothing; an insert that gives none, as when a trigger ignores it, counts as a Conflict too.
  std::vector<QVariant> Returned(SqlStatement& statement, int row) {
    if (!statement.Step()) {
      statement.Reset();
      throw Conflict{row};
    }
    SqlResult returned;
    statement.AppendRowTo(returned);
    // The statement runs to its end, so that the change is complete.
    while (statement.Step()) {
    }
    statement.Reset();
    ++FProgress;
    return FWrite.keys.KeyIn(returned, 0);
  }

  // Names a set of columns for the statement maps. The comma after each number keeps sets apart:
  // columns 1 and 12 give "1,12,", columns 11 and 2 give "11,2,".
  static QString ColumnsKey(const std::vector<std::pair<int, SqlValue>>& values) {
    QString key;
    for (const auto& value : values) key += QString::number(value.first) + QLatin1Char(',');
    return key;
  }

  // The numbering must match the binding in UpdateRow. For columns a and b and a key of one part:
  // SET a = ?1, b = ?2, then the key = ?3 and the fingerprint = ?4.
  SqlStatement& UpdateFor(const std::vector<std::pair<int, SqlValue>>& values) {
    std::unique_ptr<SqlStatement>& statement = FUpdates[ColumnsKey(values)];
    if (!statement) {
      QStringList assignments;
      int parameter = 1;
      for (const auto& value : values)
        assignments.append(QStringLiteral("%1 = ?%2").arg(SqlScript::QuotedName(FWrite.columns.at(value.first))).arg(parameter++));
      const int keys = static_cast<int>(FWrite.keys.KeyExpressions().size());
      statement = std::make_unique<SqlStatement>(
          FConnection, QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4 = ?%5 RETURNING %6")
                           .arg(FTable, assignments.join(QStringLiteral(", ")), FWrite.keys.KeyCondition(parameter),
                                FWrite.keys.DigestExpression())
                           .arg(parameter + keys)
                           .arg(FWrite.keys.ReturnedKeys()));
    }
    return *statement;
  }

  // Only the typed columns are named, so that the others take their defaults. Values for columns 0
  // and 2 of a, b, c give (a, c) VALUES (?1, ?2).
  SqlStatement& InsertFor(const std::vector<std::pair<int, SqlValue>>& values) {
    std::unique_ptr<SqlStatement>& statement = FInserts[ColumnsKey(values)];
    if (!statement) {
      QString sql;
      // SQL has no INSERT with an empty column list, so a row in which nothing was typed needs
      // this form.
      if (values.empty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(FTable);
      } else {
        QStringList names;
        QStringList parameters;
        for (const auto& value : values) {
          names.append(SqlScript::QuotedName(FWrite.columns.at(value.first)));
          parameters.append(QStringLiteral("?%1").arg(parameters.size() + 1));
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(FTable, names.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
      }
      statement = std::make_unique<SqlStatement>(FConnection, sql + QStringLiteral(" RETURNING ") + FWrite.keys.ReturnedKeys());
    }
    return *statement;
  }

  SqlConnection& FConnection;
  const EditWrite& FWrite;
  std::atomic<qint64>& FProgress;
  const QString FTable;
  std::unique_ptr<SqlStatement> FDelete;
  std::unique_ptr<SqlStatement> FReread;
  std::map<QString, std::unique_ptr<SqlStatement>> FUpdates;
  std::map<QString, std::unique_ptr<SqlStatement>> FInserts;
};
}  // namespace

namespace EditWriter {

// Only the first column named is looked up: for table t, "UNIQUE constraint failed: t.a, t.b"
// answers the index of a. The table prefix is required, because a trigger's failure may name a
// column of another table. The 19 is the length of the text searched for.
int ColumnNamedIn(const QString& message, const QString& table, const QStringList& columns) {
  const qsizetype colon = message.indexOf(QStringLiteral("constraint failed: "));
  if (colon < 0) return -1;
  const QString named = message.mid(colon + 19).section(QStringLiteral(", "), 0, 0).trimmed();
  const QString prefix = table + QLatin1Char('.');
  if (!named.startsWith(prefix, Qt::CaseInsensitive)) return -1;
  const QString column = named.mid(prefix.size());
  for (int index = 0; index < columns.size(); ++index)
    if (columns.at(index).compare(column, Qt::CaseInsensitive) == 0) return index;
  return -1;
}

EditOutcome Write(SqlConnection& connection, const EditWrite& write, std::atomic<qint64>& progress) {
  EditOutcome outcome;
  SqlTransaction transaction(&connection);
  // `row` and `current` follow the work, so that the SqlError handler knows which change was being
  // written. Deletions leave `current` null, as they have no column to point at.
  int row = -1;
  const TableEdits::RowChange* current = nullptr;
  try {
    transaction.StartTransaction();
    Writer writer(connection, write, progress);
    // Deletions first, so that a value moved to a row that goes does not
    // meet itself in a unique index.
    for (const int deleted : write.deleted) {
      row = deleted;
      writer.DeleteRow(deleted);
    }
    // Grid rows with their keys after the write. Reading waits until all changes are made, so that
    // it also sees what triggers of later rows did to earlier ones.
    std::vector<std::pair<int, std::vector<QVariant>>> written;
    for (const TableEdits::RowChange& change : write.changed) {
      row = change.row;
      current = &change;
      written.emplace_back(change.row, writer.UpdateRow(change));
    }
    for (const TableEdits::RowChange& change : write.added) {
      row = change.row;
      current = &change;
      written.emplace_back(change.row, writer.InsertRow(change));
    }
    // An error from here on, in the second read or the commit, belongs to no single row and must
    // not be put on the last one written.
    row = -1;
    current = nullptr;
    // What the database now holds: affinity, defaults, what triggers did.
    for (const auto& [gridRow, key] : written) {
      if (writer.ReadAgain(key, outcome.reread)) outcome.rereadRows.push_back(gridRow);
      else outcome.goneRows.push_back(gridRow);
    }
    transaction.Commit();
    TrimCells(outcome.reread);
  } catch (const Conflict& conflict) {
    transaction.Rollback();
    outcome.kind = EditOutcome::Kind::Conflict;
    outcome.row = conflict.row;
  } catch (const SqlError& error) {
    // A stop ends the job as stopped; the transaction rolls back with it.
    if (connection.Interrupted()) throw;
    transaction.Rollback();
    outcome.kind = EditOutcome::Kind::Failed;
    outcome.row = row;
    outcome.message = error.Message();
    outcome.column = ColumnNamedIn(error.Message(), write.table, write.columns);
    // When the message names no known column, the first column written in the row stands in, so
    // that the grid has a cell to show.
    if (outcome.column < 0 && current && !current->values.empty()) outcome.column = current->values.front().first;
  }
  return outcome;
}

}  // namespace EditWriter
