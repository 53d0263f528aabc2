#include "kit/grid/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTextLayout>
#include <cmath>

#include "kit/grid/GridClipboard.h"

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// One visual line: line breaks become blanks, long texts are cut.
QString DisplayText(std::string_view utf8) {
  std::size_t size = utf8.size();
  if (size > static_cast<std::size_t>(StringGrid::kDisplayLimit)) {
    size = StringGrid::kDisplayLimit;
    while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) --size;
  }
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
  if (size < utf8.size()) text += QChar(0x2026);
  for (QChar& c : text)
    if (c == QChar(10) || c == QChar(13)) c = QLatin1Char(' ');
  return text;
}
}  // namespace

StringGridModel::StringGridModel(StringGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FGrid.FRowCount;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FGrid.FColumns.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const auto& column = FGrid.FColumns[index.column()];
  if (column.kind == GridColumnKind::Check) {
    if (role == Qt::CheckStateRole)
      return column.cells.Text(index.row()) == kTrue ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) return DisplayText(column.cells.Utf8(index.row()));
  if (role == Qt::EditRole || role == Qt::ToolTipRole) return column.cells.Text(index.row());
  return {};
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return FGrid.FColumns[section].header;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.isValid() && FGrid.FColumns[index.column()].kind == GridColumnKind::Check)
    result |= Qt::ItemIsUserCheckable;
  return result;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::CheckStateRole) return false;
  if (FGrid.FColumns[index.column()].kind != GridColumnKind::Check) return false;
  const bool checked = value.toInt() == Qt::Checked;
  FGrid.SetCells(index.column(), index.row(), checked ? kTrue : kFalse);
  return true;
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), FModel(new StringGridModel(*this)) {
  setModel(FModel);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->hide();
  // The grid sets the rows' height from its own font; the header's least
  // section size would follow the header's font, which a scaling may
  // change only after the grid's.
  verticalHeader()->setMinimumSectionSize(1);
  ApplyRowHeight();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
}

int StringGrid::LineHeight(const QFont& font) {
  // A laid-out line takes the ascent and descent of every font its text
  // needs, so a sample with Chinese characters measures their fallback font.
  QTextLayout layout(QStringLiteral("汉字Ag"), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return static_cast<int>(std::ceil(std::max(line.height(), QFontMetricsF(font).height())));
}

void StringGrid::SetBaseRowHeight(int height) {
  if (height == FBaseRowHeight || height <= 0) return;
  FBaseRowHeight = height;
  ApplyRowHeight();
}

// The base height grows by the ratio of the grid's line to a line of the
// program's font, so a scaled grid keeps its proportions.
int StringGrid::HeightAtFont(int base) const {
  const int line = LineHeight(font());
  const int usualLine = LineHeight(QApplication::font());
  const int proportional = static_cast<int>(std::lround(qreal(base) * line / std::max(usualLine, 1)));
  return std::max({base, proportional, line + 2 * kCellMargin});
}

void StringGrid::ApplyRowHeight() {
  const int height = HeightAtFont(FBaseRowHeight);
  if (verticalHeader()->defaultSectionSize() != height) verticalHeader()->setDefaultSectionSize(height);
}

void StringGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyRowHeight();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    GridClipboard::Copy(*this, false);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

template <typename Change>
void StringGrid::Structural(Change change) {
  BeginUpdate();
  change();
  EndUpdate();
}

int StringGrid::ColumnCount() const { return static_cast<int>(FColumns.size()); }

int StringGrid::AddColumn(const QString& header, float width, bool visible, GridColumnKind kind) {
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

void StringGrid::ClearColumns() {
  Structural([&] { FColumns.clear(); });
}

QString StringGrid::Header(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].header : QString();
}

void StringGrid::SetHeader(int column, const QString& header) {
  if (column < 0 || column >= ColumnCount() || FColumns[column].header == header) return;
  FColumns[column].header = header;
  if (!IsUpdating()) emit FModel->headerDataChanged(Qt::Horizontal, column, column);
}

float StringGrid::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].width : 0;
}

void StringGrid::SetColumnWidth(int column, float width) {
  if (column < 0 || column >= ColumnCount()) return;
  FColumns[column].width = width;
  if (!IsUpdating()) setColumnWidth(column, static_cast<int>(std::lround(width)));
}

bool StringGrid::IsColumnVisible(int column) const {
  return column >= 0 && column < ColumnCount() && FColumns[column].visible;
}

void StringGrid::SetColumnVisible(int column, bool visible) {
  if (column < 0 || column >= ColumnCount()) return;
  FColumns[column].visible = visible;
  if (!IsUpdating()) setColumnHidden(column, !visible);
}

GridColumnKind StringGrid::ColumnKind(int column) const {
  return column >= 0 && column < ColumnCount() ? FColumns[column].kind : GridColumnKind::Text;
}

int StringGrid::RowCount() const { return FRowCount; }

void StringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == FRowCount) return;
  // Storage grows when cells are written; a column shorter than the row
  // count reads as empty cells.
  Structural([&] {
    FRowCount = rows;
    for (Column& column : FColumns)
      if (column.cells.Size() > rows) column.cells.Resize(rows);
  });
}

void StringGrid::RemoveRow(int row) {
  if (row < 0 || row >= FRowCount) return;
  Structural([&] {
    for (Column& column : FColumns) column.cells.Remove(row);
    --FRowCount;
  });
}

void StringGrid::SwapRows(int rowA, int rowB) {
  if (rowA < 0 || rowB < 0 || rowA >= FRowCount || rowB >= FRowCount || rowA == rowB) return;
  for (Column& column : FColumns) {
    if (column.cells.Size() <= std::max(rowA, rowB)) column.cells.Resize(FRowCount);
    column.cells.Swap(rowA, rowB);
  }
  if (!IsUpdating())
    emit FModel->dataChanged(FModel->index(std::min(rowA, rowB), 0),
                             FModel->index(std::max(rowA, rowB), ColumnCount() - 1));
}

QString StringGrid::Cells(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return QString();
  return FColumns[column].cells.Text(row);
}

void StringGrid::SetCells(int column, int row, const QString& text) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= FRowCount) return;
  CellColumn& cells = FColumns[column].cells;
  if (cells.Size() <= row) cells.Resize(FRowCount);
  cells.Set(row, text);
  if (!IsUpdating()) {
    const QModelIndex index = FModel->index(row, column);
    emit FModel->dataChanged(index, index);
  }
}

void StringGrid::SetColumnCells(int column, const CellColumn& cells) {
  if (column < 0 || column >= ColumnCount()) return;
  Structural([&] {
    FColumns[column].cells = cells;
    if (cells.Size() > FRowCount) FColumns[column].cells.Resize(FRowCount);
  });
}

const CellColumn& StringGrid::ColumnCells(int column) const { return FColumns.at(column).cells; }

int StringGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void StringGrid::SetRow(int row) {
  if (row < 0 || row >= FRowCount || ColumnCount() == 0) {
    setCurrentIndex(QModelIndex());
    return;
  }
  int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(FModel->index(row, column));
}

void StringGrid::ScrollToRow(int row) {
  if (row < 0 || row >= FRowCount || ColumnCount() == 0) return;
  scrollTo(FModel->index(row, 0));
}

void StringGrid::BeginUpdate() {
  if (FUpdateDepth++ == 0) FModel->beginResetModel();
}

void StringGrid::EndUpdate() {
  if (FUpdateDepth == 0) return;
  if (--FUpdateDepth > 0) return;
  FModel->endResetModel();
  ApplyColumnGeometry();
  emit ColumnsChanged();
}

void StringGrid::ApplyColumnGeometry() {
  for (int column = 0; column < ColumnCount(); ++column) {
    setColumnHidden(column, !FColumns[column].visible);
    setColumnWidth(column, static_cast<int>(std::lround(FColumns[column].width)));
  }
}
