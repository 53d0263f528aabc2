/*
 * Runs a list of statements in order on one connection and gathers rows, counts and the error, if
 * one occurs, in FOutcome. Run first decides whether to put its own transaction around them, then
 * hands each to RunStatement; a SqlError from the engine or from CheckDroppedTable ends the loop
 * and is recorded, not passed on. Whether or not that happened, Run then rolls back what is still
 * open and reads the table and view names, in this order, so that the names show what was really
 * kept.
 */
#include "data/sqltext/SqlTextRun.h"

#include <sqlite3.h>

#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/sqltext/SqlScript.h"

namespace {
bool LeadsWithAnyOf(const QStringList& statements, std::initializer_list<const char*> words) {
  for (const QString& statement : statements) {
    const QString lead = SqlScript::LeadingWord(statement);
    for (const char* word : words)
      if (lead == QLatin1String(word)) return true;
  }
  return false;
}
}  // namespace

SqlTextRun::SqlTextRun(SqlConnection& connection, QStringList statements)
    : FConnection(connection), FStatements(std::move(statements)) {}

bool SqlTextRun::ManagesTransaction(const QStringList& statements) {
  return LeadsWithAnyOf(statements, {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"});
}

bool SqlTextRun::NeedsNoTransaction(const QStringList& statements) {
  return LeadsWithAnyOf(statements, {"VACUUM", "ATTACH", "DETACH", "PRAGMA"});
}

void SqlTextRun::Run(std::atomic<qint64>& statement, std::atomic<qint64>& rows) {
  FOutcome.Wrapped = !ManagesTransaction(FStatements) && !NeedsNoTransaction(FStatements);
  int index = 0;
  // Whether the text's own transaction was open when its statement began.
  bool inOwnTransaction = false;
  try {
    if (FOutcome.Wrapped) FConnection.ExecuteDirect(QStringLiteral("BEGIN"));
    for (; index < FStatements.size(); ++index) {
      // The engine forgets an interrupt once no statement runs, so a stop
      // that falls between two statements is seen here.
      if (FConnection.Interrupted()) throw SqlError(SQLITE_INTERRUPT, QStringLiteral("interrupted"));
      statement = index + 1;
      // Must be read before the statement runs: a failing statement can make the engine end the
      // transaction, and afterwards nothing would show that one had been open.
      inOwnTransaction = !FOutcome.Wrapped && FConnection.InTransaction();
      RunStatement(index, rows);
      ++FOutcome.Ran;
    }
    if (FOutcome.Wrapped) FConnection.ExecuteDirect(QStringLiteral("COMMIT"));
  } catch (const SqlError& error) {
    FOutcome.Stopped = FConnection.Interrupted() || error.Code() == SQLITE_INTERRUPT;
    FOutcome.FailedAt = index + 1;
    FOutcome.ErrorCode = error.Code();
    FOutcome.ErrorMessage = error.Message();
    // A failed run keeps no rows: they would belong to a text that did not run.
    if (FOutcome.Wrapped) {
      FOutcome.Results.clear();
      FOutcome.ResultCount = 0;
      FOutcome.Changes.clear();
      FOutcome.RowsRead = 0;
      FOutcome.Changed = 0;
    }
  }
  RollBackOpenTransaction();
  // Comes after the rollback, since it also asks whether the transaction is really gone.
  FOutcome.OpenTransactionRolledBack = FOutcome.FailedAt > 0 && inOwnTransaction && !FConnection.InTransaction();
  ReadCatalogue();
}

void SqlTextRun::RunStatement(int index, std::atomic<qint64>& rows) {
  const QString& text = FStatements.at(index);
  CheckDroppedTable(text);
  SqlQuery query(&FConnection);
  query.SetSQL(text);
  query.SetRowCounter(&rows);
  // Rows go to the shared counter while the query runs; the returned number is that of changed
  // rows. A query that isn't active afterwards is listed under Changes.
  const qint64 changed = query.Run();
  FOutcome.Changed += changed;
  if (!query.IsActive()) {
    FOutcome.Changes.append({index + 1, text, changed});
    return;
  }
  FOutcome.RowsRead += query.RecordCount();
  // Counts before it compares: the 10th result is still kept, the 11th only raises ResultCount and
  // RowsRead.
  if (++FOutcome.ResultCount > SqlTextOutcome::kKeptResults) return;
  FOutcome.Results.append({index + 1, text, query.TakeResult()});
  TrimCells(FOutcome.Results.last().Rows);
}

// Runs just before its statement and not for the whole text up front, so a table created by an
// earlier statement of the same text is found.
void SqlTextRun::CheckDroppedTable(const QString& statement) {
  const SqlScript::DroppedObjectInfo dropped = SqlScript::DroppedObject(statement);
  if (dropped.Kind != QLatin1String("TABLE") || dropped.IfExists) return;
  // Table names match as the engine matches them: ASCII letters caseless.
  SqlQuery query(&FConnection);
  // A view of that name is left out of the count, so DROP TABLE on a view is reported as a missing
  // table. The names are bound as values and need no quoting.
  query.Prepare(QStringLiteral("SELECT count(*) FROM pragma_table_list WHERE name = :N COLLATE NOCASE "
                               "AND type <> 'view' AND (:S = '' OR schema = :S COLLATE NOCASE)"),
                {{":N", dropped.Name}, {":S", dropped.Schema}});
  query.Open();
  if (query.Value(0, 0) != QLatin1String("0")) return;
  FOutcome.MissingDropTable = true;
  // Thrown before the DROP reaches the engine, and caught in Run like an engine error, so it stops
  // the text and is rolled back in the same way.
  throw SqlError(SQLITE_ERROR, QStringLiteral(" 输入的 SQL 语句中要删除 (DROP) 的数据表名称 <") +
                                   SqlScript::TableNameAsWritten(statement) + QStringLiteral("> 不存在 "));
}

void SqlTextRun::RollBackOpenTransaction() {
  if (!FConnection.InTransaction()) return;
  // Set before the ROLLBACK, and only for a text that ran to its end without failing; after a
  // failure OpenTransactionRolledBack tells the story instead.
  if (!FOutcome.Wrapped && FOutcome.FailedAt == 0) FOutcome.LeftOpen = true;
  try {
    FConnection.ExecuteDirect(QStringLiteral("ROLLBACK"));
  } catch (const SqlError&) {
    // The engine already ended the transaction (an interrupted write does).
  }
}

void SqlTextRun::ReadCatalogue() {
  try {
    FOutcome.Tables = SqlCatalogue::UserTableNames(FConnection);
    FOutcome.Views = SqlCatalogue::ViewNames(FConnection);
    FOutcome.CatalogueRead = true;
  } catch (const SqlError&) {
    // Tables may already be filled when reading the views fails, so CatalogueRead has to be
    // checked before either list is used.
    FOutcome.CatalogueRead = false;
  }
}
