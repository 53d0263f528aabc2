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

  // What the SQL runner reads and shows.
  QString EditorText() const;
  void FocusEditor();
  void SetTip(const QString& text);
  StringGrid& ResultGrid() const { return *strgSQLTextRecords; }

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
  bool Running() const;
  // The statement whose rows the result grid shows and its connection
  // (empty and none before a run that returned rows); the pop-up's
  // "导出数据…" exports them.
  const QString& ResultStatement() const;
  SqlConnection* ResultConnection() const;
  std::function<void()> ExportResult;
  // Stores the editor's text with the tab it belongs to (leaving the tab
  // or the program keeps what was typed).
  void StoreEditorText();
  // A header click opens the visible-columns dialog; the choice shows and
  // hides the result's columns without being stored.
  void strgSQLTextRecordsHeaderClick();

  QTabWidget* tbcSQLText = nullptr;
  QWidget* laySQLText = nullptr;
  SqlEditor* mmoSQLText = nullptr;
  QPushButton* sbtnRunSQL = nullptr;
  QLabel* lblExecuteSQLTextTip = nullptr;
  QSplitter* splSQLText = nullptr;
  StringGrid* strgSQLTextRecords = nullptr;
  // The result grid's pop-up menu: copy, copy with field names, visible columns.
  GridPopupMenu* pmSQLTextRecords = nullptr;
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
  std::unique_ptr<SqlRunner> FRunner;
  std::unique_ptr<SqlCompletionSource> FCompletion;
  QWidget* FTabButtons = nullptr;
  QTabBar* FTabBar = nullptr;
  // The tab whose text the editor holds.
  QString FEditorKey;
  // A change of tab waits for the running SQL text to end.
  bool FChangeAfterStop = false;
};
