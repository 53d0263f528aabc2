/*
 * Runs the editor's SQL text on the selected database through the shared records job and reports
 * how it ended. Run checks and splits the text, Start launches the job, a timer shows progress
 * through ShowProgress, and Finish shows the results, sets the tip, closes the history row and
 * updates the structure tree. FRunning guards the whole path: while it is set, the run commands
 * ask for a stop instead of starting. FStatements and FStatementAt describe the text under way and
 * are set before the job starts, because the progress tip and the closing reports read them.
 */
#include "views/SqlRunner.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/QueryPlan.h"
#include "data/sqltext/SqlScript.h"
#include "data/store/RunHistory.h"
#include "data/sqltext/SqlTextRun.h"
#include "kit/glyphs/ImageList.h"
#include "views/CatalogueTree.h"
#include "views/DatabaseNode.h"
#include "views/SqlResults.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
// Joins with a carriage return and adds none after the last line, so whatever the caller appends
// continues on that line.
QString Lines(std::initializer_list<const char*> lines) {
  QStringList texts;
  for (const char* line : lines) texts.append(QString::fromUtf8(line));
  return texts.join(QChar(13));
}

bool ControlsTransaction(const QString& word) {
  return word == QLatin1String("BEGIN") || word == QLatin1String("SAVEPOINT");
}

// The statement whose leading word decides the tip: the first one that
// does more than open a transaction.
QString LeadingStatement(const QStringList& statements) {
  // For BEGIN; INSERT …; COMMIT this gives the INSERT. A text that only opens a transaction gives
  // an empty string.
  for (const QString& statement : statements)
    if (!ControlsTransaction(SqlScript::LeadingWord(statement))) return statement;
  return QString();
}

// Said when a failure or a stop ended a transaction the text opened.
const QString kOpenTransactionRolledBack = QStringLiteral(" 已打开的事务已被回滚, 其中执行过的修改全部没有保留 ");

// "数据表", "视图", "索引" or "触发器" for an object kind of CREATE or DROP.
QString KindText(const QString& kind) {
  if (kind == QLatin1String("VIEW")) return QStringLiteral("视图");
  if (kind == QLatin1String("INDEX")) return QStringLiteral("索引");
  if (kind == QLatin1String("TRIGGER")) return QStringLiteral("触发器");
  // Any other kind, an empty one included, is called a table.
  return QStringLiteral("数据表");
}
}  // namespace

SqlRunner::SqlRunner(DataModule& dm, SqlWorkspace& view)
    : FDm(dm), FView(view), FProgressTimer(std::make_unique<QTimer>()) {
  FProgressTimer->setInterval(100);
  // The timer is its own context object and belongs to this runner, so the lambda cannot be called
  // once the runner is gone.
  QObject::connect(FProgressTimer.get(), &QTimer::timeout, FProgressTimer.get(), [this] { ShowProgress(); });
}

// The job's callbacks hold this object, so a run still going is stopped before the members are
// destroyed.
SqlRunner::~SqlRunner() { Stop(); }

// Gives the syntax help for a step number from StepOf. Texts that end in a number such as " 3. "
// are left open on purpose: ReportFailure appends the engine's message, which becomes the last
// item of the list.
QString SqlRunner::HelpText(int step) {
  switch (step) {
    case 1:
      return Lines({" 发生了如下可能的错误: ", " 1: SELECT 语句部分出现错误. 基本格式如下: ",
                    " SELECT ID, NAME, PATH FROM AA WHERE ID > 100 ORDER BY ID LIMIT 5 ", " 或 ",
                    " SELECT ID, NAME, PATH FROM AA WHERE NAME LIKE '%A%' ORDER BY ID LIMIT 5 ", "",
                    " 2: 要查询的数据表不在所选择的数据库中 ", "", " 3: "});
    case 2:
      return Lines({" 1. INSERT 的语句部分出现错误. 基本格式如下: ", "    INSERT INTO TEMP (ID, NAME) VALUES (1, 'AA') ", "",
                    " 2. 其它错误 ", "", " 3. "});
    case 3:
      return Lines({" 1. UPDATE 的语句部分出现错误. 基本格式如下: ", "    UPDATE TEMP SET NAME = 'AA' WHERE ID = 5 ", "",
                    " 2. 其它错误 ", "", " 3. "});
    case 4:
      return Lines({" 1. DELETE 的语句部分出现错误. 基本格式如下: ", "    DELETE FROM TEMP WHERE NAME LIKE '%A%' ", "",
                    "    DELETE FROM TEMP WHERE ID = 5 ", "", " 2. 其它错误 ", "", " 3. "});
    case 5:
      return Lines({" 在修改数据表名称时发生错误! ALTER 语句修改数据表的基本格式如下: ", " ALTER TABLE TMP RENAME TO NEWTMP "});
    case 6:
      return Lines({" 在修改数据表结构的列时发生错误! ALTER 语句修改数据表结构的列的基本格式如下: ",
                    " ALTER TABLE TMP ADD COLUMN S1 STRING "});
    case 7:
      return Lines({" 在修改数据表时发生其它错误! "});
    case 8:
      return Lines({" 1. DROP 的语句部分出现错误. 基本格式如下: ", "    DROP TABLE TEMP ", "", " 2. 其它错误 ", "", " 3. "});
    case 9:
      return Lines({" 1. CREATE 的语句部分出现错误. 基本格式如下: ", "    CREATE TABLE TEMP (ID INTEGER, NAME STRING) ", "",
                    " 2. 可能是(a. 数据表名称不能是数字开头", "    b. 数据表名称或字段名称只能是_字母/数字/下划线 ", "",
                    "    或其它合法字符.", "", " 3. 其它错误 ", "", " 4. "});
    default:
      return QString();
  }
}

// Blanks out the words CREATE and TABLE and looks at what is left. "CREATE TABLE (ID INTEGER)"
// leaves "(ID INTEGER)" and is refused, as is a bare "CREATE TABLE"; "CREATE VIEW V AS …" leaves
// "VIEW V AS …" and passes. Anything further is for the engine to judge.
bool SqlRunner::CheckCreateTableName(const QString& sql) {
  QString rest = sql.toUpper();
  rest = rest.replace(QStringLiteral("CREATE"), QStringLiteral(" ")).trimmed();
  rest = rest.replace(QStringLiteral("TABLE"), QStringLiteral(" ")).trimmed();
  if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('('))) return true;
  FDm.ShowMessage(QStringLiteral(" 创建新数据表时必须指定数据表名称, 格式: CREATE TABLE AA (ID: STRING) "));
  return false;
}


int SqlRunner::StepOf(const QString& statement) {
  const QString word = SqlScript::LeadingWord(statement);
  if (word == QLatin1String("SELECT")) return 1;
  if (word == QLatin1String("INSERT")) return 2;
  if (word == QLatin1String("UPDATE")) return 3;
  if (word == QLatin1String("DELETE")) return 4;
  if (word == QLatin1String("ALTER")) {
    const SqlScript::AlterInfo alter = SqlScript::AlterAction(statement);
    if (alter.Kind == SqlScript::AlterInfo::RenameTable) return 5;
    return alter.Kind == SqlScript::AlterInfo::AddColumn ? 6 : 7;
  }
  if (word == QLatin1String("DROP")) return 8;
  if (word == QLatin1String("CREATE")) return 9;
  return 0;
}

void SqlRunner::SyncTreeToTable(QTreeWidgetItem* dbNode, const QString& name) {
  // A text that names no table leaves the selection where it is.
  if (name.isEmpty()) return;
  // A table that is not in the tree, for instance one this text is about to create, selects the
  // database itself.
  QTreeWidgetItem* table = TreeNodes::FindNodeByName(dbNode, name, 0);
  FView.Tree()->setCurrentItem(table ? table : dbNode);
}

void SqlRunner::Stop() {
  if (FRunning) FDm.RecordsJob().Stop();
}

// Unlike Stop, this leaves FRunning set: the run counts as going until its end callback reaches
// Finish or the plan's callback. The tip is refreshed at once instead of at the next tick.
void SqlRunner::RequestStop() {
  if (!FRunning) return;
  FDm.RecordsJob().RequestStop();
  ShowProgress();
}

void SqlRunner::sbtnRunSQLClick() {
  if (FRunning) {
    RequestStop();
    return;
  }
  Run(FView.TextToRun());
}

void SqlRunner::RunStatementAtCaret() {
  if (FRunning) {
    RequestStop();
    return;
  }
  Run(FView.StatementAtCaret());
}

// Gives null after a message when the tree is empty or nothing is selected, so callers end without
// a message of their own.
SqlConnection* SqlRunner::SelectedConnection() {
  QTreeWidgetItem* selected = FView.SelectedNode();
  if (!FView.Tree() || FView.Tree()->topLevelItemCount() == 0 || !selected) {
    FDm.ShowMessage(QStringLiteral(" 没有数据库存在, 要先打开一个数据库或是新创建一个数据库 "));
    return nullptr;
  }
  return DatabaseNode::ConnectionOf(TreeNodes::DatabaseNodeOf(selected));
}

void SqlRunner::Run(const QString& typed) {
  // The engine reads a text only up to a NUL character: such a text would
  // run cut off. It is refused before anything runs or is stored.
  if (const qsizetype nul = typed.indexOf(QChar(0)); nul >= 0) {
    FDm.ShowMessage(QStringLiteral(" SQL 文本的第 %1 个字符是不可见的 NUL 字符, 无法执行 ").arg(nul + 1));
    return;
  }
  const QString text = TextUtils::TrimControl(typed);
  if (text.isEmpty()) {
    FDm.ShowMessage(QStringLiteral(" 没有输入任何 SQL 语句 "));
    return;
  }
  SqlConnection* connection = SelectedConnection();
  if (!connection) return;
  QTreeWidgetItem* dbNode = TreeNodes::DatabaseNodeOf(FView.SelectedNode());
  // Changes not yet written on the same database are settled first; the
  // same text runs once they are.
  if (!FDm.SettleEdits(connection, [this, typed] {
        if (!FRunning) Run(typed);
      }))
    return;
  const QStringList statements = SqlScript::SplitStatements(text);
  // All statements are checked before the first one runs: a nameless CREATE TABLE in third place
  // keeps the two before it from running too.
  for (const QString& statement : statements)
    if (SqlScript::LeadingWord(statement) == QLatin1String("CREATE") && !CheckCreateTableName(statement)) return;
  // A text that could not be stored (the settings store is locked or
  // read-only) still runs; the store's failure has been shown.
  const bool stored = FView.SaveQueryText(SqlScript::TableNameAsWritten(text));

  // The text runs on the selected database's connection, alone.
  FDm.RecordsJob().Stop();
  // value(0) gives an empty string when the split found no statement, where at(0) would be out of
  // range.
  SyncTreeToTable(dbNode, SqlScript::TableName(statements.value(0)));
  // A transaction still open on the connection would take in this text's statements, so it is
  // rolled back first.
  if (connection->InTransaction()) connection->ExecuteDirect(QStringLiteral("ROLLBACK"));
  Start(*connection, statements, text, stored);
}

// Reads the plan of one statement without storing the text or writing a history row. While a run
// is going it does nothing, where the run commands would stop it. The results on show stay, since
// only Start clears them.
void SqlRunner::ExplainStatementAtCaret() {
  if (FRunning) return;
  const QString statement = TextUtils::TrimControl(FView.StatementAtCaret());
  if (statement.isEmpty()) {
    FDm.ShowMessage(QStringLiteral(" 光标处没有 SQL 语句 "));
    return;
  }
  SqlConnection* connection = SelectedConnection();
  if (!connection) return;
  FDm.RecordsJob().Stop();
  FStatements = {statement};
  FStatementAt = 1;
  FView.SetTip(QStringLiteral(" 正在读取执行计划… "));
  // Shared by both callbacks: the job fills the list and the end callback reads it, long after
  // this function has returned.
  auto steps = std::make_shared<QList<PlanStep>>();
  SetRunning(true);
  FDm.RecordsJob().Start(
      *connection, [connection, statement, steps] { *steps = QueryPlan::Explain(*connection, statement); },
      [this, steps](std::exception_ptr failure, bool) {
        SetRunning(false);
        if (failure) {
          FView.SetTip(QString());
          try {
            // An exception_ptr gives its message only when thrown again, hence the rethrow inside
            // a try.
            std::rethrow_exception(failure);
          } catch (const std::exception& error) {
            FDm.ShowMessage(QStringLiteral(" 无法读取这条语句的执行计划: ") + QChar(13) + QString::fromUtf8(error.what()));
          }
          return;
        }
        FView.Results().ShowPlan(*steps);
        int scans = 0;
        for (const PlanStep& step : *steps) scans += step.FullScan ? 1 : 0;
        FView.SetTip(scans > 0 ? QStringLiteral(" 执行计划中有 %1 处全表扫描 ").arg(scans)
                               : QStringLiteral(" 执行计划中没有全表扫描 "));
        FView.FocusEditor();
      });
}

void SqlRunner::Start(SqlConnection& connection, const QStringList& statements, const QString& text,
                      bool storeWritable) {
  // The last result is let go before the next one is read.
  FView.Results().Clear();
  FDm.RecordsQuery().Close();
  FDm.SetError_ID(0);
  FView.SetTip(QString());
  FStatements = statements;
  FStatementAt = 0;
  // The history row is begun before the job, so a run that does not reach Finish still leaves a
  // row, shown as not ended.
  RecordStart(text, storeWritable);
  // Both callbacks hold the run, which keeps the outcome alive until Finish has read it.
  auto run = std::make_shared<SqlTextRun>(connection, statements);
  QElapsedTimer clock;
  clock.start();
  SqlJob& job = FDm.RecordsJob();
  // Comes before the job's start so that the SetRunning(false) of Finish is sure to be the later
  // call.
  SetRunning(true);
  // FStatementAt is handed to the run and read by ShowProgress meanwhile, which is why it is
  // loaded atomically there. The clock is copied already started, so the time told includes any
  // wait before the job's first statement.
  job.Start(
      connection, [this, run, &job] { run->Run(FStatementAt, job.Progress()); },
      [this, run, clock](std::exception_ptr failure, bool) { Finish(*run, failure, clock.elapsed()); });
}

void SqlRunner::RecordStart(const QString& text, bool tellFailure) {
  // 0 stands for a run without a history row. It is set first so that a Begin that throws leaves
  // no id, and RecordEnd then writes nothing.
  FHistoryId = 0;
  const SqlWorkspace::DatabaseNames database = FView.SelectedDatabase();
  try {
    FHistoryId = FView.History().Begin(text, database.path, database.name, QDateTime::currentDateTime());
  } catch (const std::exception& error) {
    // The run goes on without its history row; a store that could not
    // take the editor's text has been reported already.
    if (tellFailure) TellHistoryFailure(error);
  }
}

void SqlRunner::TellHistoryFailure(const std::exception& error) {
  FDm.ShowMessage(QStringLiteral(" 保存 SQL 执行历史到参数库时发生错误! ") + QChar(13) + QString::fromUtf8(error.what()));
}

void SqlRunner::RecordEnd(const SqlTextRun& run, qint64 elapsedMs, const QString& failure) {
  if (FHistoryId == 0) return;
  const SqlTextOutcome& outcome = run.Outcome();
  // The first reason found is kept: an exception, then a stop, then a failed statement, then a
  // transaction left open. A message still empty at the end marks the run as succeeded. With
  // FailedAt = 2 the row reads "第 2 条语句: " and the engine's message.
  QString message = failure;
  if (message.isEmpty() && outcome.Stopped) message = QStringLiteral("已停止执行");
  if (message.isEmpty() && outcome.FailedAt > 0)
    message = QStringLiteral("第 %1 条语句: %2").arg(outcome.FailedAt).arg(outcome.ErrorMessage);
  if (message.isEmpty() && outcome.LeftOpen) message = QStringLiteral("事务尚未提交, 已回滚");
  try {
    FView.History().End(FHistoryId, elapsedMs, outcome.RowsRead, outcome.Changed, message.isEmpty(), message);
  } catch (const std::exception& error) {
    TellHistoryFailure(error);
  }
  FHistoryId = 0;
  // Called even if End failed, because the row made by Begin is there to be shown.
  FView.HistoryChanged();
}

void SqlRunner::SetRunning(bool running) {
  FRunning = running;
  FView.sbtnRunSQL->setText(running ? QStringLiteral("停止执行") : QStringLiteral("执行 SQL 命令"));
  // The result tabs are locked while the connection is busy; Finish unlocks them again through
  // this method.
  FView.Results().Tabs()->setEnabled(!running);
  if (running) {
    // The first tick comes after 100 ms, so a shorter run shows no progress tip.
    FProgressTimer->start();
  } else {
    FProgressTimer->stop();
  }
}

void SqlRunner::ShowProgress() {
  // The most urgent state wins: a stop asked for, then a wait for a lock, then the count. For the
  // second of three statements with 1500 rows read the tip is " 正在执行第 2 条语句 (共 3 条), 已读取 1500 条记录
  // ".
  if (FDm.RecordsJob().Stopping()) {
    FView.SetTip(QStringLiteral(" 正在停止… "));
    return;
  }
  SqlConnection* connection = FDm.RecordsJob().Connection();
  if (connection && connection->WaitingForLock()) {
    FView.SetTip(QStringLiteral(" 数据库被其它程序锁定, 正在等待... "));
    return;
  }
  QString tip = FStatements.size() > 1
                    ? QStringLiteral(" 正在执行第 %1 条语句 (共 %2 条)").arg(FStatementAt.load()).arg(FStatements.size())
                    : QStringLiteral(" 正在执行 SQL 语句");
  if (const qint64 rows = FDm.RecordsJob().Progress(); rows > 0) tip += QStringLiteral(", 已读取 %1 条记录").arg(rows);
  FView.SetTip(tip + QLatin1Char(' '));
}

void SqlRunner::Finish(const SqlTextRun& run, std::exception_ptr failure, qint64 elapsedMs) {
  // Stops the timer before anything else, since a later tick would overwrite the closing tip.
  SetRunning(false);
  const SqlTextOutcome& outcome = run.Outcome();
  // Shown whatever the ending, so results read before a failure or a stop are not lost.
  FView.Results().Show(outcome, run.Connection());
  QString failureText;
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      failureText = QString::fromUtf8(error.what());
      FView.SetTip(QString());
      FDm.ShowMessage(failureText);
    }
  } else if (outcome.Stopped) {
    // The conditional takes in the whole sum after its colon. A wrapped text, or one stopped
    // before its first statement was done, is told as unchanged; an unwrapped one with Ran = 2
    // tells the 2, followed by the rollback sentence if the text had opened a transaction.
    FView.SetTip(outcome.Wrapped || outcome.Ran == 0
                     ? QStringLiteral(" 已停止执行, 数据库没有任何改变 ")
                     : QStringLiteral(" 已停止执行, 此前已执行的语句数 = %1 ").arg(outcome.Ran) +
                           (outcome.OpenTransactionRolledBack ? kOpenTransactionRolledBack : QString()));
  } else if (outcome.FailedAt > 0) {
    FView.SetTip(QString());
    ReportFailure(run);
  } else if (outcome.LeftOpen) {
    // Work is never held open silently: a transaction the text left open
    // was rolled back, and the user is told.
    const QString notice = QStringLiteral(" SQL 语句结束时事务尚未提交, 已回滚该事务中的全部修改! ");
    FView.SetTip(notice);
    FDm.ShowMessage(notice);
  } else {
    FView.SetTip(SuccessTip(run, elapsedMs));
  }
  // Both this and FollowCatalogue follow every ending, since a text that failed or was stopped
  // midway needs its history row closed and may have changed the catalogue.
  RecordEnd(run, elapsedMs, failureText);
  FollowCatalogue(run);
  FView.FocusEditor();
}

QString SqlRunner::SuccessTip(const SqlTextRun& run, qint64 elapsedMs) const {
  const SqlTextOutcome& outcome = run.Outcome();
  if (!outcome.Results.isEmpty()) {
    // The tip tells of the result in front, the last one.
    QString tip = QStringLiteral(" 记录数量 = %1 条,    查询用时 = %2 毫秒")
                      .arg(outcome.Results.last().Rows.rowCount)
                      .arg(elapsedMs);
    // With ResultCount = 12 and 10 results kept, the tip gives 12 and adds that the first 10 are
    // shown and 2 are not.
    if (outcome.ResultCount > 1) tip += QStringLiteral(",    结果数 = %1 个").arg(outcome.ResultCount);
    if (outcome.ResultCount > outcome.Results.size())
      tip += QStringLiteral(" (只显示前 %1 个, 其余 %2 个未显示)")
                 .arg(outcome.Results.size())
                 .arg(outcome.ResultCount - outcome.Results.size());
    return tip;
  }
  // Reached only when no statement returned rows. BEGIN and SAVEPOINT are passed over, so BEGIN;
  // UPDATE …; COMMIT is reported as an UPDATE.
  const QString statement = LeadingStatement(FStatements);
  const QString word = SqlScript::LeadingWord(statement);
  for (const char* change : {"INSERT", "UPDATE", "DELETE"})
    if (word == QLatin1String(change))
      return QStringLiteral(" 成功 %1 的记录数 = %2 条").arg(word).arg(outcome.Changed);
  if (word == QLatin1String("ALTER")) {
    switch (SqlScript::AlterAction(statement).Kind) {
      case SqlScript::AlterInfo::RenameTable:
        return QStringLiteral(" 成功修改了数据表的名称! ");
      case SqlScript::AlterInfo::AddColumn:
      case SqlScript::AlterInfo::RenameColumn:
      case SqlScript::AlterInfo::DropColumn:
        return QStringLiteral(" 成功修改了数据表的列结构!");
      case SqlScript::AlterInfo::None:
        // An ALTER that is not recognised leaves the switch and gets the general tip at the end.
        break;
    }
  }
  if (word == QLatin1String("DROP")) {
    const SqlScript::DroppedObjectInfo dropped = SqlScript::DroppedObject(statement);
    // The name is told as the text writes it where one is found, otherwise as DroppedObject gives
    // it.
    const QString written = SqlScript::TableNameAsWritten(statement);
    return QStringLiteral(" 成功删除 (DROP) %1 <%2> ").arg(KindText(dropped.Kind), written.isEmpty() ? dropped.Name : written);
  }
  if (word == QLatin1String("CREATE"))
    return QStringLiteral(" 成功创建 (CREATE) %1 ").arg(KindText(SqlScript::CreatedObject(statement).Kind));
  return QStringLiteral(" SQL 语句执行成功, 修改的记录数 = %1 条 ").arg(outcome.Changed);
}

void SqlRunner::ReportFailure(const SqlTextRun& run) {
  const SqlTextOutcome& outcome = run.Outcome();
  // FailedAt counts from 1: 3 is the element at index 2. value() gives an empty string rather than
  // failing when the index is out of range.
  const QString statement = FStatements.value(outcome.FailedAt - 1);
  const int step = StepOf(statement);
  FDm.SetError_ID(step);
  QString message;
  // The order matters: a missing table, a lock and a file error are sorted out first, so that the
  // syntax help goes only before errors the statement itself may have caused.
  if (outcome.MissingDropTable) {
    message = outcome.ErrorMessage;
  } else if (IsLockCode(outcome.ErrorCode)) {
    message = QStringLiteral(" 数据库被其它程序锁定, 无法执行 SQL 语句 ") + QChar(13) + outcome.ErrorMessage;
  } else if (IsFileCode(outcome.ErrorCode)) {
    // A full disk or a file that cannot be written says nothing about the
    // statement: no syntax help before the engine's message.
    message = outcome.ErrorMessage;
  } else {
    message = (step >= 1 && step <= 9 ? HelpText(step) : QString()) + outcome.ErrorMessage;
  }
  // A single statement needs no number. In an unwrapped text with FailedAt = 3 and Ran = 2 the
  // added line names statement 3 and the 2 done before it; a wrapped one is told as wholly rolled
  // back.
  if (FStatements.size() > 1) {
    message += QChar(13);
    message += outcome.Wrapped
                   ? QStringLiteral(" 第 %1 条语句执行失败, 全部语句已回滚, 数据库没有任何改变 ").arg(outcome.FailedAt)
                   : QStringLiteral(" 第 %1 条语句执行失败, 此前已执行的语句数 = %2 ").arg(outcome.FailedAt).arg(outcome.Ran);
  }
  if (outcome.OpenTransactionRolledBack) message += QChar(13) + kOpenTransactionRolledBack;
  FDm.ShowMessage(message);
}

void SqlRunner::FollowCatalogue(const SqlTextRun& run) {
  const SqlTextOutcome& outcome = run.Outcome();
  // Without a catalogue read by the run there are no lists to compare with, and the tree stays as
  // it is.
  if (!outcome.CatalogueRead) return;
  QList<QPair<QString, QString>> renames;
  // Only statements that ran count, in their order: renaming A to B and then B to C gives the
  // pairs (A, B) and (B, C), and reversing them would break the chain.
  for (int i = 0; i < outcome.Ran && i < FStatements.size(); ++i) {
    const SqlScript::AlterInfo alter = SqlScript::AlterAction(FStatements.at(i));
    if (alter.Kind == SqlScript::AlterInfo::RenameTable) renames.append({alter.Table, alter.NewName});
  }
  // A table or view made by a text that begins with its CREATE is selected.
  QString created;
  // After a failure or a stop the object may not exist, so nothing is selected then.
  if (outcome.FailedAt == 0 && !outcome.Stopped) {
    const SqlScript::CreatedObjectInfo object = SqlScript::CreatedObject(LeadingStatement(FStatements));
    if (object.Kind == QLatin1String("TABLE") || object.Kind == QLatin1String("VIEW"))
      created = TextUtils::TrimControl(object.Name);
  }
  SqlConnection* connection = FDm.RecordsJob().Connection();
  // The run may end inside a tree event (a click stops it): the tree is
  // changed once that event is over.
  QTimer::singleShot(0, &FView, [this, connection, tables = outcome.Tables, views = outcome.Views, renames, created] {
    QTreeWidget* tree = FView.Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* node = tree->topLevelItem(i);
      // The connection is only compared here, never dereferenced. The node is looked up anew
      // because the tree may have changed since the run ended.
      if (DatabaseNode::ConnectionOf(node) != connection) continue;
      const ImageList* images = FView.TreeImages();
      CatalogueTree::Follow(*tree, node, tables, views, renames, images ? images->Icon(1) : QIcon());
      // Has to come after Follow, which is given the new tables and views; before that the created
      // object may have no node to find.
      if (QTreeWidgetItem* made = created.isEmpty() ? nullptr : TreeNodes::FindNodeByName(node, created, 0))
        tree->setCurrentItem(made);
    }
  });
}
