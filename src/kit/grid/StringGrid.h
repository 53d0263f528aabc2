#pragma once
// A grid of text cells: a QTableView over its own model. Columns carry a
// header, a width and a visible flag; check columns hold "True"/"False".
// Cells live in compact per-column storage (CellColumn), so a grid of a
// million rows stays small. BeginUpdate/EndUpdate batch changes into one
// model reset.
//
// An editing layer lays a GridOverlay over the stored cells: what it shows
// is what Cells() answers, the model displays and a copy takes. With an
// edit policy set, a double click, F2 or a printable key on the current cell
// asks the policy and opens a line editor in the cell; the edited text is
// handed out with CellEdited, never stored by the grid.
//
// Whole rows are selected (single cells in a grid that asks for it); Shift
// with a click or the arrow keys and Ctrl+A select ranges, and Ctrl+C
// copies them (see GridClipboard). Rows are as tall as the base row
// height, taller in proportion when the font grows (a scaled view), and
// never lower than a line of text with its margins, Chinese characters
// included.
#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

#include "base/CellColumn.h"

class GridOverlay;
class GridRowSource;
class StringGrid;

enum class GridColumnKind { Text, Check };

// Where an edit asked for on a cell happens: in a line editor in the cell,
// somewhere else (the view's own editor, told by EditElsewhere), or not at
// all (told by EditRefused).
enum class EditStart { InCell, Elsewhere, Refused };
using EditPolicy = std::function<EditStart(int column, int row, bool byDoubleClick)>;

class StringGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StringGridModel(StringGrid& grid);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  friend class StringGrid;
  StringGrid& FGrid;
};

class StringGrid : public QTableView {
  Q_OBJECT
 public:
  // Longest text a cell shows on its one line; the full text stays in Cells().
  static constexpr int kDisplayLimit = 2000;

  explicit StringGrid(QWidget* parent = nullptr);
  // The public edit(index) slot stays reachable next to the override below.
  using QTableView::edit;

  int ColumnCount() const;
  int AddColumn(const QString& header, float width, bool visible = true,
                GridColumnKind kind = GridColumnKind::Text);
  void ClearColumns();
  QString Header(int column) const;
  void SetHeader(int column, const QString& header);
  float ColumnWidth(int column) const;
  void SetColumnWidth(int column, float width);
  bool IsColumnVisible(int column) const;
  void SetColumnVisible(int column, bool visible);
  GridColumnKind ColumnKind(int column) const;

  int RowCount() const;
  void SetRowCount(int rows);
  void RemoveRow(int row);
  // Removes the ascending rows in one pass.
  void RemoveRows(const std::vector<int>& rows);
  void SwapRows(int rowA, int rowB);

  // The shown cell: the overlay's text where it replaces the stored one.
  QString Cells(int column, int row) const;
  bool IsNull(int column, int row) const;
  // The stored cell, whatever the overlay shows.
  QString StoredCells(int column, int row) const;
  bool StoredIsNull(int column, int row) const;
  void SetCells(int column, int row, const QString& text);
  void SetNull(int column, int row);
  // Replaces a whole column's cells at once (the storage is shared, not copied).
  void SetColumnCells(int column, const CellColumn& cells);
  const CellColumn& ColumnCells(int column) const;

  // The row height at the program's usual font (24 unless set).
  int BaseRowHeight() const { return FBaseRowHeight; }
  void SetBaseRowHeight(int height);
  // Room kept above and below a line of text in a row.
  static constexpr int kCellMargin = 3;
  // The height of a line of text in the font, with the fallback fonts that
  // show Chinese characters (usually taller than the font itself).
  static int LineHeight(const QFont& font);
  // A height given at the program's usual font, grown as a row grows at
  // the grid's font.
  int HeightAtFont(int base) const;

  // Selected row, -1 when none.
  int Row() const;
  void SetRow(int row);
  void ScrollToRow(int row);

  // With a row source (not owned) the grid's stored cells are the
  // source's: its row count is set by SetRowCount and rows are inserted or
  // removed with InsertRows / RemoveRowRange, the grid keeps no cells of
  // its own. nullptr goes back to cells held by the grid.
  void SetRowSource(GridRowSource* source);
  GridRowSource* RowSource() const { return FRowSource; }
  // Rows that come or go at `at` in a grid shown from a row source, without
  // a reset: the selection and the rows in view stay where they are.
  void InsertRows(int at, int count);
  void RemoveRowRange(int at, int count);
  // Runs `then` once the rows of the ranges can be read (at once without a
  // row source); false when the source refuses.
  bool WhenRowsRead(const std::vector<std::pair<int, int>>& ranges, std::function<void()> then);

  // The overlay is not owned; nullptr shows the stored cells alone.
  void SetOverlay(const GridOverlay* overlay);
  const GridOverlay* Overlay() const { return FOverlay; }
  // Tells the view that the shown cells of these rows changed (one
  // dataChanged over all columns, no reset).
  void RefreshRows(int firstRow, int lastRow);

  // Single cells are selected instead of whole rows (Ctrl and Shift extend).
  void SetCellSelection(bool on);
  bool IsCellSelection() const;
  // Sorted, disjoint (first, last) ranges of the rows with a selected cell;
  // the current row when nothing is selected.
  std::vector<std::pair<int, int>> SelectedRowRanges() const;
  // The visible columns with a selected cell, in the order they are shown
  // (all of them when whole rows are selected); the current column when
  // nothing is selected.
  std::vector<int> SelectedColumns() const;

  // Without a policy (the default) cells are never edited and a double
  // click emits doubleClicked; with one, a double click edits instead and
  // doubleClicked is not emitted.
  void SetEditPolicy(EditPolicy policy);

  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return FUpdateDepth > 0; }

 signals:
  void ColumnsChanged();
  // An in-cell edit ended with Enter or by leaving the cell, with a text
  // other than the cell's (or typed into a NULL cell).
  void CellEdited(int column, int row, const QString& text);
  void EditElsewhere(int column, int row);
  void EditRefused(int column, int row);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  struct Column {
    QString header;
    float width = 64;
    bool visible = true;
    GridColumnKind kind = GridColumnKind::Text;
    CellColumn cells;
  };
  friend class StringGridModel;
  // Structural change outside a batch: wrap it in one of its own.
  template <typename Change>
  void Structural(Change change);
  void ApplyColumnGeometry();
  void ApplyRowHeight();
  // The stored cell, from the grid's columns or its row source.
  std::string_view StoredUtf8(int column, int row, bool& isNull) const;

  StringGridModel* FModel;
  std::vector<Column> FColumns;
  int FRowCount = 0;
  int FUpdateDepth = 0;
  int FBaseRowHeight = 24;
  const GridOverlay* FOverlay = nullptr;
  GridRowSource* FRowSource = nullptr;
  EditPolicy FEditPolicy;
  // The cell in edit and what it showed when the editor opened.
  QPersistentModelIndex FEditCell;
  QString FEditStartText;
  bool FEditStartNull = false;
};
