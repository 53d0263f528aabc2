/*
 * Takes a CSV file into a database, as a new table or as more rows of an existing one. Both
 * commands meet in Import, where an empty table name means a new table. Import settles pending
 * edits, asks for the file and lets the dialog make a plan; Run carries that plan out as a
 * database job, and ShowTable brings the tree in line afterwards. A cancelled file choice or
 * dialog ends the import before any job starts.
 */
#include "app/DataImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "data/DataModule.h"
#include "data/design/TableDesign.h"
#include "data/engine/SqlJob.h"
#include "data/transfer/CsvImport.h"
#include "dialogs/ImportCsvDialog.h"
#include "kit/controls/TreeView.h"
#include "kit/glyphs/ImageList.h"
#include "views/CatalogueTree.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
QString Finished(const ImportPlan& plan, qint64 rows, qint64 elapsedMs) {
  return QStringLiteral(" 已从 <%1> 导入 %2 条记录到数据表 <%3>, 用时 %4 毫秒 ")
      .arg(plan.path)
      .arg(rows)
      .arg(plan.table)
      .arg(elapsedMs);
}
}  // namespace

DataImport::DataImport(DataModule& dm, MainWindow& window, DatabaseJobs& jobs)
    : FDm(dm), FWindow(window), FJobs(jobs) {}

void DataImport::ImportIntoNewTable() {
  const DatabaseJobs::Target target = FJobs.SelectedDatabase();
  if (!target.connection) {
    FDm.ShowMessage(QStringLiteral(" 请选择要导入数据的数据库 "));
    return;
  }
  Import(target, QString());
}

void DataImport::ImportIntoSelectedTable() {
  QTreeWidgetItem* node = FWindow.tvDBStructure->currentItem();
  if (!TreeNodes::IsTableNode(node)) {
    FDm.ShowMessage(QStringLiteral(" 请选择要导入数据的数据表 (视图不能导入) "));
    return;
  }
  Import(DatabaseJobs::TargetOf(node), TreeNodes::ExactName(node));
}

// The callback given to SettleEdits repeats this whole call with its own copies of both arguments,
// so a false answer can simply return here. The file is asked for only after the edits are
// settled, so a repeated call does not ask twice.
void DataImport::Import(const DatabaseJobs::Target& target, const QString& table) {
  if (!target.connection) return;
  // Changes not yet written are settled first: the import's transaction
  // would otherwise meet them.
  if (!FDm.SettleEdits(target.connection, [this, target, table] { Import(target, table); })) return;
  const QString path = FDm.Prompts().OpenFileName(QStringLiteral("导入 CSV"), QFileInfo(target.path).absolutePath(),
                                                  QStringLiteral("CSV 文件 (*.csv *.tsv *.txt);;所有文件 (*)"));
  if (path.isEmpty()) return;
  // The dialog reads the catalogue on this connection: nothing else may
  // use it meanwhile.
  FDm.RecordsJob().Stop();
  SqlConnection& connection = *target.connection;
  // Stays empty for a new table; for an existing one it carries the table's columns to the dialog.
  QStringList columns;
  if (!table.isEmpty()) {
    try {
      columns = CsvImport::TableColumns(connection, table);
    } catch (const std::exception& error) {
      FDm.ShowMessage(QStringLiteral(" 读取数据表 <%1> 的字段时发生错误! ").arg(table) + QString::fromUtf8(error.what()));
      return;
    }
  }
  const CallBackParams params = FWindow.DialogParams(QStringLiteral("导入 CSV"));
  // A failed read of the catalogue is answered as a problem text like a refused name, so no
  // standard exception leaves the callback.
  const auto nameProblem = [&connection](const QString& name) {
    try {
      return TableDesign::NewTableNameProblem(connection, name);
    } catch (const std::exception& error) {
      return QStringLiteral(" 读取数据库中已有的名称时发生错误! ") + QString::fromUtf8(error.what());
    }
  };
  // Only the last suffix is cut: orders.old.csv suggests the table name orders.old.
  const QString suggested = table.isEmpty() ? QFileInfo(path).completeBaseName() : table;
  const std::optional<ImportPlan> plan = ChooseImportPlan(&FWindow, params, path, suggested, columns, nameProblem);
  if (plan) Run(target, *plan);
}

void DataImport::Run(const DatabaseJobs::Target& target, const ImportPlan& plan) {
  // The work writes the row count and the end handler reads it. Both closures share ownership, so
  // the count and the clock live as long as either closure does, whatever happens to this call's
  // frame.
  auto rows = std::make_shared<qint64>(0);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  SqlJob& job = FDm.RecordsJob();
  SqlConnection* connection = target.connection;
  // The file's size in bytes is passed as the total for the progress. The job reference captured
  // by the work is the data module's own, not a local object.
  FJobs.Run(
      target, QStringLiteral("正在导入数据"), DatabaseJobs::Progress::OfTotal,
      [connection, plan, rows, &job] { *rows = CsvImport::Import(*connection, plan, job.Progress()); },
      [this, target, plan, rows, clock](const DatabaseJobs::JobEnd& end) {
        if (!end.Ok()) {
          FJobs.ShowAfterJob(end.message);
          return;
        }
        const QString text = Finished(plan, *rows, clock->elapsed());
        // An end that is both good and stopped means the stop came after the work had succeeded.
        // The rows are in, so the usual report is shown with the too-late text before it.
        FJobs.ShowAfterJob(end.stopped ? DatabaseJobs::TooLate() + text : text);
        // The job may end inside a tree event (a click stops it): the tree
        // changes once that event is over.
        QTimer::singleShot(0, &FWindow, [this, target, table = plan.table, created = plan.createTable] {
          ShowTable(target, table, created);
        });
      },
      QStringLiteral(" 导入 <%1> 时发生错误, 数据库没有任何改变! ").arg(plan.path), QFileInfo(plan.path).size());
}

// Finds the database's node afresh, because the tree may have changed while the job ran; without a
// node there is nothing to show. For an existing table the walk goes from the current item up
// through its parents, so the records are also refreshed when an item below the table is selected.
void DataImport::ShowTable(const DatabaseJobs::Target& target, const QString& table, bool created) {
  QTreeWidget& tree = *FWindow.tvDBStructure;
  QTreeWidgetItem* databaseNode = FJobs.NodeInTree(target);
  if (!databaseNode) return;
  if (!created) {
    // Rows added to the table whose records are shown are read again.
    for (QTreeWidgetItem* item = tree.currentItem(); item; item = item->parent())
      if (TreeNodes::NodeLevel(item) == 3 && TreeNodes::DatabaseNodeOf(item) == databaseNode &&
          TreeNodes::ExactName(item) == table)
        FWindow.F_TableRecords->RefreshWhenShown();
    return;
  }
  try {
    CatalogueTree::FollowDatabase(tree, databaseNode, *target.connection, {},
                                  FWindow.iltv->Icon(StructureTree::kTableImage));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QString::fromUtf8(error.what()));
    return;
  }
  // Looked up only after the tree has followed the database, so that the new table's node can be
  // among the children. A missing group ends the loop at once.
  QTreeWidgetItem* group = TreeNodes::FindGroup(databaseNode, TreeNodes::kTablesGroup);
  for (int row = 0; group && row < group->childCount(); ++row)
    if (TreeNodes::ExactName(group->child(row)) == table) {
      TreeNodes::ExpandAll(group);
      tree.setCurrentItem(group->child(row));
    }
}
