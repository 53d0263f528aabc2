#pragma once
// The table records view: a table's (or view's) records with a record
// limit, a filter and an order, its fields and its indexes.
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "views/ContentView.h"
#include "data/edit/ColumnTraits.h"
#include "data/edit/RowKeys.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class BorderFrame;
class FieldList;
class FieldOrder;
class FilterValue;
class QueryCount;
class StringGrid;
class GridPopupMenu;
class RecordsEditor;
class PagedRecords;
class DataModule;
struct SqlResult;
struct SqlValue;

class RecordsView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor TableRecords_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal TableRecords_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  // The toolbar's widths. On a narrow toolbar the refresh button, then the
  // filter value, then the field list give up width before the status line
  // gets narrower than kTipWidth.
  static constexpr int kRefreshWidth = 200;
  static constexpr int kQueryCountWidth = 233;
  static constexpr int kFieldListWidth = 240;
  static constexpr int kFilterValueWidth = 264;
  static constexpr int kFieldOrderWidth = 128;
  static constexpr int kTipWidth = 240;

  RecordsView(QObject* owner, DataModule& dm);
  // The structure tree whose selection names the table.
  void SetStructureTree(QTreeWidget* tree) { FTree = tree; }

  // Rebuilds the records page for the table the tree selects. The records
  // are read by the data module's records job, off the window's thread;
  // a refresh that is still running is stopped first.
  void RefreshTableRecords();
  // The refresh button: starts a refresh, or stops the one that runs.
  void sbtnRefreshRecordsClick();
  // Refreshes now when the view is shown, otherwise the next time it is
  // shown (a table selected while another page is in front is read only
  // when the user looks at it).
  void RefreshWhenShown();
  // Refreshes when a selection came while the view was not shown.
  void RefreshIfStale();
  // Stops a running refresh (the grid keeps no rows of it).
  void StopRefresh();
  bool Refreshing() const { return FRefreshing; }
  // The rows shown, read page by page; none before a refresh.
  PagedRecords* Paged() const { return FPaged.get(); }
  // Shows the page of the records tab control: 0 records, 1 fields, 2 indexes.
  void ShowPage(int page);
  // Empties the field, filter and status line of the toolbar.
  void ResetToolbar();
  // Removes the records grid's columns and rows.
  void ClearRecords();
  // Shows the columns stored for the table; all of them when none is stored.
  void ApplyStoredVisibleColumns(const QString& tableName);
  // Spreads the grid's width over its visible columns.
  void ResizeColumns();
  // Shows a cell's whole value, read-only, in the field content viewer (a
  // double click on a cell that cannot be edited).
  void strgTableRecordsCellDblClick(const QModelIndex& cell);
  // A header click opens the visible-columns dialog on the grid's columns.
  void strgTableRecordsHeaderClick();
  // The dialog's callback: stores the choice, then shows only those columns.
  void ApplyVisibleColumns(const QStringList& chosen);
  bool SaveVisibleColumns(const QStringList& chosen);

  // The statement that reads the rows as the grid shows them (its visible
  // columns, filter, order and limit), with its values; empty when the grid
  // shows no table's rows. The table (or view) it reads.
  QString ShownRowsStatement(std::vector<std::pair<QString, QVariant>>& values) const;
  const QString& ShownTable() const { return FRowsTable; }
  // The pop-up's "导出数据…": exports what the grid shows.
  std::function<void()> ExportShownRows;

  // Changes made in the grid and not yet written, and their commands.
  RecordsEditor& Editor() const { return *FEditor; }

  QTabWidget* tbcTableRecords = nullptr;
  QWidget* layTableRecToolBar = nullptr;
  BorderFrame* rectangle_ToolbarBorder = nullptr;
  QPushButton* sbtnRefreshRecords = nullptr;
  QueryCount* qcQueryCount = nullptr;
  FieldList* flFieldList = nullptr;
  FilterValue* fvFilterValue = nullptr;
  FieldOrder* foFieldOrder = nullptr;
  QLabel* lblTableRecordsTip = nullptr;
  QProgressBar* pbRecordCounts = nullptr;
  // The edit bar over the grid: "新增记录", "删除记录", "写入更改", "放弃更改".
  QWidget* layTableEditBar = nullptr;
  QPushButton* sbtnAddRecord = nullptr;
  QPushButton* sbtnDeleteRecords = nullptr;
  QPushButton* sbtnWriteChanges = nullptr;
  QPushButton* sbtnRevertChanges = nullptr;
  StringGrid* strgTableRecords = nullptr;
  // The records grid's pop-up menu: copy, copy with field names, visible columns.
  GridPopupMenu* pmTableRecords = nullptr;
  StringGrid* strgTableFields = nullptr;
  StringGrid* strgTableIndexes = nullptr;

 protected:
  void ApplyBorder() override;
  // A resized grid spreads its columns again; a resized toolbar fits its
  // controls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QString SelectedTableName() const;
  QString SelectedDatabaseName() const;
  void SpreadColumns(StringGrid& grid);
  // The rows' statement with the count's LIMIT (none for "全部").
  static QString RecordsStatement(const QString& rows, const QString& count);
  // The record limit chosen; negative for "全部".
  static qint64 RecordLimit(const QString& count);
  struct FirstRead;
  // Back on the window's thread after the records job: the grid with the
  // first page, the field list, the fields page and the status line, or
  // the failure's message.
  void FinishRefresh(FirstRead& read, std::exception_ptr failure, bool stopped, qint64 elapsedMs);
  // The paged rows go (the grid then shows none).
  void DropPages();
  // The status line for the rows known: their count once counted.
  void ShowRowCount();
  // Other work on the database stops the count, which starts again after it.
  void PauseCount(bool pause);
  // "刷新记录", or what the button stops: the refresh or the count.
  void ShowRefreshButton();
  // The cell's value as the table holds it now, whole; false when its row
  // is no longer there.
  bool ReadWholeValue(int column, int row, SqlValue& value);
  void BuildEditBar(QWidget* page);
  // While a refresh runs: the rows read so far, or that the database is locked.
  void ShowProgress();

  void FitToolBar(int toolBarWidth);

  DataModule& FDm;
  QTreeWidget* FTree = nullptr;
  bool FRefreshing = false;
  bool FStale = false;
  QTimer* FProgressTimer = nullptr;
  // The grid's rows as the last refresh read them (the table, the statement
  // and order without the LIMIT, the filter pattern, the fields as the
  // table names them; the editor keeps each row's key), so that a BLOB
  // whose cell holds only its start can be read again whole.
  QString FRowsTable;
  QString FRowsStatement;
  QString FRowsFilter;
  QStringList FRowsFields;
  QString FRowsFrom;   // the rows' source and order
  QString FRowsCount;  // the record limit as chosen
  qint64 FFirstRowsMs = 0;  // from the refresh to the first rows shown
  RecordsEditor* FEditor = nullptr;
  std::unique_ptr<PagedRecords> FPaged;
  bool FCountPaused = false;
  bool FWatchingJobs = false;
};
