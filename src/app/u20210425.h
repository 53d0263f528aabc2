#pragma once
// The main window: the structure tree on the left, the database prompt line
// above, and the content tab control whose pages hold the five views.
#include <QWidget>
#include <memory>

class QLabel;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QPushButton;
class TQVTitleBar;
class TQVTreeview;
class TWindowDrag;
class TMainMenu;
class QTreeWidgetItem;
class TdmFMX;
class TfrmDBParams;
class TfrmDBSchema;
class TfrmDesignTable;
class TfrmSQLText;
class TfrmTableRecords;
class StyleBook;
class TImageList;
class TAppearance;
class TDatabaseRegistry;
class TSelectionRouter;
class TStructureTree;

class Tfrm20210425 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 1360;
  static constexpr int kMinHeight = 768;

  explicit Tfrm20210425(TdmFMX& dm, QWidget* parent = nullptr);
  ~Tfrm20210425() override;

  // Window creation: embeds the views, prepares the settings store and
  // restores the stored state. Answers false when the store could not be
  // prepared; the program then ends.
  bool FormCreate();
  void EmbedContentViews();
  void ApplyWindowSettings();
  // Stores the window size (run when the program ends normally).
  void FormSaveState();

  float ContentScale() const { return FContentScale; }
  void SetContentScale(float scale);
  float MenuBarScale() const { return FMenuBarScale; }
  void SetMenuBarScale(float scale);
  bool StyleUpdated() const { return FStyleUpdated; }
  void SetStyleUpdated(bool updated) { FStyleUpdated = updated; }
  QTreeWidgetItem* SelectedNode() const { return FSelectedNode; }
  QWidget* PageOf(const QString& pageName) const;

  // Menu commands.
  void mBtnNewDBClick();
  void mBtnOpenDBClick();
  void mBtnRemoveDBClick();
  void mBtnRemoveAllDBClick();
  void tvDBStructureChange();
  void btnChangeStyleClick();
  void btnScaleSetClick();
  // Enables the menu entries by the state of the window (on every paint of the menu bar).
  void UpdateMenuStates();
  TMainMenu& MainMenu() const { return *FMainMenu; }

  TStructureTree& StructureTree() const { return *FStructureTree; }

  TfrmDBParams* F_DBParams = nullptr;
  TfrmDBSchema* F_DBSchema = nullptr;
  TfrmSQLText* F_SQLText = nullptr;
  TfrmTableRecords* F_TableRecords = nullptr;
  TfrmDesignTable* F_DesignTable = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void BuildScaleSet();
  // A press on the prompt line moves the window while it is neither
  // maximised nor minimised.
  void DragWindowIfNormal(QEvent* event);
  void Get_ParamsDB_TableParams();
  void GetOptionsParams();
  void ClearDatabaseInformation();
  // Hands the shared border colour to the splitter and the views.
  void SetBorderColours();

  TdmFMX& FDm;
  bool FStyleUpdated = false;
  float FContentScale = 0;
  float FMenuBarScale = 0;
  QTreeWidgetItem* FSelectedNode = nullptr;
  std::unique_ptr<TStructureTree> FStructureTree;
  std::unique_ptr<TDatabaseRegistry> FRegistry;
  std::unique_ptr<TSelectionRouter> FRouter;
  std::unique_ptr<TAppearance> FAppearance;
  std::unique_ptr<TWindowDrag> FPromptDrag;
  std::unique_ptr<TMainMenu> FMainMenu;
  friend class TSelectionRouter;

 public:
  StyleBook* stylbk1 = nullptr;
  TQVTitleBar* tbTitleBar = nullptr;
  QWidget* layScaleSet = nullptr;
  QPushButton* btnChangeStyle = nullptr;
  QPushButton* btn1 = nullptr;
  QPushButton* btnScaleSet = nullptr;
  TImageList* iltv = nullptr;
  TImageList* ilMenu = nullptr;
  QWidget* layAllCompContainer = nullptr;
  QLabel* lblDBInfomation = nullptr;
  TQVTreeview* tvDBStructure = nullptr;
  QSplitter* splMainForm = nullptr;
  QTabWidget* tbcContent = nullptr;
};
