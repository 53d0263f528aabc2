#pragma once
// The content of the structure tree: one node per registered database with
// its table and view groups, filled from the settings store at start-up and
// grown by the registry commands.
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class DatabaseNode;
class DataModule;

class StructureTree {
 public:
  // Picture indexes of the tree's image list.
  static constexpr int kDatabaseImage = 0;
  static constexpr int kTableImage = 1;

  // setImage gives a node a picture of the tree's image list.
  StructureTree(DataModule& dm, QTreeWidget& tree, std::function<void(QTreeWidgetItem*, int)> setImage);

  // Adds a node for every registered file that still exists and forgets
  // the ones that do not. The selection routing is held back meanwhile and
  // runs once at the end, through onFilled.
  void Fill_DBStructureToTreeview(const std::function<void()>& onFilled);
  // A database node with its groups; none when the database cannot be opened.
  DatabaseNode* AddDatabaseToTree(const QString& path);
  // The node alone, with its connection open; none (after the message)
  // when the connection cannot be opened.
  DatabaseNode* CreateDatabaseNode(const QString& path);
  void AddTablesGroup(DatabaseNode* node);
  void AddViewsGroup(DatabaseNode* node);
  void AddProceduresGroup(DatabaseNode* node);

 private:
  void AddGroup(DatabaseNode* node, const QString& group, const QStringList& members, bool withChildren);

  DataModule& FDm;
  QTreeWidget& FTree;
  std::function<void(QTreeWidgetItem*, int)> FSetImage;
};
