/*
 * Takes a selected table through the designer to a changed database. Modify reads the structure
 * and opens the designer; Apply turns the design into a plan and shows it for confirmation; Run
 * executes the plan as a job; Follow then updates the stored columns and the tree and closes the
 * designer. A plan that is refused, not confirmed or fails while running leaves the designer open,
 * so the user's design is not lost.
 */
#include "app/TableAlteration.h"

#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "data/DataModule.h"
#include "data/alter/AlterPlan.h"
#include "data/alter/AlterRun.h"
#include "data/engine/SqlJob.h"
#include "data/sqltext/SqlScript.h"
#include "data/store/SettingsStore.h"
#include "dialogs/AlterPreviewDialog.h"
#include "kit/controls/TreeView.h"
#include "kit/glyphs/ImageList.h"
#include "views/CatalogueTree.h"
#include "views/TableDesignView.h"
#include "views/TreeNodes.h"

TableAlteration::TableAlteration(DataModule& dm, MainWindow& window, DatabaseJobs& jobs)
    : FDm(dm), FWindow(window), FJobs(jobs) {}

void TableAlteration::Modify() {
  QTreeWidgetItem* node = FWindow.tvDBStructure->currentItem();
  if (!TreeNodes::IsTableNode(node)) {
    FDm.ShowMessage(QStringLiteral(" 请选择要修改的数据表 (视图不能修改) "));
    return;
  }
  if (FWindow.Designing()) return;
  const DatabaseJobs::Target target = DatabaseJobs::TargetOf(node);
  if (!target.connection) return;
  // False ends this attempt. The callback starts Modify from the top, so the selection and its
  // connection are read afresh.
  if (!FDm.SettleEdits(target.connection, [this] { Modify(); })) return;
  FDm.RecordsJob().Stop();
  TableStructure table;
  try {
    table = ReadTableStructure(*target.connection, TreeNodes::ExactName(node));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 读取数据表的结构时发生错误! ") + QString::fromUtf8(error.what()));
    return;
  }
  FWindow.BeginDesign(QStringLiteral("修改"));
  FWindow.F_DesignTable->OpenForModify(target.databaseNode, table);
}

void TableAlteration::Apply(const AlterRequest& request) {
  // The target comes from the database node the designer was opened with, not from the tree's
  // current selection.
  const DatabaseJobs::Target target = DatabaseJobs::TargetOf(FWindow.F_DesignTable->DatabaseNode());
  // Run uses this same records job, so nothing is planned while it is busy.
  if (!target.connection || FDm.RecordsJob().Running()) return;
  AlterPlan plan;
  try {
    plan = PlanAlter(*target.connection, request);
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 读取数据表的结构时发生错误! ") + QString::fromUtf8(error.what()));
    return;
  }
  if (!plan.refusal.isEmpty()) {
    FDm.ShowMessage(QStringLiteral(" 设计中有以下问题, 请修改后再应用设计: ") + QChar(13) + plan.refusal);
    return;
  }
  const CallBackParams params = FWindow.DialogParams(QStringLiteral("修改数据表"));
  if (ConfirmAlter(&FWindow, params, plan)) Run(target, plan);
}

void TableAlteration::Run(const DatabaseJobs::Target& target, const AlterPlan& plan) {
  SqlJob& job = FDm.RecordsJob();
  SqlConnection* connection = target.connection;
  // Both functions hold their own copy of the plan and so do not depend on the local one in Apply.
  FJobs.Run(
      target, QStringLiteral("正在修改数据表"), DatabaseJobs::Progress::OfTotal,
      [connection, plan, &job] { AlterRun::Run(*connection, plan, job.Progress()); },
      [this, target, plan](const DatabaseJobs::JobEnd& end) {
        if (!end.Ok()) {
          // The design stays to be mended or tried again.
          FJobs.ShowAfterJob(end.message);
          return;
        }
        const QString text = QStringLiteral(" 数据表 <%1> 修改成功! ").arg(plan.newName);
        // A stop can arrive when the change is already complete. The job then counts as both
        // stopped and successful, and the success text is kept behind the note that the stop came
        // too late.
        FJobs.ShowAfterJob(end.stopped ? DatabaseJobs::TooLate() + text : text);
        // The zero timer lets this callback return before the tree and the designer change. With
        // the window as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, &FWindow, [this, target, plan] { Follow(target, plan); });
      },
      QStringLiteral(" 修改数据表 <%1> 时发生错误, 数据库没有任何改变! ").arg(plan.oldName), plan.rows);
}

void TableAlteration::Follow(const DatabaseJobs::Target& target, const AlterPlan& plan) {
  // The database may have left the tree in the meantime; then only the designer is closed.
  if (QTreeWidgetItem* databaseNode = FJobs.NodeInTree(target)) {
    // The two steps are guarded separately, so a failure with the stored columns does not keep the
    // tree from following.
    try {
      CarryVisibleColumns(databaseNode->text(0), plan);
    } catch (const std::exception& error) {
      FDm.ShowMessage(QString::fromUtf8(error.what()));
    }
    try {
      QList<QPair<QString, QString>> renames;
      if (plan.newName != plan.oldName) renames.append({plan.oldName, plan.newName});
      CatalogueTree::FollowDatabase(*FWindow.tvDBStructure, databaseNode, *target.connection, renames,
                                    FWindow.iltv->Icon(StructureTree::kTableImage));
    } catch (const std::exception& error) {
      FDm.ShowMessage(QString::fromUtf8(error.what()));
    }
  }
  // Closing comes last because it shows the table again, by then with the new names and columns in
  // place.
  FWindow.F_DesignTable->FinishModify();
}

void TableAlteration::CarryVisibleColumns(const QString& dbName, const AlterPlan& plan) {
  SettingsStore& store = FDm.Settings();
  QString stored;
  // Without a stored choice no list is written. With "id;name;old;" stored, removing old, renaming
  // name to title and adding note gives "id;title;note;".
  if (store.StoredVisibleColumns(dbName, plan.oldName, stored)) {
    QStringList columns;
    for (const QString& column : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      bool removed = false;
      for (const QString& gone : plan.removedColumns) removed = removed || SqlScript::SameName(gone, column.trimmed());
      if (removed) continue;
      QString name = column;
      // The comparison uses the stored name, not the one already replaced, so when two columns
      // swap names neither is renamed twice.
      for (const auto& rename : plan.renamedColumns)
        if (SqlScript::SameName(rename.first, column.trimmed())) name = rename.second;
      columns.append(name);
    }
    columns += plan.addedColumns;
    // The list is written under the old table name first; the rename below then moves it to the
    // new one.
    store.UpdateVisibleColumns(dbName, plan.oldName, columns.join(QLatin1Char(';')) + QLatin1Char(';'));
  }
  if (plan.newName != plan.oldName) store.RenameVisibleColumns(dbName, plan.oldName, plan.newName);
}
