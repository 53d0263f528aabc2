#pragma once
// The structure tree's pop-up menus, built with the program's own pop-up
// bar. A right click on a database node or a table (or view) node selects
// it, as a left click does, and opens its menu:
// - "pmDatabaseNode": open, new, remove, optimise and back up a database,
//   and its SQL page;
// - "pmTableNode": the node's records, the DML templates, rename, delete
//   and the system table.
// An entry the main menu also has carries its text and picture, is enabled
// as that entry is, and runs that entry's command (the same routine). Each
// pop-up entry is named as its main menu entry with "p" in front
// ("pmBtnNewDB" for "mBtnNewDB").
#include <QObject>
#include <utility>
#include <vector>

class QPoint;
class QTreeWidgetItem;
class MainWindow;
class MenuBar;
class MenuButton;

class TreePopups : public QObject {
  Q_OBJECT
 public:
  explicit TreePopups(MainWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MenuBar* NewMenu(const char* name);
  // An entry that runs a main menu entry's command.
  void AddMainEntry(MenuBar* bar, const char* mainEntry);
  void AddSeparator(MenuBar* bar, const char* name);
  // The menu for a node; none for nodes without one.
  MenuBar* MenuFor(const QTreeWidgetItem* node) const;
  void Open(MenuBar* menu, const QPoint& atViewport);
  void ShowPage(const char* page);

  MainWindow& FWindow;
  // The tree's viewport, compared by address only: the filter also sees
  // the events of the window's teardown, when the tree is half destroyed.
  QObject* FTreeViewport;
  MenuBar* pmDatabaseNode;
  MenuBar* pmTableNode;
  // Each pop-up entry that runs a main menu entry, with that entry.
  std::vector<std::pair<MenuButton*, MenuButton*>> FMainEntries;
};
