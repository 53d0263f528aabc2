#pragma once
// The table designer: a new table's name, its fields and indexes, and the
// CREATE statements built from them, which "应用设计" runs on the database
// the designer was opened for.
//
// Pages: the name page, always enabled; the field page and the index page,
// enabled while the name is not empty and free in the database. The field
// grid's rows are the fields in table order, each the nine cell texts of a
// FieldDefinition; rows change only through the bar's buttons. The index
// grid shows the indexes to create with the table.
//
// The bar's buttons act on the grid of the active page:
//   "新增"       on the field page; on the index page once there are fields
//   "修改", "删除" on either, when a row of its grid is selected
//   "移上"       likewise, unless the selected row is the first
//   "移下"       likewise, unless the selected row is the last
//   "应用设计"    whenever there is a field row, on any page
//   "放弃设计"    always
#include <QIcon>
#include <QList>
#include <QStringList>
#include <functional>

#include "data/Records.h"
#include "data/alter/AlterPlan.h"
#include "data/design/TableDesign.h"
#include "views/ContentView.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class BorderFrame;
class DataModule;
class SqlConnection;
class StringGrid;

class TableDesignView : public ContentView {
  Q_OBJECT
 public:
  Q_PROPERTY(QColor DesignTable_BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(qreal DesignTable_BorderOpacity READ BorderOpacity WRITE SetBorderOpacity)

  // Columns of the field grid.
  // In modify mode two hidden columns follow: the existing column a row
  // was read from (empty for a field added) and that column's clauses the
  // designer does not model.
  enum FieldColumn { fcName, fcType, fcSize, fcKey, fcAutoInc, fcNotNull, fcUnique, fcNoCase, fcDefault, fcOrigin, fcKept };

  TableDesignView(QObject* owner, DataModule& dm);

  // The tree that takes the new table's node, and the node's picture.
  void SetStructureTree(QTreeWidget* tree, const QIcon& tableIcon);
  // The looks of the field and index editors (caption given).
  std::function<CallBackParams(const QString& caption)> DialogParams;
  // Closes the designer: the window unlocks the tree, routes its selection
  // and brings back the page that was active before.
  std::function<void()> OnCloseDesigner;

  // Opens the designer on the database of the node: the name emptied, the
  // name page active. Field and index rows of an abandoned design stay
  // (not those of a table that was being modified).
  void OpenDesigner(QTreeWidgetItem* databaseNode);
  // Opens the designer on an existing table of the database: its name on
  // the name page, its fields and indexes in the grids, what the designer
  // does not model shown under the statement box.
  void OpenForModify(QTreeWidgetItem* databaseNode, const TableStructure& table);
  bool Modifying() const { return FModifying; }
  // The database node the designer was opened for.
  QTreeWidgetItem* DatabaseNode() const { return FDatabaseNode; }
  // "应用设计" in modify mode hands the change over; FinishModify closes
  // the designer once it has run.
  std::function<void(const AlterRequest&)> OnApplyAlter;
  void FinishModify();

  void UpdateDesignButtons();
  // Rewrites the statement box from the name, the field rows and the indexes.
  void BuildCreateTableText();

  // The design as the grids hold it.
  QList<FieldDefinition> Fields() const;
  const QList<IndexDefinition>& Indexes() const { return FIndexes; }

  QTabWidget* tbcDesignTable = nullptr;
  QWidget* tbtmTableName = nullptr;
  QWidget* tbtmTableField = nullptr;
  QWidget* tbtmTableIndexField = nullptr;
  QLabel* lblTableName = nullptr;
  QLineEdit* edtTableName = nullptr;
  QPushButton* sbtnNextTab = nullptr;
  BorderFrame* rectTableNameBorder = nullptr;
  StringGrid* strgFieldNames = nullptr;
  QSplitter* splFieldNamesSQL = nullptr;
  QPlainTextEdit* mmoCreateSQLText = nullptr;
  QLabel* lblKeptClauses = nullptr;
  StringGrid* strgIndexField = nullptr;
  QWidget* layButtonsBar = nullptr;
  BorderFrame* rectApplyCancelButtonBorder = nullptr;
  QPushButton* sbtnAddField = nullptr;
  QPushButton* sbtnModifyField = nullptr;
  QPushButton* sbtnMoveUp = nullptr;
  QPushButton* sbtnMoveDown = nullptr;
  QPushButton* sbtnDelField = nullptr;
  QPushButton* sbtnApplyDesign = nullptr;
  QPushButton* sbtnCancelDesign = nullptr;

 protected:
  void ApplyBorder() override;

 private:
  void BuildNamePage();
  void BuildFieldPage();
  void BuildIndexPage();
  void BuildButtonsBar();
  StringGrid* NewGrid(QWidget* page, const char* name);

  void edtTableNameTyping();
  void tbcDesignTableChange();
  void sbtnAddFieldClick();
  void sbtnModifyFieldClick();
  void sbtnDelFieldClick();
  void sbtnMoveUpClick();
  void sbtnMoveDownClick();
  void sbtnApplyDesignClick();
  void sbtnCancelDesignClick();

  // The grid the bar's buttons act on: the index grid on the index page,
  // else the field grid.
  bool OnIndexPage() const;
  StringGrid& ActiveGrid() const;
  void EditField(FieldEditType mode);
  void EditIndex(int row);
  void WriteFieldRow(int row, const FieldDefinition& definition);
  // Shows the indexes in their grid with the row selected.
  void ShowIndexRows(int selected);
  // A grid operation that keeps the mouse away from the grid while it runs.
  void ChangeRows(StringGrid& grid, const std::function<void()>& change);
  // After the field or index rows changed: the statement and the buttons.
  void RowsChanged();
  SqlConnection* Connection() const;
  // Whether the typed name can be taken (not empty, not reserved, free in
  // the database), and what to tell the user when it cannot; nothing when
  // it is empty or its reservation was told already.
  struct NameCheck {
    bool free;
    QString message;
  };
  NameCheck CheckName();
  // The field of a grid row.
  FieldDefinition FieldAt(int row) const;
  // Runs the statements in one transaction; true when they are committed.
  bool CreateTable(const QString& tableName, const QList<FieldDefinition>& fields);
  // The new table's node under the tables group (made when the database
  // had none), selected without routing: closing the designer routes it.
  void AddCreatedTableToTree(const QString& tableName);

  DataModule& FDm;
  QTreeWidget* FTree = nullptr;
  QTreeWidgetItem* FDatabaseNode = nullptr;
  QIcon FTableIcon;
  QList<IndexDefinition> FIndexes;
  bool FNameReserved = false;
  bool FModifying = false;
  TableStructure FBefore;
  // What the statement keeps as written from the table being modified.
  TableDesign::KeptText Kept() const;
  void ShowKeptClauses();
  void ClearDesign();
};
