#pragma once
// Routes a selection in the structure tree: points the records query at the
// selected database, decides which content pages are available, refreshes
// the parameters grid, the information pages and the prompt line, and
// switches pages.
#include "app/InformationPages.h"

class QTreeWidgetItem;
class QWidget;
class MainWindow;
class DataModule;

class SelectionRouter {
 public:
  SelectionRouter(DataModule& dm, MainWindow& window) : FDm(dm), FWindow(window), FInformation(dm, window) {}

  void tvDBStructureChange();
  void FillParamsGrid();
  void ShowDBPromptInfo();

 private:
  // Selects the node again without routing it.
  void Reselect(QTreeWidgetItem* node);
  void EnablePages(int level);
  void SwitchPages(int level, QWidget* activePage);

  DataModule& FDm;
  MainWindow& FWindow;
  InformationPages FInformation;
  // A selection waits for the running work to end.
  bool FRouteAfterStop = false;
};
