#pragma once
// The table records view: a table's (or view's) records with a record
// limit, a filter and an order, its fields, and an empty indexes page.
#include "views/ContentView.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TQVFieldList;
class TQVFieldOrder;
class TQVFilterValue;
class TQVQueryCount;
class TStringGrid;
class TdmFMX;

class TfrmTableRecords : public TContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor TableRecords_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal TableRecords_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  TfrmTableRecords(QObject* owner, TdmFMX& dm);
  // The structure tree whose selection names the table.
  void SetStructureTree(QTreeWidget* tree) { FTree = tree; }

  // Rebuilds the records page for the table the tree selects.
  void RefreshTableRecords();
  // The ORDER BY clause for the chosen field and order (blanks around it).
  QString BuildOrderClause() const;
  // Shows the columns stored for the table; all of them when none is stored.
  void ApplyStoredVisibleColumns(const QString& tableName);
  // Spreads the grid's width over its visible columns.
  void ResizeColumns();
  // A double click on a cell shows its whole text in the field content viewer.
  void strgTableRecordsCellDblClick(const QModelIndex& cell);
  // A header click opens the visible-columns dialog for the table.
  void strgTableRecordsHeaderClick();
  // The dialog's callback: stores the choice, then shows only those columns.
  void ApplyVisibleColumns(const QStringList& chosen);
  bool SaveVisibleColumns(const QStringList& chosen);

  QTabWidget* tbcTableRecords = nullptr;
  QPushButton* sbtnRefreshRecords = nullptr;
  TQVQueryCount* qcQueryCount = nullptr;
  TQVFieldList* flFieldList = nullptr;
  TQVFilterValue* fvFilterValue = nullptr;
  TQVFieldOrder* foFieldOrder = nullptr;
  QLabel* lblTableRecordsTip = nullptr;
  QProgressBar* pbRecrodCounts = nullptr;
  TStringGrid* strgTableRecords = nullptr;
  TStringGrid* strgTableFields = nullptr;

 protected:
  void ApplyBorder() override;

 private:
  void BuildControls();
  QString SelectedTableName() const;
  // Runs the statement with the count's LIMIT; false (after the message) when it fails.
  bool OpenRecordsQuery(const QString& statement, const QString& count, const QString& filter);

  TdmFMX& FDm;
  QTreeWidget* FTree = nullptr;
  QString FTableKind;  // "table" with row ids, "without rowid" or "view"
};
