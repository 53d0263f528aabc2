#pragma once
// Runs the SQL workspace's text on the selected database as the data
// module's records job, off the window's thread: every statement in order,
// in one transaction unless the text manages its own (SqlTextRun). While it
// runs, the run button stops it and the tip shows which statement runs and
// the rows read. Afterwards the grid shows the rows of the last statement
// that returned any, the tip says what the text did (chosen by its first
// statement's leading word), and the structure tree follows the catalogue.
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <memory>

class QTimer;
class QTreeWidgetItem;
class DataModule;
class SqlConnection;
class SqlTextRun;
class SqlWorkspace;

class SqlRunner {
 public:
  SqlRunner(DataModule& dm, SqlWorkspace& view);
  ~SqlRunner();

  // Starts a run of the text to run (the selection, else the whole
  // editor), or stops the one that runs.
  void sbtnRunSQLClick();
  // Runs the statement at the editor's caret, or stops the run.
  void RunStatementAtCaret();
  // Shows the query plan of the statement at the caret; nothing runs.
  void ExplainStatementAtCaret();
  // Stops a running run (its writes are rolled back) and waits for it.
  void Stop();
  // Stops a running run without waiting: it ends and tells what it did
  // while the window goes on painting.
  void RequestStop();
  bool Running() const { return FRunning; }
  // False (after its message) when a CREATE TABLE names no table.
  bool CheckCreateTableName(const QString& sql);
  // Help text shown before the engine's message when step 1 to 9 fails.
  static QString HelpText(int step);
  // The step (1 to 9) whose help text belongs to a statement; 0 for none.
  static int StepOf(const QString& statement);

 private:
  // Checks, stores and starts a run of the text.
  void Run(const QString& typed);
  // The connection of the selected database; none (after the message)
  // when no database is there.
  SqlConnection* SelectedConnection();
  void Start(SqlConnection& connection, const QStringList& statements, const QString& text, bool storeWritable);
  void Finish(const SqlTextRun& run, std::exception_ptr failure, qint64 elapsedMs);
  // The run's row in the history: written as it starts, completed as it ends.
  void RecordStart(const QString& text, bool tellFailure);
  void RecordEnd(const SqlTextRun& run, qint64 elapsedMs, const QString& failure);
  void TellHistoryFailure(const std::exception& error);
  // The tip of a run that succeeded.
  QString SuccessTip(const SqlTextRun& run, qint64 elapsedMs) const;
  void ReportFailure(const SqlTextRun& run);
  // After the window's current event: the database node of the connection
  // follows the catalogue the run read.
  void FollowCatalogue(const SqlTextRun& run);
  void SyncTreeToTable(QTreeWidgetItem* dbNode, const QString& name);
  void ShowProgress();
  void SetRunning(bool running);

  DataModule& FDm;
  SqlWorkspace& FView;
  bool FRunning = false;
  QStringList FStatements;
  // The running text's history row; 0 when it could not be written.
  qint64 FHistoryId = 0;
  // The statement that runs (1-based), moved on by the worker.
  std::atomic<qint64> FStatementAt{0};
  std::unique_ptr<QTimer> FProgressTimer;
};
