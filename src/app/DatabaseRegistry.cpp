/*
 * Keeps three things in step when databases are added or removed: the tree's top-level nodes, the
 * connections behind them and the paths listed in the settings store. Adding runs from the limit
 * check through a dialog or a given name to creating or probing the file, then registers its path
 * and adds the node last. Removing goes through settled edits and a confirmation, clears the
 * settings first and then frees the nodes. The routine label and step number held in the data
 * module are shared state: a step sets them before it runs, and the catch blocks read them to word
 * the message.
 */
#include "app/DatabaseRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

#include "app/StructureTree.h"
#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlJob.h"
#include "data/engine/SqlQuery.h"
#include "data/store/SettingsStore.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

namespace {
// As Qt's file dialogs read a filter, the pattern stands in the parentheses, so every file is
// offered and the part before them is only the label.
const QString kDialogFilter = QStringLiteral("*.db (*)");

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }
}  // namespace

DatabaseRegistry::DatabaseRegistry(DataModule& dm, QTreeWidget& tree, StructureTree& structure,
                                     std::function<void()> onRemoved)
    : FDm(dm), FTree(tree), FStructure(structure), FOnRemoved(std::move(onRemoved)) {}

// True means refused, with the user already told, so callers just leave. With 9 databases a tenth
// is let in; with 10 the next is refused. The message spells out the number, so it has to change
// together with kMaxDatabases.
bool DatabaseRegistry::RefuseAtLimit() {
  if (FTree.topLevelItemCount() < kMaxDatabases) return false;
  FDm.ShowMessage(QStringLiteral(" 现软件版本只支持最多 10 个数据库文件 "));
  return true;
}

// Searches from the end of the tree and passes over folders that no longer exist: if the last of
// three databases lay in a deleted folder, the second one's folder is used.
QString DatabaseRegistry::DialogFolder() const {
  for (int i = FTree.topLevelItemCount() - 1; i >= 0; --i) {
    const SqlConnection* connection = DatabaseNode::ConnectionOf(FTree.topLevelItem(i));
    if (!connection) continue;
    const QFileInfo file(connection->Database());
    if (file.dir().exists()) return file.absolutePath();
  }
  return QDir::homePath();
}

void DatabaseRegistry::NewDatabase() {
  if (RefuseAtLimit()) return;
  const QString chosen =
      FDm.Prompts().SaveFileName(QStringLiteral("建立一个新文件"), DialogFolder(), kDialogFilter);
  if (chosen.isEmpty()) return;
  // The name is kept as typed: on a case-sensitive file system another
  // spelling is another file.
  QString path = TextUtils::TrimControl(chosen);
  // Only a name without an extension gets one: "shop" becomes "shop.DB", while "shop.v2" stays as
  // it is.
  if (QFileInfo(path).suffix().trimmed().isEmpty()) path += QStringLiteral(".DB");
  // Checked on the name that will be created, extension included, so that
  // choosing an existing database's name again never registers it twice.
  if (QFileInfo::exists(path)) {
    FDm.ShowMessage(QStringLiteral(" 要创建的数据库在当前目录中已经存在 "));
    return;
  }
  // This step also registers the path, so AddPathToDBPath is not needed on this route.
  if (!CreateNewDatabaseFile(path)) return;
  DatabaseNode* node = FStructure.CreateDatabaseNode(path);
  if (!node) return;
  TreeNodes::GroupOf(node, TreeNodes::kTablesGroup);
  FTree.setCurrentItem(node);
}

bool DatabaseRegistry::CreateNewDatabaseFile(const QString& path) {
  const QString label = QStringLiteral("  __QV_MF_创建新数据库文件 ");
  FDm.SetError_Str(label);
  static const char* const kSteps[] = {"例程中, 创建新数据库时发生错误, 请检查配置或其它是否正确 ",
                                       "例程中, 创建新数据库的临时表时发生错误 ",
                                       "例程中, 将新创建的数据库路径保存到参数库时出错 "};
  SqlConnection& creation = FDm.CreationConnection();
  bool created = true;
  try {
    creation.SetDatabase(path);
    FDm.SetError_ID(1);
    creation.Open();
    FDm.SetError_ID(2);
    // A TEMP table lives in the connection's temporary database and vanishes on closing, so the
    // new file keeps no table from this step.
    creation.ExecuteDirect(
        QStringLiteral(" CREATE TEMP TABLE IF NOT EXISTS _T_M_P_ (ID INTEGER PRIMARY KEY AUTOINCREMENT) "));
    FDm.SetError_ID(3);
    FDm.Settings().RegisterPath(path);
  } catch (const std::exception& error) {
    created = false;
    // The step number picks the text: a failed registration leaves 3 and takes kSteps[2]. The
    // bounds keep the index within the array even if SetDatabase throws before the first number is
    // set.
    FDm.ShowMessage(QStringLiteral("在") + label + QString::fromUtf8(kSteps[qBound(1, FDm.Error_ID(), 3) - 1]) +
                    QChar(13) + ErrorText(error));
  }
  creation.Close();
  return created;
}

void DatabaseRegistry::OpenDatabase() {
  if (RefuseAtLimit()) return;
  const QString chosen = FDm.Prompts().OpenFileName(QStringLiteral("打开一个库文件"), DialogFolder(), kDialogFilter);
  if (chosen.isEmpty()) return;
  OpenFile(TextUtils::TrimControl(chosen));
}

void DatabaseRegistry::OpenFile(const QString& path) {
  // The order matters: a file that fails the probe never reaches the settings store. A path
  // registered earlier counts as added, so it still gets its node.
  if (!IsSQLiteDB(path) || !AddPathToDBPath(path)) return;
  try {
    if (DatabaseNode* node = FStructure.AddDatabaseToTree(path)) FTree.setCurrentItem(node);
  } catch (const std::exception& error) {
    FDm.ShowMessage(FDm.Error_Str() + QChar(13) + ErrorText(error));
  }
}

void DatabaseRegistry::OpenFiles(const QStringList& paths) {
  for (const QString& named : paths) {
    // Made absolute so that a relative name can match the path of a database already in the tree.
    const QString path = QFileInfo(TextUtils::TrimControl(named)).absoluteFilePath();
    QTreeWidgetItem* shown = nullptr;
    for (int i = 0; i < FTree.topLevelItemCount() && !shown; ++i) {
      const SqlConnection* connection = DatabaseNode::ConnectionOf(FTree.topLevelItem(i));
      if (connection && QFileInfo(connection->Database()).absoluteFilePath() == path) shown = FTree.topLevelItem(i);
    }
    if (shown) {
      FTree.setCurrentItem(shown);
      continue;
    }
    // Checked after the search, so a file already shown can be selected even when the tree is
    // full. Returning ends the whole list with one message: with 9 databases and three new files,
    // once the first is added the second is refused and the third is not looked at.
    if (RefuseAtLimit()) return;
    // The open dialog lets only existing files be chosen; a name from
    // outside is held to the same.
    if (!QFileInfo::exists(path)) {
      FDm.ShowMessage(QStringLiteral(" 要打开的数据库文件 <%1> 不存在 ").arg(path));
      continue;
    }
    OpenFile(path);
  }
}

bool DatabaseRegistry::IsSQLiteDB(const QString& path) {
  FDm.SetError_Str(QStringLiteral(" __QV_MF_IsSQLiteDB_是否是_SQLite_数据库 "));
  // A local connection does the test, so the shared ones keep their state, and it goes away on
  // return.
  SqlConnection probe;
  DataModule::ConfigureConnection(&probe, false);
  probe.SetDatabase(path);
  try {
    probe.Open();
    return true;
  } catch (const SqlError& error) {
    FDm.ShowMessage((error.Locked() ? QStringLiteral(" 数据库文件被其它程序锁定, 现在无法打开, 请稍后再试 ")
                                    : QStringLiteral("打开文本时发生错误, 文件类型不正确")) +
                    QChar(13) + error.Message());
    return false;
  }
}

bool DatabaseRegistry::AddPathToDBPath(const QString& path) {
  const QString label = QStringLiteral(" __QV_MF_增加数据库路径名称到参数库_DBPath_表 ");
  FDm.SetError_Str(label);
  bool added = true;
  try {
    FDm.SetError_ID(1);
    if (!FDm.Settings().IsPathRegistered(path)) {
      FDm.SetError_ID(2);
      FDm.Settings().RegisterPath(path);
    }
  } catch (const std::exception& error) {
    added = false;
    FDm.ShowMessage(QStringLiteral("在") + label +
                    (FDm.Error_ID() == 2 ? QStringLiteral("例程中, 新增数据库路径名称到参数库时发生错误 ")
                                         : QStringLiteral("例程中, 判断记录是否存在时发生错误 ")) +
                    QChar(13) + ErrorText(error));
  }
  // Reached after success and failure alike, so the shared settings query is not left open.
  FDm.SettingsQuery().Close();
  return added;
}

// Frees a database node with its connection, after moving the shared
// queries off that connection.
void DatabaseRegistry::ReleaseNode(int topLevelIndex) {
  // Taking the item out of the tree hands its ownership to this method, hence the delete at the
  // end. The job is stopped and the queries are moved before that, as they would otherwise point
  // at a freed connection.
  QTreeWidgetItem* node = FTree.takeTopLevelItem(topLevelIndex);
  if (SqlConnection* connection = DatabaseNode::ConnectionOf(node)) {
    if (FDm.RecordsJob().Connection() == connection) FDm.RecordsJob().Stop();
    if (FDm.RecordsQuery().Connection() == connection) FDm.RecordsQuery().SetConnection(&FDm.SpareConnection());
    if (FDm.SchemaQuery().Connection() == connection) FDm.SchemaQuery().SetConnection(&FDm.CreationConnection());
  }
  delete node;
}

void DatabaseRegistry::RemoveDatabase() {
  // Changes not yet written on the database are settled first.
  if (!FDm.SettleEdits(DatabaseNode::ConnectionOf(FTree.currentItem()), [this] { RemoveDatabase(); })) return;
  const QString label = QStringLiteral(" mBtnRemoveDBClick ");
  FDm.SetError_Str(label);
  FDm.Prompts().Confirm(QStringLiteral(" 确定移除数据库吗? 这不会删除磁盘上的文件 "), [this, label] {
    // The selection is read when the confirmation runs, not carried over from before the question.
    QTreeWidgetItem* node = FTree.currentItem();
    SqlConnection* connection = DatabaseNode::ConnectionOf(node);
    if (!connection) return;
    try {
      // Copied before ReleaseNode frees the connection. "/data/Shop.v2.DB" gives the path
      // "/data/shop.v2.db" and the column key "shop.v2".
      const QString path = TextUtils::TrimControl(connection->Database()).toLower();
      FDm.Settings().ForgetPathCaseless(path);
      FDm.Settings().ForgetVisibleColumns(QFileInfo(path).completeBaseName());
      ReleaseNode(FTree.indexOfTopLevelItem(node));
      // Runs before the next database is selected, since emptying the views afterwards would wipe
      // what that selection had shown.
      if (FOnRemoved) FOnRemoved();
      if (FTree.topLevelItemCount() > 0) FTree.setCurrentItem(FTree.topLevelItem(0));
    } catch (const std::exception& error) {
      FDm.ShowMessage(label + QStringLiteral("例程中, 移除数据库时发生错误 ") + QChar(13) + ErrorText(error));
    }
  });
}

void DatabaseRegistry::RemoveAllDatabases() {
  if (!FDm.SettleEdits(nullptr, [this] { RemoveAllDatabases(); })) return;
  const QString label = QStringLiteral(" mBtnRemoveAllDBClick ");
  FDm.SetError_Str(label);
  FDm.Prompts().Confirm(QStringLiteral(" 确定要移除全部数据库吗? 这不会删除磁盘上的文件 "), [this, label] {
    try {
      FDm.Settings().ForgetAllPaths();
      FDm.Settings().ForgetAllVisibleColumns();
      // Counts down because each release shifts the later nodes: going up, releasing index 0 would
      // move the second node to 0 and index 1 would skip it.
      for (int index = FTree.topLevelItemCount() - 1; index >= 0; --index) ReleaseNode(index);
      if (FOnRemoved) FOnRemoved();
    } catch (const std::exception& error) {
      FDm.ShowMessage(label + QStringLiteral("例程中, 移除全部数据库时发生错误! ") + QChar(13) + ErrorText(error));
    }
  });
}
