#pragma once
// A grid of text cells: a QTableView over its own model. Columns carry a
// header, a width and a visible flag; check columns hold "True"/"False".
// Cells live in compact per-column storage (CellColumn), so a grid of a
// million rows stays small. BeginUpdate/EndUpdate batch changes into one
// model reset.
//
// Whole rows are selected; Shift with a click or the arrow keys and Ctrl+A
// select ranges of rows, and Ctrl+C copies them (see GridClipboard). Rows
// are as tall as the base row height, taller in proportion when the font
// grows (a scaled view), and never lower than a line of text with its
// margins, Chinese characters included.
#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "base/CellColumn.h"

class StringGrid;

enum class GridColumnKind { Text, Check };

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
  void SwapRows(int rowA, int rowB);

  QString Cells(int column, int row) const;
  void SetCells(int column, int row, const QString& text);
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

  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return FUpdateDepth > 0; }

 signals:
  void ColumnsChanged();

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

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

  StringGridModel* FModel;
  std::vector<Column> FColumns;
  int FRowCount = 0;
  int FUpdateDepth = 0;
  int FBaseRowHeight = 24;
};
