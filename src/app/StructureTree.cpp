/*
 * Fills the tree with a node for each registered database file that opens, and below it groups for
 * tables, views and procedures read from the catalogue. A fill walks the registered paths inside
 * one settings transaction; each existing file gets a node with an open connection first and its
 * groups after that. The fill flag in the data module is shared state: it keeps the selection
 * router quiet and makes a failed open offer to drop the registration.
 */
#include "app/StructureTree.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "base/TextUtils.h"
#include "data/DataModule.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlTransaction.h"
#include "data/store/SettingsStore.h"
#include "views/DatabaseNode.h"
#include "views/TreeNodes.h"

StructureTree::StructureTree(DataModule& dm, QTreeWidget& tree, std::function<void(QTreeWidgetItem*, int)> setImage)
    : FDm(dm), FTree(tree), FSetImage(std::move(setImage)) {}

void StructureTree::Fill_DBStructureToTreeview(const std::function<void()>& onFilled) {
  const QString label = QStringLiteral(" __QV_MF_Fill_DBStructureToTreeview_填充树视图的数据库结构_5 ");
  FDm.SetError_Str(label);
  SqlTransaction transaction(&FDm.SettingsConnection());
  // While this is set the router ignores selection changes. It has to be cleared before onFilled
  // runs, or routing started there would be ignored too.
  FDm.SetIsFillDBStructured(true);
  try {
    transaction.StartTransaction();
    FDm.SetError_ID(1);
    const QStringList paths = FDm.Settings().RegisteredPaths();
    for (const QString& path : paths) {
      // The step number appears in the error message. It is set back for each path because a
      // missing file before it may have left it at 3.
      FDm.SetError_ID(1);
      if (QFileInfo::exists(path)) {
        // Each database that opens takes the selection, so the last one ends up current.
        if (DatabaseNode* node = AddDatabaseToTree(path)) FTree.setCurrentItem(node);
        continue;
      }
      FDm.SetError_ID(2);
      FDm.Settings().ForgetPath(path);
      FDm.SetError_ID(3);
      // Column choices are stored under the file name without its last suffix: "shop.v2.db" gives
      // "shop.v2".
      FDm.Settings().ForgetVisibleColumns(QFileInfo(path).completeBaseName());
    }
    transaction.Commit();
  } catch (const std::exception& error) {
    try {
      // A failure of the rollback itself is swallowed, so the message below still tells the first
      // error. Nodes already added stay in the tree.
      transaction.Rollback();
    } catch (const std::exception&) {
    }
    FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral("例程中发生 %1 号错误 ").arg(FDm.Error_ID()) +
                    QChar(13) + QString::fromUtf8(error.what()));
  }
  FDm.SettingsQuery().Close();
  FDm.SetIsFillDBStructured(false);
  if (FTree.topLevelItemCount() > 0 && onFilled) onFilled();
}

DatabaseNode* StructureTree::AddDatabaseToTree(const QString& path) {
  DatabaseNode* node = CreateDatabaseNode(path);
  if (!node) return nullptr;
  AddTablesGroup(node);
  AddViewsGroup(node);
  AddProceduresGroup(node);
  return node;
}

DatabaseNode* StructureTree::CreateDatabaseNode(const QString& path) {
  const QString label = QStringLiteral(" __QV_MF_创建节点并与数据库连接组件相关联 ");
  FDm.SetError_Str(label);
  auto* node = new DatabaseNode(path);
  FSetImage(node, kDatabaseImage);
  {
    // The first node of an empty tree would become current by itself and be
    // routed before it has its groups; the caller selects it when it wants.
    QTreeWidgetItem* previous = FTree.currentItem();
    const QSignalBlocker blocker(FTree);
    FTree.addTopLevelItem(node);
    FTree.setCurrentItem(previous);
  }
  try {
    SqlConnection& connection = node->Connection();
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(path);
    connection.Open();
    return node;
  } catch (const SqlError& error) {
    // A lock can pass, so this case only informs the user and leaves the registration alone.
    if (error.Locked()) {
      FDm.ShowMessage(QStringLiteral(" 数据库 <%1> 被其它程序锁定, 现在无法打开 ").arg(path) + QChar(13) + error.Message());
    } else if (FDm.IsFillDBStructured()) {
      // A registered file that became unusable (replaced by another kind of
      // file, say) would fail at every start: the user may forget it.
      FDm.Prompts().Confirm(QStringLiteral(" 已登记的数据库文件 <%1> 无法打开: %2 ").arg(path, error.Message()) +
                                QChar(13) + QStringLiteral(" 是否从数据库列表中移除它? (不会删除磁盘上的文件) "),
                            [this, path] { FDm.Settings().ForgetPath(path); });
    } else {
      FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral(" 例程中发生错误 ") + QChar(13) + error.Message());
    }
    // A node without its connection could do nothing but fail again.
    delete node;
    // Deleting the item has also taken it out of the tree, so callers only need to check for null.
    return nullptr;
  }
}

void StructureTree::AddGroup(DatabaseNode* node, const QString& group, const QStringList& members,
                              bool withChildren) {
  // A group without members gets no node at all.
  if (members.isEmpty()) return;
  QTreeWidgetItem* groupNode = TreeNodes::AddChildNode(node, group);
  for (const QString& member : members) {
    QTreeWidgetItem* memberNode = TreeNodes::AddChildNode(groupNode, TextUtils::TrimControl(member));
    // The label is trimmed for display, so the name as stored in the catalogue is kept beside it;
    // reading the table's structure later relies on that exact name.
    TreeNodes::SetExactName(memberNode, member);
    FSetImage(memberNode, kTableImage);
    if (!withChildren) continue;
    TreeNodes::AddTableNodeChildren(memberNode);
    memberNode->setExpanded(true);
  }
}

void StructureTree::AddTablesGroup(DatabaseNode* node) {
  // This also points the shared records query at the new database; the views and procedures
  // methods leave that query alone.
  FDm.RecordsQuery().SetConnection(&node->Connection());
  AddGroup(node, TreeNodes::kTablesGroup, SqlCatalogue::UserTableNames(node->Connection()), true);
}

void StructureTree::AddViewsGroup(DatabaseNode* node) {
  AddGroup(node, TreeNodes::kViewsGroup, SqlCatalogue::ViewNames(node->Connection()), true);
}

void StructureTree::AddProceduresGroup(DatabaseNode* node) {
  AddGroup(node, TreeNodes::kProceduresGroup, SqlCatalogue::ProcedureNames(node->Connection(), QString()), false);
}

