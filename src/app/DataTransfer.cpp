/*
 * Writes a table or view, the shown records, a query's result or a whole database to a file. All
 * but the last are reduced to a SELECT with its values and meet in Export, which asks for the
 * options; the database dump needs none. Both ways then pass through AskDestination for the path
 * and RunExport for the job, so replacing a file and reporting the end work alike for each kind of
 * export.
 */
#include "app/DataTransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTreeWidget>
#include <memory>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "data/engine/SqlJob.h"
#include "data/sqltext/SqlScript.h"
#include "data/transfer/DataExport.h"
#include "dialogs/ExportDialog.h"
#include "kit/controls/TreeView.h"
#include "views/RecordsView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
// Indexed, like the filters below, by the number of the chosen format, so both lists must keep the
// order of that enumeration. Format 3 gives xlsx and the Excel filter.
const char* const kExtensions[] = {"csv", "tsv", "json", "xlsx", "sql"};
const char* const kFilters[] = {"CSV 文件 (*.csv)", "TSV 文件 (*.tsv *.txt)", "JSON 文件 (*.json)",
                                "Excel 文件 (*.xlsx)", "SQL 文件 (*.sql)"};

QString Finished(const QString& path, const ExportResult& result, qint64 elapsedMs) {
  QString text = QStringLiteral(" 已导出 %1 条记录到 <%2>, 用时 %3 毫秒 ").arg(result.rows).arg(path).arg(elapsedMs);
  if (result.sheets > 1)
    text += QStringLiteral("(记录超过一个工作表的容量, 分在 %1 个工作表中) ").arg(result.sheets);
  return text;
}
}  // namespace

DataTransfer::DataTransfer(DataModule& dm, MainWindow& window, DatabaseJobs& jobs)
    : FDm(dm), FWindow(window), FJobs(jobs) {}

void DataTransfer::ExportTable() {
  QTreeWidgetItem* node = FWindow.tvDBStructure->currentItem();
  // Level 3 holds tables and views alike, and both can be read by a SELECT; the import asks for a
  // table node instead.
  if (TreeNodes::NodeLevel(node) != 3) {
    FDm.ShowMessage(QStringLiteral(" 请选择要导出的数据表或视图 "));
    return;
  }
  // The exact name serves twice: quoted inside the statement, and unquoted as the suggested file
  // name.
  const QString name = TreeNodes::ExactName(node);
  Export(DatabaseJobs::TargetOf(node), QStringLiteral("SELECT * FROM %1").arg(SqlScript::QuotedName(name)), {}, name);
}

void DataTransfer::ExportShownRecords() {
  RecordsView& view = *FWindow.F_TableRecords;
  Values values;
  // Fills the values that belong to the statement, so the two must travel together to the export.
  // An empty statement means there is nothing to export, and the command ends without a message.
  const QString select = view.ShownRowsStatement(values);
  if (select.isEmpty()) return;
  Export(FJobs.SelectedDatabase(), select, values, view.ShownTable());
}

// The SQL page's result is read again by its statement (a query; the
// export refuses one that would change the database).
void DataTransfer::ExportSqlResult() {
  SqlWorkspace& workspace = *FWindow.F_SQLText;
  const DatabaseJobs::Target target = FJobs.SelectedDatabase();
  if (workspace.ResultStatement().isEmpty() || workspace.Running()) return;
  // The statement is run again, so it must go to the connection that gave the result. The tree's
  // selection may have moved to another database since then, where the same text could fail or
  // read other rows.
  if (target.connection != workspace.ResultConnection()) {
    FDm.ShowMessage(QStringLiteral(" 请先选择执行这条查询的数据库 "));
    return;
  }
  Export(target, workspace.ResultStatement(), {}, QStringLiteral("查询结果"));
}

void DataTransfer::Export(const DatabaseJobs::Target& target, const QString& select, const Values& values,
                          const QString& name) {
  if (!target.connection) return;
  const CallBackParams params = FWindow.DialogParams(QStringLiteral("导出数据"));
  const std::optional<ExportOptions> options = ChooseExportOptions(&FWindow, FDm, params, name);
  if (!options) return;
  const auto format = static_cast<std::size_t>(options->format);
  // For the table orders of /data/shop.db and the CSV format, the suggestion is /data/orders.csv.
  // The closure copies the statement, values and options, because it may be called after this
  // method has returned.
  AskDestination(QFileInfo(target.path).absolutePath(), name + QLatin1Char('.') + QLatin1String(kExtensions[format]),
                 QString::fromUtf8(kFilters[format]), [this, target, select, values, options](const QString& path) {
                   SqlConnection* connection = target.connection;
                   RunExport(target, QStringLiteral("正在导出数据"), path,
                             [connection, select, values, path, options](std::atomic<qint64>& progress) {
                               return DataExport::ExportQuery(*connection, select, values, path, *options, progress);
                             });
                 });
}

void DataTransfer::ExportDatabase() {
  const DatabaseJobs::Target target = FJobs.SelectedDatabase();
  if (!target.connection) {
    FDm.ShowMessage(QStringLiteral(" 请选择要导出的数据库 "));
    return;
  }
  // The suggestion drops only the last suffix, so shop.v2.db becomes shop.v2.sql beside the
  // database.
  const QFileInfo file(target.path);
  AskDestination(file.absolutePath(), file.completeBaseName() + QStringLiteral(".sql"), QStringLiteral("SQL 文件 (*.sql)"),
                 [this, target](const QString& path) {
                   SqlConnection* connection = target.connection;
                   RunExport(target, QStringLiteral("正在导出数据库"), path, [connection, path](std::atomic<qint64>& progress) {
                     return DataExport::DumpDatabase(*connection, path, progress);
                   });
                 });
}

void DataTransfer::RunExport(const DatabaseJobs::Target& target, const QString& doing, const QString& path,
                             const std::function<ExportResult(std::atomic<qint64>&)>& work) {
  // Shared between the work, which stores the result, and the end handler, which reads it only
  // after a good end. The clock starts before the job is handed over, so the reported time covers
  // the whole run.
  auto result = std::make_shared<ExportResult>();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  SqlJob& job = FDm.RecordsJob();
  FJobs.Run(
      target, doing, DatabaseJobs::Progress::Rows, [work, result, &job] { *result = work(job.Progress()); },
      [this, path, result, clock](const DatabaseJobs::JobEnd& end) {
        if (!end.Ok()) {
          FJobs.ShowAfterJob(end.message);
          return;
        }
        const QString text = Finished(path, *result, clock->elapsed());
        // Stopped together with a good end means the stop came too late: the export is complete
        // and is reported as such, after the too-late text.
        FJobs.ShowAfterJob(end.stopped ? DatabaseJobs::TooLate() + text : text);
      },
      QStringLiteral(" 导出到 <%1> 时发生错误, 原有的文件没有改变! ").arg(path));
}

// Calls the writer at once for a new path. For an existing file the writer is handed to the
// confirmation with copies of itself and the path, so the answer may come after this call has
// returned. An empty path is a cancelled choice and writes nothing.
void DataTransfer::AskDestination(const QString& folder, const QString& suggested, const QString& filter,
                                  const std::function<void(const QString&)>& write) {
  const QString path =
      FDm.Prompts().SaveFileName(QStringLiteral("导出数据"), QDir(folder).filePath(suggested), filter);
  if (path.isEmpty()) return;
  if (!QFileInfo::exists(path)) {
    write(path);
    return;
  }
  FDm.Prompts().Confirm(QStringLiteral(" 文件 <%1> 已存在, 要替换它吗? ").arg(path), [write, path] { write(path); });
}
