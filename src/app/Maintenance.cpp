#include "app/Maintenance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/DatabaseJobs.h"
#include "app/MainWindow.h"
#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/catalogue/DropEffects.h"
#include "data/engine/BackupLeftovers.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlServices.h"
#include "data/engine/SqlTransaction.h"
#include "data/sqltext/DmlTemplate.h"
#include "data/sqltext/SqlScript.h"
#include "data/store/SettingsStore.h"
#include "dialogs/InputBoxDialog.h"
#include "kit/chrome/TitleBar.h"
#include "kit/controls/TreeView.h"
#include "kit/text/SqlEditor.h"
#include "views/DatabaseNode.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
const QString kRenameLabel = QStringLiteral("在 Tfrm20210425.mBtnTableUpdateNameClick 例程中, ");
const QString kDeleteLabel = QStringLiteral("在 Tfrm20210425.mBtnDeleteTableClick 例程中, ");

// A backup that runs writes its files at every step and waits at most
// 10 s for a lock: files of its naming untouched for longer than this (and
// open in no process here) belong to none that runs, even one of another
// computer on a shared folder.
constexpr qint64 kLeftoverAgeSeconds = 120;

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString Listed(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted.append(QLatin1Char('[') + name + QLatin1Char(']'));
  return quoted.join(QStringLiteral(", "));
}
}  // namespace

Maintenance::Maintenance(DataModule& dm, MainWindow& window, DatabaseJobs& jobs)
    : FDm(dm), FWindow(window), FJobs(jobs) {}

Maintenance::~Maintenance() = default;

QString Maintenance::BackupPathOf(const QString& databasePath) {
  const QFileInfo file(databasePath);
  QString name = file.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) name.truncate(dot);
  return file.dir().filePath(name + QStringLiteral(".backup"));
}

void Maintenance::OptimizeDatabase() {
  // Changes not yet written on the database are settled first.
  if (!FDm.SettleEdits(FJobs.SelectedDatabase().connection, [this] { OptimizeDatabase(); })) return;
  const QString label = QStringLiteral(" mBtnOptimizeDBClick ");
  FDm.SetError_Str(label);
  if (!FWindow.tvDBStructure->currentItem()) {
    FDm.ShowMessage(QStringLiteral(" 请选择一个要进行优化的数据库! "));
    return;
  }
  FDm.Prompts().Confirm(QStringLiteral(" 确定对所选择的数据库进行<优化>吗? "), [this, label] {
    const DatabaseJobs::Target target = FJobs.SelectedDatabase();
    if (!target.connection) return;
    const qint64 before = QFileInfo(target.path).size();
    SqlConnection* connection = target.connection;
    FJobs.Run(
        target, QStringLiteral("正在优化数据库"), DatabaseJobs::Progress::None, [connection] { connection->ExecuteDirect(QStringLiteral("VACUUM")); },
        [this, path = target.path, before](const DatabaseJobs::JobEnd& end) {
          if (!end.Ok()) {
            FJobs.ShowAfterJob(end.message);
            return;
          }
          const QString message = QStringLiteral(" 数据库优化完成, 文件大小由 %1 字节变为 %2 字节 ")
                                      .arg(before)
                                      .arg(QFileInfo(path).size());
          FJobs.ShowAfterJob(end.stopped ? DatabaseJobs::TooLate() + message : message);
        },
        label + QStringLiteral("例程中, 对所选数据库进行优化时发生错误! "));
  });
}

bool Maintenance::RefuseBackupDestination(const QString& source, const QString& destination) {
  const QString target = QFileInfo(destination).absoluteFilePath();
  auto same = [&target](const QString& path) {
    const QFileInfo file(path);
    return file.absoluteFilePath() == target ||
           (file.exists() && file.canonicalFilePath() == QFileInfo(target).canonicalFilePath());
  };
  bool registered = same(source);
  for (const QString& path : FDm.Settings().RegisteredPaths()) registered = registered || same(path);
  if (!registered) return false;
  FDm.ShowMessage(QStringLiteral(" 备份文件 <%1> 是所选数据库本身或另一个已登记的数据库, 不能用备份覆盖它 ").arg(destination));
  return true;
}

void Maintenance::BackupDatabase() {
  // Changes not yet written on the database are settled first.
  if (!FDm.SettleEdits(FJobs.SelectedDatabase().connection, [this] { BackupDatabase(); })) return;
  const QString label = QStringLiteral(" mBtnBackupDBClick ");
  FDm.SetError_Str(label);
  if (!FWindow.tvDBStructure->currentItem()) {
    FDm.ShowMessage(QStringLiteral(" 请选择一个要进行备份的数据库! "));
    return;
  }
  FDm.Prompts().Confirm(QStringLiteral(" 确定对所选择的数据库进行<备份>吗? "), [this] {
    const DatabaseJobs::Target target = FJobs.SelectedDatabase();
    if (!target.connection) return;
    const QString destination = BackupPathOf(target.path);
    try {
      if (RefuseBackupDestination(target.path, destination)) return;
    } catch (const std::exception& error) {
      FDm.ShowMessage(FDm.Error_Str() + QStringLiteral("例程中, 对所选数据库进行备份时发生错误! ") + ErrorText(error));
      return;
    }
    if (!QFileInfo::exists(destination)) {
      StartBackup(target, destination);
      return;
    }
    FDm.Prompts().Confirm(QStringLiteral(" 备份文件 <%1> 已经存在, 要用这次的备份替换它吗? ").arg(destination),
                          [this, target, destination] { StartBackup(target, destination); });
  });
}

void Maintenance::RemoveBackupLeftovers() {
  QStringList destinations;
  try {
    for (const QString& path : FDm.Settings().RegisteredPaths()) destinations.append(BackupPathOf(path));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 查找未完成的备份留下的文件时发生错误! ") + ErrorText(error));
    return;
  }
  RemoveLeftoversOf(destinations);
}

void Maintenance::RemoveLeftoversOf(const QStringList& destinations) {
  QStringList removed;
  for (const QString& destination : destinations)
    removed += BackupLeftovers::RemoveStale(destination, kLeftoverAgeSeconds);
  if (!removed.isEmpty())
    FDm.ShowMessage(QStringLiteral(" 已删除未完成的备份留下的文件: ") + removed.join(QStringLiteral(", ")) + QLatin1Char(' '));
}

// The copy goes into a new file beside the destination and replaces it
// only when complete, so a failed or stopped backup leaves the previous
// one as it was.
void Maintenance::StartBackup(const DatabaseJobs::Target& target, const QString& destination) {
  const QString failureText = FDm.Error_Str() + QStringLiteral("例程中, 对所选数据库进行备份时发生错误! ");
  RemoveLeftoversOf({destination});
  QTemporaryFile partial(destination + QStringLiteral(".XXXXXX.partial"));
  partial.setAutoRemove(false);
  if (!partial.open()) {
    FDm.ShowMessage(failureText + QStringLiteral(" 无法在文件夹 <%1> 中写入文件: %2 ")
                                      .arg(QFileInfo(destination).absolutePath(), partial.errorString()));
    return;
  }
  partial.close();
  const QString partialPath = partial.fileName();
  SqlConnection* connection = target.connection;
  SqlJob& job = FDm.RecordsJob();
  FJobs.Run(
      target, QStringLiteral("正在备份数据库"), DatabaseJobs::Progress::Percent,
      [connection, partialPath, &job] { SqlServices::BackupInto(*connection, partialPath, job.Progress()); },
      [this, partialPath, destination, failureText, source = target.path](const DatabaseJobs::JobEnd& end) {
        const bool ok = end.Ok();
        QString message = end.message;
        // The finished copy is readable like the database it copies. Only
        // now: a read-only database's permissions given to the partial file
        // before the copy would forbid the copy itself.
        if (ok) QFile::setPermissions(partialPath, QFileInfo(source).permissions());
        if (ok && std::rename(QFile::encodeName(partialPath).constData(), QFile::encodeName(destination).constData()) == 0) {
          message = QStringLiteral(" 数据库已备份到 <%1> ").arg(destination);
          if (end.stopped) message.prepend(DatabaseJobs::TooLate());
        } else {
          BackupLeftovers::RemovePartial(partialPath);
          if (ok) message = failureText + QStringLiteral(" 无法用新的备份替换 <%1> ").arg(destination);
        }
        if (!message.isEmpty()) FJobs.ShowAfterJob(message);
      },
      failureText);
}

void Maintenance::ReplaceEditorText(const QString& text) {
  QTextCursor cursor(FWindow.F_SQLText->mmoSQLText->document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();
}

void Maintenance::PutDMLTemplate(QTreeWidgetItem* node, Template kind) {
  QTreeWidgetItem* table = nullptr;
  switch (TreeNodes::NodeLevel(node)) {
    case 1:
      if (QTreeWidgetItem* group = TreeNodes::FindGroup(node, TreeNodes::kTablesGroup); group && group->childCount())
        table = group->child(0);
      break;
    case 2:
      if (node->childCount()) table = node->child(0);
      break;
    case 3:
      table = node;
      break;
    case 4:
      table = node->parent();
      break;
    default:
      break;
  }
  // A database without tables has no template to show.
  SqlConnection* connection = DatabaseNode::ConnectionOf(TreeNodes::DatabaseNodeOf(table));
  if (!table || !connection) return;
  if (table != node) FWindow.tvDBStructure->setCurrentItem(table);
  const QString name = TreeNodes::ExactName(table);
  QString text;
  try {
    text = DmlTemplate::Text(kind, name, DmlTemplate::ColumnsOf(*connection, name));
  } catch (const std::exception& error) {
    FDm.ShowMessage(QStringLiteral(" 读取数据表 <%1> 的字段时发生错误! ").arg(name) + QChar(13) + ErrorText(error));
    return;
  }
  ReplaceEditorText(text);
  FWindow.tbcContent->setCurrentWidget(FWindow.PageOf(QStringLiteral("tbtmSQL")));
}


void Maintenance::RenameTable() {
  // Changes not yet written on the database are settled first.
  if (!FDm.SettleEdits(FJobs.SelectedDatabase().connection, [this] { RenameTable(); })) return;
  FDm.SetError_Str(kRenameLabel);
  QTreeWidgetItem* node = FWindow.tvDBStructure->currentItem();
  if (TreeNodes::NodeLevel(node) != 3) return;
  InputBoxParams params(QStringLiteral("修改数据表名称"));
  params.Prompt = QStringLiteral("新的名称");
  params.FormScale = FWindow.ContentScale();
  params.FormColor = FWindow.tbTitleBar->FormColor();
  params.FontColor = FWindow.tbTitleBar->FontColor();
  params.StyleBook = FWindow.stylbk1;
  ShowInputBox(&FWindow, params, [this, node](int result, const QString& text) {
    // The node may have gone while the box was open (a SQL run that
    // dropped it ends meanwhile): then it is no longer the selected one.
    if (result == 1 && !text.isEmpty() && FWindow.tvDBStructure->currentItem() == node) Rename(node, text);
  });
}

void Maintenance::Rename(QTreeWidgetItem* node, const QString& newName) {
  QTreeWidgetItem* databaseNode = TreeNodes::DatabaseNodeOf(node);
  SqlConnection* connection = DatabaseNode::ConnectionOf(databaseNode);
  if (!connection) return;
  const QString oldName = TreeNodes::ExactName(node);
  FDm.RecordsJob().Stop();
  SqlTransaction transaction(connection);
  try {
    transaction.StartTransaction();
    // The engine refuses a new name that differs in letter case only (it
    // is "already" taken): such a rename goes by a name of its own.
    QString from = oldName;
    if (oldName != newName && SqlScript::SameName(oldName, newName)) {
      const QString step = newName + QStringLiteral("_rename_") + QString::number(QDateTime::currentMSecsSinceEpoch());
      connection->ExecuteOne(QStringLiteral(" ALTER TABLE ") + SqlScript::QuotedName(from) + QStringLiteral(" RENAME TO ") +
                             SqlScript::QuotedName(step) + QLatin1Char(' '));
      from = step;
    }
    connection->ExecuteOne(QStringLiteral(" ALTER TABLE ") + SqlScript::QuotedName(from) + QStringLiteral(" RENAME TO ") +
                           SqlScript::QuotedName(newName) + QLatin1Char(' '));
    transaction.Commit();
  } catch (const std::exception& error) {
    try {
      transaction.Rollback();
    } catch (const std::exception&) {
      // the failure above is the one to report
    }
    FDm.ShowMessage(kRenameLabel + QStringLiteral(" 修改数据表名称时发生错误! 可能已经存在同名的数据表. ") + QChar(13) +
                    QStringLiteral(" 或者 ") + QChar(13) + ErrorText(error));
    return;
  }
  try {
    FDm.Settings().RenameVisibleColumns(TextUtils::TrimControl(databaseNode->text(0)), oldName, newName);
  } catch (const std::exception& error) {
    FDm.ShowMessage(kRenameLabel + QStringLiteral(" 更新数据表 [VisibleColumn] 中的记录时发生错误! ") + ErrorText(error));
  }
  TreeNodes::SetExactName(node, newName);
  node->setText(0, TextUtils::TrimControl(newName));
  FWindow.tvDBStructureChange();
  FDm.ShowMessage(QStringLiteral(" 数据表名称修改成功! "));
}

void Maintenance::DeleteTable() {
  // Changes not yet written on the database are settled first.
  if (!FDm.SettleEdits(FJobs.SelectedDatabase().connection, [this] { DeleteTable(); })) return;
  FDm.SetError_Str(kDeleteLabel);
  QTreeWidget& tree = *FWindow.tvDBStructure;
  QTreeWidgetItem* node = tree.currentItem();
  if (!node) {
    FDm.ShowMessage(QStringLiteral(" 请选择一个要删除的数据表! "));
    return;
  }
  FDm.Prompts().Confirm(QStringLiteral(" 确定要删除所选择的数据表吗? "), [this, &tree, node] {
    if (tree.currentItem() != node) return;
    const DatabaseJobs::Target target = DatabaseJobs::TargetOf(node);
    if (!target.connection) return;
    const QString name = TreeNodes::ExactName(node);
    // Finding the rows the drop would reach reads the child tables: a job
    // of its own, like the drop.
    auto effects = std::make_shared<DropEffects>();
    SqlConnection* connection = target.connection;
    const QString doing = QStringLiteral("正在查找删除数据表 [%1] 会带来的影响").arg(name);
    FJobs.Run(
        target, doing, DatabaseJobs::Progress::None, [connection, name, effects] { *effects = DropEffectsOf(*connection, name); },
        [this, node, effects, doing](const DatabaseJobs::JobEnd& end) {
          // A stop after the lookup still ends the command: nothing was
          // dropped yet.
          if (!end.Ok() || end.stopped) {
            FJobs.ShowAfterJob(end.Ok() ? DatabaseJobs::StoppedText(doing) : end.message);
            return;
          }
          // The question waits until the job has let go of the connection.
          QTimer::singleShot(0, &FWindow, [this, node, effects] { ConfirmDrop(node, *effects); });
        },
        kDeleteLabel + QStringLiteral(" 删除数据表 [") + name + QStringLiteral("] 时发生错误! "));
  });
}

void Maintenance::ConfirmDrop(QTreeWidgetItem* node, const DropEffects& effects) {
  QTreeWidget& tree = *FWindow.tvDBStructure;
  if (tree.currentItem() != node) return;
  if (effects.None()) {
    Drop(node);
    return;
  }
  QString text = QStringLiteral(" 删除数据表 [%1] 还会带来以下影响: ").arg(TreeNodes::ExactName(node));
  for (const CascadeReach::ReachedTable& table : effects.changedTables) {
    QStringList counts;
    if (table.deleted) counts.append(QStringLiteral("%1 条记录将被删除").arg(table.deleted));
    if (table.changed) counts.append(QStringLiteral("%1 条记录将被修改").arg(table.changed));
    text += QChar(13) + QStringLiteral(" 数据表 [%1] 中 %2; ").arg(table.name, counts.join(QStringLiteral(", ")));
  }
  if (!effects.brokenViews.isEmpty())
    text += QChar(13) + QStringLiteral(" 视图 %1 将无法使用; ").arg(Listed(effects.brokenViews));
  if (!effects.brokenTriggers.isEmpty())
    text += QChar(13) + QStringLiteral(" 触发器 %1 将无法使用; ").arg(Listed(effects.brokenTriggers));
  if (!effects.touchedViews.isEmpty())
    text += QChar(13) + QStringLiteral(" 视图 %1 所用的数据表中的记录将被删除或修改; ").arg(Listed(effects.touchedViews));
  if (!effects.touchedTriggers.isEmpty())
    text += QChar(13) +
            QStringLiteral(" 触发器 %1 所在或所用的数据表中的记录将被删除或修改; ").arg(Listed(effects.touchedTriggers));
  text += QChar(13) + QStringLiteral(" 仍然要删除它吗? ");
  FDm.Prompts().Confirm(text, [this, &tree, node] {
    if (tree.currentItem() == node) Drop(node);
  });
}

// The exact table is dropped, quoted, as one statement in a transaction of
// its own. Only a COMMIT that succeeded changes the settings store and the
// tree; a stop or a failure before it rolls the drop back.
void Maintenance::Drop(QTreeWidgetItem* node) {
  const DatabaseJobs::Target target = DatabaseJobs::TargetOf(node);
  if (!target.connection) return;
  const QString name = TreeNodes::ExactName(node);
  const QString databaseName = TextUtils::TrimControl(target.databaseNode->text(0));
  SqlConnection* connection = target.connection;
  auto committed = std::make_shared<bool>(false);
  const QString failureText = kDeleteLabel + QStringLiteral(" 删除数据表 [") + name + QStringLiteral("] 时发生错误! ");
  FJobs.Run(
      target, QStringLiteral("正在删除数据表 [%1]").arg(name), DatabaseJobs::Progress::None,
      [connection, name, committed] {
        SqlTransaction transaction(connection);
        transaction.StartTransaction();
        connection->ExecuteOne(QStringLiteral(" DROP TABLE ") + SqlScript::QuotedName(name) + QLatin1Char(' '));
        transaction.Commit();
        *committed = true;
      },
      [this, connection, path = target.path, databaseName, name, committed, failureText](const DatabaseJobs::JobEnd& end) {
        if (*committed) {
          // The tree changes once the command that ended the job is over.
          QTimer::singleShot(0, &FWindow, [this, path, databaseName, name, stopped = end.stopped] {
            FinishDrop(path, databaseName, name, stopped);
          });
          return;
        }
        // The transaction's guard rolled the drop back, unless that failed
        // too: then it is tried once more before anything is claimed.
        QString message = end.message;
        if (connection->InTransaction()) {
          try {
            connection->ExecuteDirect(QStringLiteral("ROLLBACK"));
          } catch (const std::exception& error) {
            message = failureText + QStringLiteral(" 未能撤销已开始的删除, 在事务结束前不能确定数据表是否已删除: ") +
                      ErrorText(error);
          }
        }
        FJobs.ShowAfterJob(message);
      },
      failureText);
}

void Maintenance::FinishDrop(const QString& databasePath, const QString& databaseName, const QString& name,
                             bool stopped) {
  QString message;
  if (stopped) message = QStringLiteral(" 停止之前删除已经完成: 数据表 [%1] 已删除 ").arg(name);
  try {
    FDm.Settings().ForgetVisibleColumns(databaseName, name);
  } catch (const std::exception& error) {
    message = kDeleteLabel + QStringLiteral(" 数据表 [%1] 已删除, 但删除数据表 [VisibleColumn] 中的记录时发生错误! ").arg(name) +
              ErrorText(error);
  }
  QTreeWidget& tree = *FWindow.tvDBStructure;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* database = tree.topLevelItem(i);
    const SqlConnection* connection = DatabaseNode::ConnectionOf(database);
    QTreeWidgetItem* group = connection && connection->Database() == databasePath
                                 ? TreeNodes::FindGroup(database, TreeNodes::kTablesGroup)
                                 : nullptr;
    for (int row = 0; group && row < group->childCount(); ++row) {
      QTreeWidgetItem* node = group->child(row);
      if (TreeNodes::ExactName(node) != name) continue;
      // A selection on the node or below it moves to the group first.
      for (QTreeWidgetItem* item = tree.currentItem(); item; item = item->parent())
        if (item == node) tree.setCurrentItem(group);
      delete node;
      DatabaseNode::CatalogueChanged(database);
      break;
    }
  }
  if (!message.isEmpty()) FDm.ShowMessage(message);
}

void Maintenance::ShowSystemTable() {
  QTreeWidgetItem* node = FWindow.tvDBStructure->currentItem();
  if (TreeNodes::NodeLevel(node) == 4) FWindow.tvDBStructure->setCurrentItem(node->parent());
  SqlWorkspace& sql = *FWindow.F_SQLText;
  // The user's query stays in its own tab while a new one can be made.
  if (sql.tbcSQLText->count() < SqlWorkspace::kMaxTabs) sql.btnAddTabItemClick();
  ReplaceEditorText(QStringLiteral(" SELECT * FROM SQLITE_MASTER "));
  FWindow.tbcContent->setCurrentWidget(FWindow.PageOf(QStringLiteral("tbtmSQL")));
  sql.sbtnRunSQLClick();
}
