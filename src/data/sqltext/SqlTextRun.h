#pragma once
// Runs a SQL text that the user typed on a connection: every statement in
// order, whatever its kind. Meant to run as a SqlJob's work, off the
// window's thread; what happened is left in Outcome() for the window.
//
// A text that manages no transaction runs inside one transaction of its
// own: all or nothing. A text with its own BEGIN, COMMIT, SAVEPOINT, ...
// runs as written, and so does a text holding a statement the engine
// refuses inside a transaction (VACUUM, ATTACH, DETACH) or that does
// nothing there (PRAGMA). A transaction still open at the end, a failure or
// a stop is rolled back.
#include <QStringList>
#include <atomic>

#include "data/engine/SqlQuery.h"

class SqlConnection;

// A statement of the text that returned columns, with its rows.
struct StatementRows {
  // Its place in the text (1-based).
  int Index = 0;
  QString Statement;
  SqlResult Rows;
};

// A statement that returned no columns, with the rows it inserted,
// updated or deleted.
struct StatementChanges {
  int Index = 0;
  QString Statement;
  qint64 Changed = 0;
};

struct SqlTextOutcome {
  // How many statements' rows are kept; the rows of later ones are read
  // (the statement has to run to its end) and counted, not kept.
  static constexpr int kKeptResults = 10;
  // The rows of the first kKeptResults statements that returned columns,
  // in order, and how many statements returned columns in all.
  QList<StatementRows> Results;
  int ResultCount = 0;
  // Every statement that completed without returning columns.
  QList<StatementChanges> Changes;
  // Rows returned by every statement that returned columns, kept or not.
  qint64 RowsRead = 0;
  // Rows inserted, updated or deleted by the statements that completed.
  qint64 Changed = 0;
  // Statements that completed.
  int Ran = 0;
  // The text ran inside the run's own transaction.
  bool Wrapped = false;

  // The statement that failed (1-based; 0 when none did), the engine's
  // result code and message.
  int FailedAt = 0;
  int ErrorCode = 0;
  QString ErrorMessage;
  // The failure is a DROP TABLE of a table the database does not hold.
  bool MissingDropTable = false;
  // The text ended with its own transaction still open; it was rolled back.
  bool LeftOpen = false;
  // The failure or stop came inside a transaction the text opened, and that
  // transaction was rolled back (by the engine or by the run): none of its
  // statements was kept.
  bool OpenTransactionRolledBack = false;
  // The run was stopped.
  bool Stopped = false;

  // The database's tables and views after the run (the structure tree
  // follows them); CatalogueRead is false when they could not be read.
  QStringList Tables;
  QStringList Views;
  bool CatalogueRead = false;
};

class SqlTextRun {
 public:
  SqlTextRun(SqlConnection& connection, QStringList statements);

  // Runs the statements. The statement being run (1-based) is kept in
  // `statement`, the rows read so far in `rows`, both for a progress
  // display on another thread.
  void Run(std::atomic<qint64>& statement, std::atomic<qint64>& rows);
  const SqlTextOutcome& Outcome() const { return FOutcome; }
  SqlConnection& Connection() const { return FConnection; }
  SqlTextOutcome& Outcome() { return FOutcome; }

  // True when the text begins, ends or names transactions itself.
  static bool ManagesTransaction(const QStringList& statements);
  // True when a statement of the text must not run inside a transaction.
  static bool NeedsNoTransaction(const QStringList& statements);

 private:
  void RunStatement(int index, std::atomic<qint64>& rows);
  // Fails the run when a DROP TABLE names a table the database lacks.
  void CheckDroppedTable(const QString& statement);
  void RollBackOpenTransaction();
  void ReadCatalogue();

  SqlConnection& FConnection;
  QStringList FStatements;
  SqlTextOutcome FOutcome;
};
