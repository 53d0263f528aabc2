#pragma once
// The main window: the structure tree on the left, the database prompt line
// above, and the content tab control whose pages hold the five views.
#include <QWidget>
#include <memory>

#include "data/Records.h"

class EmptyViewHint;
class QLabel;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QPushButton;
class TitleBar;
class TreeView;
class WindowDrag;
class MainMenu;
class DatabaseJobs;
class DataImport;
class TableAlteration;
class DataTransfer;
class QTreeWidgetItem;
class DataModule;
class DatabaseParamsView;
class SchemaView;
class TableDesignView;
class SqlWorkspace;
class RecordsView;
class StyleBook;
class ImageList;
class Appearance;
class DatabaseRegistry;
class Maintenance;
class SelectionRouter;
class StructureTree;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 1360;
  static constexpr int kMinHeight = 768;

  explicit MainWindow(DataModule& dm, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Window creation: embeds the views, prepares the settings store and
  // restores the stored state. Answers false when the store could not be
  // prepared; the program then ends.
  bool FormCreate();
  void EmbedContentViews();
  void ApplyWindowSettings();
  // Stores the window size (run when the program ends normally).
  void FormSaveState();
  // The minimum size, never larger than the screen's free area.
  void FitMinimumSizeToScreen();
  // The free area of the window's screen.
  QSize ScreenArea() const;

  float ContentScale() const { return FContentScale; }
  // How the window's dialogs look: the caption, its style book, title bar
  // colour and content scale.
  CallBackParams DialogParams(const QString& caption) const;
  void SetContentScale(float scale);
  float MenuBarScale() const { return FMenuBarScale; }
  void SetMenuBarScale(float scale);
  bool StyleUpdated() const { return FStyleUpdated; }
  void SetStyleUpdated(bool updated) { FStyleUpdated = updated; }
  QTreeWidgetItem* SelectedNode() const { return FSelectedNode; }
  void SetSelectedNode(QTreeWidgetItem* node) { FSelectedNode = node; }
  QWidget* PageOf(const QString& pageName) const;

  // Menu commands.
  void mBtnNewDBClick();
  void mBtnOpenDBClick();
  void mBtnRemoveDBClick();
  void mBtnRemoveAllDBClick();
  void mBtnOptimizeDBClick();
  void mBtnBackupDBClick();
  void mBtnDMLSelectClick();
  void mBtnDMLInsertClick();
  void mBtnDMLUpdateClick();
  void mBtnDMLDeleteClick();
  void mBtnCreateTableClick();
  void mBtnModifyTableClick();
  void mBtnTableUpdateNameClick();
  void mBtnDeleteTableClick();
  void mBtnShowSystemTableClick();
  void mBtnExportDataClick();
  void mBtnExportDatabaseClick();
  void mBtnImportCsvClick();
  void mBtnImportCsvTableClick();
  // Registers and selects database files named from outside the window
  // (the command line, a later start, a drop) and brings the window up.
  void OpenFromOutside(const QStringList& paths);
  void tvDBStructureChange();
  // Leaves the table designer: the tree takes input again, its selection is
  // routed and the page that was in front before comes back.
  void EndDesign();
  // Opens the design page alone (its tab reading `tabText`) with the tree
  // locked; EndDesign brings back what was there.
  void BeginDesign(const QString& tabText);
  bool Designing() const { return FDesigning; }
  void btnChangeStyleClick();
  void btnScaleSetClick();
  // Enables the menu entries by the state of the window (on every paint of the menu bar).
  void UpdateMenuStates();
  MainMenu& Menu() const { return *FMainMenu; }

  StructureTree& Structure() const { return *FStructureTree; }

  DatabaseParamsView* F_DBParams = nullptr;
  SchemaView* F_DBSchema = nullptr;
  SqlWorkspace* F_SQLText = nullptr;
  RecordsView* F_TableRecords = nullptr;
  TableDesignView* F_DesignTable = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Database files dropped anywhere on the window are opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void CloseWhenNoBoxIsOpen();
  void BuildControls();
  // The title bar and the prompt line take the colours the style book gives
  // them, or the program's own blue with white text.
  void ApplyTitleBarColors();
  void BuildScaleSet();
  // A press on the prompt line moves the window while it is neither
  // maximised nor minimised.
  void DragWindowIfNormal(QEvent* event);
  void Get_ParamsDB_TableParams();
  void GetOptionsParams();
  void ClearDatabaseInformation();
  // Hands the shared border colour to the splitter and the views.
  void SetBorderColours();

  DataModule& FDm;
  bool FStyleUpdated = false;
  float FContentScale = 0;
  bool FStartMaximized = false;
  float FMenuBarScale = 0;
  QTreeWidgetItem* FSelectedNode = nullptr;
  // While the designer is open the tree stays locked, whatever else asks
  // for it, and OldSelectTab is the page to come back to.
  bool FDesigning = false;
  // A close waits for the running work to end.
  bool FCloseAfterStop = false;
  QWidget* FOldSelectTab = nullptr;
  std::unique_ptr<StructureTree> FStructureTree;
  std::unique_ptr<DatabaseRegistry> FRegistry;
  std::unique_ptr<DatabaseJobs> FJobs;
  std::unique_ptr<Maintenance> FMaintenance;
  std::unique_ptr<DataTransfer> FTransfer;
  std::unique_ptr<DataImport> FImport;
  std::unique_ptr<TableAlteration> FAlteration;
  std::unique_ptr<SelectionRouter> FRouter;
  std::unique_ptr<Appearance> FAppearance;
  std::unique_ptr<WindowDrag> FPromptDrag;
  std::unique_ptr<MainMenu> FMainMenu;

 public:
  StyleBook* stylbk1 = nullptr;
  TitleBar* tbTitleBar = nullptr;
  QWidget* layScaleSet = nullptr;
  QPushButton* btnChangeStyle = nullptr;
  QPushButton* btn1 = nullptr;
  QPushButton* btnScaleSet = nullptr;
  // Shown while a database is optimised or backed up; stops that work.
  QPushButton* btnStopWork = nullptr;
  ImageList* iltv = nullptr;
  ImageList* ilMenu = nullptr;
  QWidget* layAllCompContainer = nullptr;
  QLabel* lblDBInformation = nullptr;
  TreeView* tvDBStructure = nullptr;
  // Over the tree while no database is registered: how to begin.
  EmptyViewHint* lblTreeHint = nullptr;
  QSplitter* splMainForm = nullptr;
  QTabWidget* tbcContent = nullptr;
};
