/*
 * Shows a table whose cells are stored by column in the grid itself; the model holds no cells and
 * reads FRowCount and FColumns through a reference. Changes of shape run between BeginUpdate and
 * EndUpdate, which nest by a depth counter so that a whole batch costs one model reset. When the
 * outermost batch closes, stored widths and visibility are applied to the view and ColumnsChanged
 * is emitted. Outside a batch, cell writes and row swaps announce themselves with dataChanged. A
 * column may hold fewer cells than there are rows, so it is padded before a write or swap beyond
 * its end.
 */
#include "kit/StringGrid.h"

#include <QHeaderView>
#include <cmath>

namespace {
// A check cell counts as ticked only if its text is exactly this; "true" or "1" shows as unticked.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// One visual line: line breaks become blanks, long texts are cut.
QString DisplayText(std::string_view utf8) {
  std::size_t size = utf8.size();
  // The limit counts UTF-8 bytes. The loop steps back while the first dropped byte is a
  // continuation byte (10xxxxxx), so that no character is split: if a three-byte character starts
  // one byte before the limit, the cut moves back by one and drops it whole.
  if (size > static_cast<std::size_t>(TStringGrid::kDisplayLimit)) {
    size = TStringGrid::kDisplayLimit;
    while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) --size;
  }
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
  if (size < utf8.size()) text += QChar(0x2026);
  for (QChar& c : text)
    if (c == QChar(10) || c == QChar(13)) c = QLatin1Char(' ');
  return text;
}
}  // namespace

TStringGridModel::TStringGridModel(TStringGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : FGrid.FRowCount;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FGrid.FColumns.size());
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const auto& column = FGrid.FColumns[index.column()];
  if (column.kind == TGridColumnKind::Check) {
    if (role == Qt::CheckStateRole)
      return column.cells.Text(index.row()) == kTrue ? Qt::Checked : Qt::Unchecked;
    // A check column gives no display text, otherwise the stored word would appear beside the box.
    return {};
  }
  if (role == Qt::DisplayRole) return DisplayText(column.cells.Utf8(index.row()));
  // Tooltips get the full text, uncut and with its line breaks.
  if (role == Qt::EditRole || role == Qt::ToolTipRole) return column.cells.Text(index.row());
  return {};
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return FGrid.FColumns[section].header;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.isValid() && FGrid.FColumns[index.column()].kind == TGridColumnKind::Check)
    result |= Qt::ItemIsUserCheckable;
  return result;
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // NoEditTriggers does not block ticking, because Qt's standard delegate handles clicks on a
  // check box itself and calls this with CheckStateRole. Text cells are not edited through the
  // model.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::CheckStateRole) return false;
  if (FGrid.FColumns[index.column()].kind != TGridColumnKind::Check) return false;
  const bool checked = value.toInt() == Qt::Checked;
  // SetCells emits dataChanged, so it is not emitted here again.
  FGrid.SetCells(index.column(), index.row(), checked ? kTrue : kFalse);
  return true;
}

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), FModel(new TStringGridModel(*this)) {
  setModel(FModel);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(24);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
}

// Runs a change of shape inside a batch, so that views are told before and after it. Within a
// caller's batch it only deepens the counter, and the reset waits for the outer EndUpdate.
template <typename Change>
void TStringGrid::Structural(Change change) {
  BeginUpdate();
  change();
  EndUpdate();
}

int TStringGrid::ColumnCount() const { return static_cast<int>(FColumns.size()); }

int TStringGrid::AddColumn(const QString& header, float width, bool visible, TGridColumnKind kind) {
  Structural([&] {
    Column column;
    column.header = header;
    column.width = width;
    column.visible = visible;
    column.kind = kind;
    FColumns.push_back(std::move(column));
  });
  return ColumnCount() - 1;
}

// The row count stays, so columns added later show that many empty rows.
void TStringGrid::ClearColumns() {
  Structural([&] { FColumns.clear(); });
}

QString TStringGrid::Header(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].header : QString();
}

void TStringGrid::SetHeader(int column, const QString& header) {
  if (column < 0 || column >= ColumnCount() || FColumns[column].header == header) return;
  FColumns[column].header = header;
  if (!IsUpdating()) emit FModel->headerDataChanged(Qt::Horizontal, column, column);
}

float TStringGrid::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].width : 0;
}

void TStringGrid::SetColumnWidth(int column, float width) {
  if (column < 0 || column >= ColumnCount()) return;
  FColumns[column].width = width;
  // During a batch the view may still have the old columns, so the width is only stored and
  // ApplyColumnGeometry sets it at the end.
  if (!IsUpdating()) setColumnWidth(column, static_cast<int>(std::lround(width)));
}

bool TStringGrid::IsColumnVisible(int column) const {
  return column >= 0 && column < ColumnCount() && FColumns[column].visible;
}

void TStringGrid::SetColumnVisible(int column, bool visible) {
  if (column < 0 || column >= ColumnCount()) return;
  FColumns[column].visible = visible;
  if (!IsUpdating()) setColumnHidden(column, !visible);
}

TGridColumnKind TStringGrid::ColumnKind(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].kind : TGridColumnKind::Text;
}

int TStringGrid::RowCount() const { return FRowCount; }

void TStringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == FRowCount) return;
  // Storage grows when cells are written; a column shorter than the row
  // count reads as empty cells.
  Structural([&] {
    // Going from 10 rows to 4 cuts a column of 10 cells to 4 but leaves one of 2 alone. Without
    // the cut, old cells would reappear when the count grows again.
    FRowCount = rows;
    for (Column& column : FColumns)
      if (column.cells.Size() > rows) column.cells.Resize(rows);
  });
}

void TStringGrid::RemoveRow(int row) {
  if (row < 0 || row >= FRowCount) return;
  Structural([&] {
    // The row goes from every column, so that the cells of each remaining row stay side by side.
    for (Column& column : FColumns) column.cells.Remove(row);
    --FRowCount;
  });
}

void TStringGrid::SwapRows(int rowA, int rowB) {
  if (rowA < 0 || rowB < 0 || rowA >= FRowCount || rowB >= FRowCount || rowA == rowB) return;
  for (Column& column : FColumns) {
    // Both places must exist before the swap: a column with 3 cells in a grid of 10 rows is padded
    // to 10 when rows 2 and 5 change places.
    if (column.cells.Size() <= std::max(rowA, rowB)) column.cells.Resize(FRowCount);
    column.cells.Swap(rowA, rowB);
  }
  // dataChanged needs the upper row first, hence min and max; the rows between are reported too.
  if (!IsUpdating())
    emit FModel->dataChanged(FModel->index(std::min(rowA, rowB), 0),
                             FModel->index(std::max(rowA, rowB), ColumnCount() - 1));
}

QString TStringGrid::Cells(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return QString();
  return FColumns[column].cells.Text(row);
}

void TStringGrid::SetCells(int column, int row, const QString& text) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= FRowCount) return;
  CellColumn& cells = FColumns[column].cells;
  // Grows to the full row count at once, so filling a column of 1000 rows from the top resizes it
  // only on the first write.
  if (cells.Size() <= row) cells.Resize(FRowCount);
  cells.Set(row, text);
  if (!IsUpdating()) {
    const QModelIndex index = FModel->index(row, column);
    emit FModel->dataChanged(index, index);
  }
}

void TStringGrid::SetColumnCells(int column, const CellColumn& cells) {
  if (column < 0 || column >= ColumnCount()) return;
  Structural([&] {
    FColumns[column].cells = cells;
    // The row count has to be set first: with 5 rows, 8 cells are cut to 5, and raising the count
    // later does not bring the rest back.
    if (cells.Size() > FRowCount) FColumns[column].cells.Resize(FRowCount);
  });
}

// There is no fallback as in Cells: the column must exist.
const CellColumn& TStringGrid::ColumnCells(int column) const { return FColumns.at(column).cells; }

int TStringGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TStringGrid::SetRow(int row) {
  // A row out of range clears the current index rather than keeping the old one.
  if (row < 0 || row >= FRowCount || ColumnCount() == 0) {
    setCurrentIndex(QModelIndex());
    return;
  }
  // Keeps the current column, so that a change of row does not jump back to the first one.
  int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(FModel->index(row, column));
}

void TStringGrid::ScrollToRow(int row) {
  if (row < 0 || row >= FRowCount || ColumnCount() == 0) return;
  scrollTo(FModel->index(row, 0));
}

void TStringGrid::BeginUpdate() {
  if (FUpdateDepth++ == 0) FModel->beginResetModel();
}

void TStringGrid::EndUpdate() {
  // An end without a begin is ignored, which keeps the depth from going negative.
  if (FUpdateDepth == 0) return;
  if (--FUpdateDepth > 0) return;
  FModel->endResetModel();
  // Comes after the reset, since only then does the view know the new columns; listeners to
  // ColumnsChanged find the geometry in place.
  ApplyColumnGeometry();
  emit ColumnsChanged();
}

void TStringGrid::ApplyColumnGeometry() {
  for (int column = 0; column < ColumnCount(); ++column) {
    setColumnHidden(column, !FColumns[column].visible);
    setColumnWidth(column, static_cast<int>(std::lround(FColumns[column].width)));
  }
}
