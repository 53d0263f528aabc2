#pragma once
// Routes a selection in the structure tree: points the records query at the
// selected database, decides which content pages are available, refreshes
// the parameters grid and the prompt line, and switches pages.
class QWidget;
class Tfrm20210425;
class TdmFMX;

class TSelectionRouter {
 public:
  TSelectionRouter(TdmFMX& dm, Tfrm20210425& window) : FDm(dm), FWindow(window) {}

  void tvDBStructureChange();
  void FillParamsGrid();
  void ShowDBPromptInfo();

 private:
  void EnablePages(int level);
  void SwitchPages(int level, QWidget* activePage);

  TdmFMX& FDm;
  Tfrm20210425& FWindow;
};
