#include "app/StructureTree.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "views/DatabaseNode.h"
#include "data/SqlCatalogue.h"
#include "data/SqlError.h"
#include "data/SqlQuery.h"
#include "data/SqlTransaction.h"
#include "data/udmFMX.h"
#include "kit/QVUtils.h"
#include "kit/TreeNodes.h"

TStructureTree::TStructureTree(TdmFMX& dm, QTreeWidget& tree, std::function<void(QTreeWidgetItem*, int)> setImage)
    : FDm(dm), FTree(tree), FSetImage(std::move(setImage)) {}

void TStructureTree::Fill_DBStructureToTreeview(const std::function<void()>& onFilled) {
  const QString label = QStringLiteral(" __QV_MF_Fill_DBStructureToTreeview_填充树视图的数据库结构_5 ");
  FDm.SetError_Str(label);
  SqlTransaction transaction(&FDm.SettingsConnection());
  FDm.SetIsFillDBStructured(true);
  try {
    transaction.StartTransaction();
    FDm.SetError_ID(1);
    SqlQuery& query = FDm.SettingsQuery();
    query.SetSQL(QStringLiteral(" SELECT ID, DBPathName FROM DBPath "));
    query.Open();
    QStringList paths;
    for (int row = 0; row < query.RecordCount(); ++row)
      paths.append(QVUtils::TrimControl(query.Value(row, QStringLiteral("DBPathName"))));
    query.Close();
    for (const QString& path : paths) {
      FDm.SetError_ID(1);
      if (QFileInfo::exists(path)) {
        if (TDatabaseNode* node = AddDatabaseToTree(path)) FTree.setCurrentItem(node);
        continue;
      }
      FDm.SetError_ID(2);
      query.SetSQL(QStringLiteral(" DELETE FROM DBPath WHERE DBPathName = :D "));
      query.BindValue(QStringLiteral(":D"), path);
      query.Execute();
      FDm.SetError_ID(3);
      query.SetSQL(QStringLiteral(" DELETE FROM VisibleColumn WHERE TRIM(LOWER(DBName)) = TRIM(LOWER(:D)) "));
      query.BindValue(QStringLiteral(":D"), QFileInfo(path).completeBaseName());
      query.Execute();
    }
    transaction.Commit();
  } catch (const std::exception& error) {
    try {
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

TDatabaseNode* TStructureTree::AddDatabaseToTree(const QString& path) {
  TDatabaseNode* node = CreateDatabaseNode(path);
  if (!node) return nullptr;
  AddTablesGroup(node);
  AddViewsGroup(node);
  AddProceduresGroup(node);
  return node;
}

TDatabaseNode* TStructureTree::CreateDatabaseNode(const QString& path) {
  const QString label = QStringLiteral(" __QV_MF_创建节点并与数据库连接组件相关联 ");
  FDm.SetError_Str(label);
  auto* node = new TDatabaseNode(path);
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
    TdmFMX::ConfigureConnection(&connection, false);
    connection.SetDatabase(path);
    connection.Open();
    QCoreApplication::processEvents();
    return node;
  } catch (const SqlError& error) {
    FDm.ShowMessage(QStringLiteral("在") + label + QStringLiteral(" 例程中发生错误 ") + QChar(13) + error.Message());
    // A node without its connection could do nothing but fail again.
    delete node;
    return nullptr;
  }
}

void TStructureTree::AddGroup(TDatabaseNode* node, const QString& group, const QStringList& members,
                              bool withChildren) {
  if (members.isEmpty()) return;
  QTreeWidgetItem* groupNode = QVUtils::AddChildNode(node, group);
  for (const QString& member : members) {
    QTreeWidgetItem* memberNode = QVUtils::AddChildNode(groupNode, QVUtils::TrimControl(member));
    FSetImage(memberNode, kTableImage);
    if (!withChildren) continue;
    QVUtils::AddTableNodeChildren(memberNode);
    memberNode->setExpanded(true);
  }
}

void TStructureTree::AddTablesGroup(TDatabaseNode* node) {
  FDm.RecordsQuery().SetConnection(&node->Connection());
  AddGroup(node, QVUtils::kTablesGroup, SqlCatalogue::UserTableNames(node->Connection()), true);
}

void TStructureTree::AddViewsGroup(TDatabaseNode* node) {
  AddGroup(node, QVUtils::kViewsGroup, SqlCatalogue::ViewNames(node->Connection()), true);
}

void TStructureTree::AddProceduresGroup(TDatabaseNode* node) {
  AddGroup(node, QVUtils::kProceduresGroup, SqlCatalogue::ProcedureNames(node->Connection(), QString()), false);
}

