#pragma once
// The SQL workspace: up to ten query tabs sharing one editor, the run
// button with its tip, and the result grid. Each tab's text, database and
// table are kept in the settings store and come back after a restart.
#include <functional>
#include <memory>

#include "views/ContentView.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class IconButton;
class ImageList;
class TrackBar;
class MenuBar;
class QueryTextStore;
class SqlEditor;
class RunHistory;
class SqlHistoryPane;
class SqlResults;
class SqlRunner;
class SqlCompletionSource;
class StringGrid;
class GridPopupMenu;
class DataModule;
class SqlConnection;

class SqlWorkspace : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor SQLText_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal SQLText_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)
  static constexpr int kMaxTabs = 10;
  static const QString kFirstTab;

  SqlWorkspace(QObject* owner, DataModule& dm);
  ~SqlWorkspace() override;
  // The structure tree whose selection the workspace follows and sets, and
  // the pictures of its nodes.
  void SetStructureTree(QTreeWidget* tree, const ImageList* images) {
    FTree = tree;
    FTreeImages = images;
  }
  QTreeWidget* Tree() const { return FTree; }
  const ImageList* TreeImages() const { return FTreeImages; }
  QTreeWidgetItem* SelectedNode() const;
  // The selected node's database as the settings store keeps it: its
  // stored path and its node's text, trimmed (empty without a database).
  struct DatabaseNames {
    QString path;
    QString name;
  };
  DatabaseNames SelectedDatabase() const;

  // What the SQL runner reads and shows.
  QString EditorText() const;
  // What a run runs: the selected text, else the whole text.
  QString TextToRun() const;
  // The statement at the editor's caret (empty when the text holds none).
  QString StatementAtCaret() const;
  // The runs of the SQL page, kept in the settings store.
  RunHistory& History() const { return *FHistory; }
  // A run was written to the history: a shown history pane follows.
  void HistoryChanged();
  void FocusEditor();
  void SetTip(const QString& text);
  SqlResults& Results() const { return *FResults; }
  // The grid of the result tab in front.
  StringGrid& ResultGrid() const;

  // Editor font size, restored from the settings store at start-up.
  float SQLText_FontSize() const { return FSQLText_FontSize; }
  void SetSQLText_FontSize(float size);

  // Query tabs.
  QString NextTabName() const;
  void btnAddTabItemClick();
  // Deletes the active tab (never the first), asking first when it holds
  // text.
  void btnDelTabItemClick();
  // Stores the editor text with the active tab before a run; false (after
  // the message) when that fails.
  bool SaveQueryText(const QString& tableName);
  // At start-up: the stored tabs, and the first tab's text.
  void LoadQueryTabs();

  void sbtnRunSQLClick();
  // "执行当前语句", "执行计划" and "历史记录".
  void sbtnRunStatementClick();
  void sbtnExplainSQLClick();
  void sbtnSQLHistoryClick();
  bool Running() const;
  // The statement whose rows the result tab in front shows and its
  // connection (empty and none when it shows none); the pop-up's
  // "导出数据…" exports them.
  QString ResultStatement() const;
  SqlConnection* ResultConnection() const;
  std::function<void()> ExportResult;
  // Stores the editor's text with the tab it belongs to (leaving the tab
  // or the program keeps what was typed).
  void StoreEditorText();
  // A header click opens the visible-columns dialog; the choice shows and
  // hides the result's columns without being stored.
  void strgSQLTextRecordsHeaderClick();
  void HeaderClick(StringGrid& grid);

  QTabWidget* tbcSQLText = nullptr;
  QWidget* laySQLText = nullptr;
  SqlEditor* mmoSQLText = nullptr;
  QPushButton* sbtnRunSQL = nullptr;
  QPushButton* sbtnRunStatement = nullptr;
  QPushButton* sbtnExplainSQL = nullptr;
  QPushButton* sbtnSQLHistory = nullptr;
  // The editor and results beside the history pane.
  QSplitter* splSQLHistory = nullptr;
  SqlHistoryPane* laySQLHistory = nullptr;
  QLabel* lblExecuteSQLTextTip = nullptr;
  QSplitter* splSQLText = nullptr;
  // The results under the editor, a tab each; the first result's grid.
  QTabWidget* tbcSQLResults = nullptr;
  StringGrid* strgSQLTextRecords = nullptr;
  IconButton* btnAddTabItem = nullptr;
  IconButton* btnDelTabItem = nullptr;
  TrackBar* trabFontSize = nullptr;
  // The tabs' pop-up menu: "新建 SQLTEXT 窗口" and "删除 SQLTEXT 窗口".
  MenuBar* pmAddDelTabItem = nullptr;

 protected:
  void ApplyBorder() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildTabMenu();
  void BuildHistoryPane();
  // A shortcut of the SQL page, active while the focus is on the page.
  void AddShortcut(const char* keys, void (SqlWorkspace::*command)());
  void StyleResultGrid(StringGrid& grid);
  QWidget* AddTabPage(const QString& name);
  void DeleteTab(QWidget* page);
  void tbcSQLTextChange();
  // The editor takes the bar's size, which is stored as the option.
  void trabFontSizeTracking();
  void LoadActiveTabText();
  void InsertTabRow(const QString& key);
  void PlaceTabButtons();
  void UpdateTabButtons();
  QString ActiveTabKey() const;
  // "null" for a database or group node, the table at level 3, else empty.
  QString TableForRow(const QString& tableName) const;

  DataModule& FDm;
  QTreeWidget* FTree = nullptr;
  const ImageList* FTreeImages = nullptr;
  float FSQLText_FontSize = 12;
  std::unique_ptr<QueryTextStore> FStore;
  std::unique_ptr<RunHistory> FHistory;
  std::unique_ptr<SqlRunner> FRunner;
  SqlResults* FResults = nullptr;
  std::unique_ptr<SqlCompletionSource> FCompletion;
  QWidget* FTabButtons = nullptr;
  QTabBar* FTabBar = nullptr;
  // The tab whose text the editor holds.
  QString FEditorKey;
  // The history pane has had its first width.
  bool FHistorySized = false;
  // A change of tab waits for the running SQL text to end.
  bool FChangeAfterStop = false;
};
