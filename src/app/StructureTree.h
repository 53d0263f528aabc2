#pragma once
// The content of the structure tree: one node per registered database with
// its table and view groups, filled from the settings store at start-up and
// grown by the registry commands.
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class TDatabaseNode;
class TdmFMX;

class TStructureTree {
 public:
  // Picture indexes of the tree's image list.
  static constexpr int kDatabaseImage = 0;
  static constexpr int kTableImage = 1;

  // setImage gives a node a picture of the tree's image list.
  TStructureTree(TdmFMX& dm, QTreeWidget& tree, std::function<void(QTreeWidgetItem*, int)> setImage);

  // Adds a node for every registered file that still exists and forgets
  // the ones that do not. The selection routing is held back meanwhile and
  // runs once at the end, through onFilled.
  void Fill_DBStructureToTreeview(const std::function<void()>& onFilled);
  // A database node with its groups; none when the database cannot be opened.
  TDatabaseNode* AddDatabaseToTree(const QString& path);
  // The node alone, with its connection open; none (after the message)
  // when the connection cannot be opened.
  TDatabaseNode* CreateDatabaseNode(const QString& path);
  void AddTablesGroup(TDatabaseNode* node);
  void AddViewsGroup(TDatabaseNode* node);
  void AddProceduresGroup(TDatabaseNode* node);

 private:
  void AddGroup(TDatabaseNode* node, const QString& group, const QStringList& members, bool withChildren);

  TdmFMX& FDm;
  QTreeWidget& FTree;
  std::function<void(QTreeWidgetItem*, int)> FSetImage;
};
