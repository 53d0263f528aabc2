/*
 * Shows a table whose cells are kept by column as UTF-8; the model holds no data and asks the grid
 * for whatever the view wants. A cell is looked up in layers: the overlay when it replaces the
 * cell, else the row source when one is set, else the column's own storage. Structural changes run
 * between BeginUpdate and EndUpdate, whose outermost pair makes one model reset and then hands
 * widths and visibility to the header; inside such a batch the smaller setters change stored data
 * and send no signal. A text edit passes through edit, the edit policy and commitData, and leaves
 * as the signal CellEdited with the cell unchanged.
 */
#include "kit/grid/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "kit/grid/GridClipboard.h"
#include "kit/grid/GridOverlay.h"
#include "kit/grid/GridRowSource.h"

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// One visual line: line breaks become blanks, long texts are cut.
QString DisplayText(std::string_view utf8) {
  std::size_t size = utf8.size();
  if (size > static_cast<std::size_t>(StringGrid::kDisplayLimit)) {
    // The limit counts bytes, so it may fall inside a character. While the first byte cut off is a
    // continuation byte (10xxxxxx), the cut moves back: with the limit on the second byte of E6 B1
    // 89 it steps back once and drops the whole character.
    size = StringGrid::kDisplayLimit;
    while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) --size;
  }
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
  if (size < utf8.size()) text += QChar(0x2026);
  // Characters are replaced one for one, so a CRLF shows as two blanks.
  for (QChar& c : text)
    if (c == QChar(10) || c == QChar(13)) c = QLatin1Char(' ');
  return text;
}

QString DisplayText(const QString& text) {
  // Overlay text takes the way through UTF-8 so that it is cut by the same byte limit as stored
  // text.
  const QByteArray utf8 = text.toUtf8();
  return DisplayText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// A key that starts an edit: one that types something visible.
bool TypesText(const QEvent* event) {
  if (!event || event->type() != QEvent::KeyPress) return false;
  const QString text = static_cast<const QKeyEvent*>(event)->text();
  // The test for empty text is needed because all_of is true for an empty range: arrow and
  // modifier keys carry no text. Backspace or Ctrl with a letter may carry a control character,
  // which is not printable.
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}
}  // namespace

// The grid becomes the model's QObject parent and so owns it.
StringGridModel::StringGridModel(StringGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : FGrid.FRowCount;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FGrid.FColumns.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  // The column lookup below has no range check of its own, so an index that is out of range or
  // from another model must stop here.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const auto& column = FGrid.FColumns[index.column()];
  // A check column answers with its check state alone and shows no text. Just the exact text
  // "True" is checked; empty, NULL or "true" is unchecked.
  if (column.kind == GridColumnKind::Check) {
    if (role == Qt::CheckStateRole)
      return FGrid.Cells(index.column(), index.row()) == kTrue ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) {
    // The overlay is asked directly, not through Cells, so that its text gets the one-line cut as
    // well. A cell that has a mark but is not replaced falls through to the stored text.
    if (FGrid.FOverlay) {
      const GridOverlay::Cell cell = FGrid.FOverlay->CellAt(index.column(), index.row());
      if (cell.replaced) return cell.isNull ? QString() : DisplayText(cell.text);
    }
    bool isNull = false;
    return DisplayText(FGrid.StoredUtf8(index.column(), index.row(), isNull));
  }
  // The editor and the tool tip get the whole text, uncut and with its line breaks.
  if (role == Qt::EditRole || role == Qt::ToolTipRole) return FGrid.Cells(index.column(), index.row());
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
  if (!index.isValid()) return result;
  // The two flags exclude each other: a check column is toggled and never opens a text editor,
  // even with a policy set.
  if (FGrid.FColumns[index.column()].kind == GridColumnKind::Check)
    result |= Qt::ItemIsUserCheckable;
  else if (FGrid.FEditPolicy)
    result |= Qt::ItemIsEditable;
  return result;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Check states are the one thing the model writes. Text under the edit role is refused, since
  // edited text leaves through commitData.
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
  // Editing stays off until SetEditPolicy installs a policy.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Though hidden, this header still decides the height of the rows.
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
  // Rounded up, because a fraction of a pixel lost here would clip the text.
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
  // The largest of three wins. With base 24, a line of 30 and a usual line of 20, the proportional
  // height is 24 * 30 / 20 = 36. With a line of 16 it is 19, so the base of 24 holds: a small font
  // never shrinks rows below the base. The last term leaves room for the line and its margins.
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
  // Caught before the base class, whose own copy would take the current cell's display text
  // instead of the selection.
  if (event == QKeySequence::Copy) {
    GridClipboard::Copy(*this, false);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

template <typename Change>
void StringGrid::Structural(Change change) {
  // The change runs inside a model reset, which drops the view's selection and current cell; a
  // caller that wants a row selected sets it afterwards. Within an open batch this only raises and
  // lowers the depth, so adding ten columns costs one reset.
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
    // The new column starts without stored cells, whatever the row count is.
    FColumns.push_back(std::move(column));
  });
  return ColumnCount() - 1;
}

void StringGrid::ClearColumns() {
  // The cells go with their columns, but the row count stays as it was.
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
  // The exact width is stored and the view gets it rounded, 79.5 as 80. In a batch the view is
  // left alone, as ApplyColumnGeometry sets the width at the end.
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
  auto change = [&] {
    // Shrinking also cuts the stored cells, or old texts would come back when the count grows
    // again.
    FRowCount = rows;
    for (Column& column : FColumns)
      if (column.cells.Size() > rows) column.cells.Resize(rows);
  };
  // The open reset already covers the change; row signals must not be nested in it.
  if (IsUpdating()) {
    change();
    return;
  }
  // Rows come or go at the end without a reset, so the view keeps its
  // place and selection (a row added under a million others).
  if (rows > FRowCount) {
    // The announced range is inclusive: growing from 5 to 8 rows announces 5 to 7. The count may
    // change only between the begin and end calls, since the view reads it through rowCount.
    FModel->beginInsertRows(QModelIndex(), FRowCount, rows - 1);
    change();
    FModel->endInsertRows();
  } else {
    FModel->beginRemoveRows(QModelIndex(), rows, FRowCount - 1);
    change();
    FModel->endRemoveRows();
  }
}

void StringGrid::RemoveRows(const std::vector<int>& rows) {
  std::vector<int> removed;
  // Rows are expected in ascending order. Duplicates, rows out of range and any row not above the
  // last one kept are skipped: 3, 3, 5, 4 in a grid of ten rows removes 3 and 5.
  for (const int row : rows)
    if (row >= 0 && row < FRowCount && (removed.empty() || row > removed.back())) removed.push_back(row);
  if (removed.empty()) return;
  Structural([&] {
    for (Column& column : FColumns) {
      // A column may store fewer cells than the grid has rows, so it is given just the rows it
      // holds. The row count still falls by all the removed rows.
      std::vector<int> stored;
      for (const int row : removed)
        if (row < column.cells.Size()) stored.push_back(row);
      column.cells.RemoveRows(stored);
    }
    FRowCount -= static_cast<int>(removed.size());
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
    // Both cells must exist before they can be swapped: a column with 3 stored cells is grown to
    // the full row count before rows 1 and 5 change places.
    if (column.cells.Size() <= std::max(rowA, rowB)) column.cells.Resize(FRowCount);
    column.cells.Swap(rowA, rowB);
  }
  // One signal spans the two rows and the rows between them, which are merely drawn again.
  if (!IsUpdating())
    emit FModel->dataChanged(FModel->index(std::min(rowA, rowB), 0),
                             FModel->index(std::max(rowA, rowB), ColumnCount() - 1));
}

QString StringGrid::Cells(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return QString();
  // The overlay is asked just for rows that exist. A NULL reads as an empty text here; IsNull
  // tells the two apart and must keep the same order of lookup.
  if (FOverlay && row >= 0 && row < FRowCount) {
    GridOverlay::Cell cell = FOverlay->CellAt(column, row);
    if (cell.replaced) return cell.isNull ? QString() : std::move(cell.text);
  }
  return StoredCells(column, row);
}

bool StringGrid::IsNull(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return false;
  if (FOverlay && row >= 0 && row < FRowCount) {
    const GridOverlay::Cell cell = FOverlay->CellAt(column, row);
    if (cell.replaced) return cell.isNull;
  }
  return StoredIsNull(column, row);
}

// The column must be in range, which the callers check. The result is a view into storage held
// elsewhere, so it should be turned into a string at once and not kept across a change of the
// cells.
std::string_view StringGrid::StoredUtf8(int column, int row, bool& isNull) const {
  isNull = false;
  if (FRowSource) {
    std::string_view utf8;
    if (FRowSource->StoredCell(column, row, utf8, isNull)) return utf8;
    // An unread row counts as empty and not NULL, whatever the source left in the flag.
    isNull = false;
    return {};
  }
  const CellColumn& cells = FColumns[column].cells;
  isNull = cells.IsNull(row);
  return cells.Utf8(row);
}

QString StringGrid::StoredCells(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return QString();
  bool isNull = false;
  const std::string_view utf8 = StoredUtf8(column, row, isNull);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool StringGrid::StoredIsNull(int column, int row) const {
  if (column < 0 || column >= ColumnCount()) return false;
  bool isNull = false;
  StoredUtf8(column, row, isNull);
  return isNull;
}

void StringGrid::SetRowSource(GridRowSource* source) {
  if (source == FRowSource) return;
  // The columns' own cells are dropped both when a source is set and when it is taken away, while
  // the row count stays. The grid keeps using this pointer, so the source must live until another
  // one or null is set.
  Structural([&] {
    FRowSource = source;
    for (Column& column : FColumns) column.cells = CellColumn();
  });
}

void StringGrid::InsertRows(int at, int count) {
  // Meant for a grid with a row source, since the columns' own cells are not shifted. Call it
  // outside a batch: the rows are announced at once. Inserting 3 at 10 announces rows 10 to 12,
  // and a position equal to the row count appends.
  if (!FRowSource || count <= 0 || at < 0 || at > FRowCount) return;
  FModel->beginInsertRows(QModelIndex(), at, at + count - 1);
  FRowCount += count;
  FModel->endInsertRows();
}

void StringGrid::RemoveRowRange(int at, int count) {
  // A range reaching past the last row is refused as a whole, not shortened.
  if (!FRowSource || count <= 0 || at < 0 || at + count > FRowCount) return;
  FModel->beginRemoveRows(QModelIndex(), at, at + count - 1);
  FRowCount -= count;
  FModel->endRemoveRows();
}

bool StringGrid::WhenRowsRead(const std::vector<std::pair<int, int>>& ranges, std::function<void()> then) {
  // Without a source the work is done before this returns. With one it may run later, so the
  // function must not refer to the caller's local variables.
  if (!FRowSource) {
    then();
    return true;
  }
  return FRowSource->WhenRowsRead(ranges, std::move(then));
}

void StringGrid::paintEvent(QPaintEvent* event) {
  if (FRowSource && FRowCount > 0) {
    const int first = std::max(rowAt(0), 0);
    const int last = rowAt(viewport()->height() - 1);
    // rowAt answers -1 below the last row: with 5 rows in a viewport tall enough for 20, the range
    // told is 0 to 4. The source hears of it before the cells are drawn.
    FRowSource->RowsShown(first, last < 0 ? FRowCount - 1 : last);
  }
  QTableView::paintEvent(event);
}

void StringGrid::SetCells(int column, int row, const QString& text) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= FRowCount) return;
  CellColumn& cells = FColumns[column].cells;
  // The first write grows the column to the full row count in one go, so filling it row by row
  // does not resize it each time.
  if (cells.Size() <= row) cells.Resize(FRowCount);
  cells.Set(row, text);
  if (!IsUpdating()) {
    const QModelIndex index = FModel->index(row, column);
    emit FModel->dataChanged(index, index);
  }
}

void StringGrid::SetNull(int column, int row) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= FRowCount) return;
  CellColumn& cells = FColumns[column].cells;
  if (cells.Size() <= row) cells.Resize(FRowCount);
  cells.SetNull(row);
  if (!IsUpdating()) {
    const QModelIndex index = FModel->index(row, column);
    emit FModel->dataChanged(index, index);
  }
}

void StringGrid::SetOverlay(const GridOverlay* overlay) {
  if (overlay == FOverlay) return;
  FOverlay = overlay;
  // In an empty grid the last row is -1, and RefreshRows returns at once.
  RefreshRows(0, FRowCount - 1);
}

void StringGrid::RefreshRows(int firstRow, int lastRow) {
  // The grid cannot notice that the overlay's answers have changed; this call makes the view read
  // the rows again. The range is clipped to the rows that exist.
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, FRowCount - 1);
  if (firstRow > lastRow || ColumnCount() == 0 || IsUpdating()) return;
  emit FModel->dataChanged(FModel->index(firstRow, 0), FModel->index(lastRow, ColumnCount() - 1));
}

void StringGrid::SetCellSelection(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

bool StringGrid::IsCellSelection() const { return selectionBehavior() == QAbstractItemView::SelectItems; }

std::vector<std::pair<int, int>> StringGrid::SelectedRowRanges() const {
  std::vector<std::pair<int, int>> ranges;
  if (const QItemSelectionModel* selection = selectionModel())
    for (const QItemSelectionRange& range : selection->selection()) ranges.emplace_back(range.top(), range.bottom());
  // Without a selection the current row stands in for it.
  if (ranges.empty() && Row() >= 0) ranges.emplace_back(Row(), Row());
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    // The ranges are sorted by their first row, so comparing with the last merged one is enough.
    // Touching ranges join too: 0-2, 3-5, 4-4 and 8-9 become 0-5 and 8-9. The larger end is kept,
    // so the contained 4-4 does not shorten 0-5. No row appears twice in the result.
    if (!merged.empty() && range.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, range.second);
    else
      merged.push_back(range);
  }
  return merged;
}

std::vector<int> StringGrid::SelectedColumns() const {
  // Indexed by logical column. When whole rows are selected every column starts chosen, and only
  // hidden ones drop out below.
  std::vector<bool> chosen(FColumns.size(), !IsCellSelection());
  if (IsCellSelection()) {
    bool any = false;
    if (const QItemSelectionModel* selection = selectionModel())
      for (const QItemSelectionRange& range : selection->selection())
        for (int column = range.left(); column <= range.right(); ++column) chosen[column] = any = true;
    // With no cell selected, the column of the current cell is used, matching the fallback to the
    // current row in SelectedRowRanges.
    if (!any) {
      const QModelIndex current = currentIndex();
      return current.isValid() ? std::vector<int>{current.column()} : std::vector<int>{};
    }
  }
  std::vector<int> columns;
  const QHeaderView* header = horizontalHeader();
  // Walking visual positions gives the columns in the order shown, which may differ from their
  // logical order.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (!header->isSectionHidden(column) && chosen[column]) columns.push_back(column);
  }
  return columns;
}

void StringGrid::SetEditPolicy(EditPolicy policy) {
  FEditPolicy = std::move(policy);
  // An empty policy switches editing off again; the model's flags look at the same policy.
  setEditTriggers(FEditPolicy ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!FEditPolicy) {
    QTableView::mouseDoubleClickEvent(event);
    return;
  }
  // With a policy the double click edits (or tells why not); doubleClicked
  // stays silent, so the view does not react to it a second time.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    edit(index, DoubleClicked, event);
    return;
  }
  // Another button, or a double click beside the cells, is handled as a plain press, so a fast
  // second click acts like the first.
  QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                    event->button(), event->buttons(), event->modifiers());
  mousePressEvent(&press);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Only these triggers ask the policy; AllEditTriggers is what a direct call of edit(index)
  // passes. Others go to the base class, which also uses this function to bring mouse events to
  // the delegate, as the check boxes need.
  const bool request = trigger == DoubleClicked || trigger == EditKeyPressed || trigger == AnyKeyPressed ||
                       trigger == AllEditTriggers;
  if (!FEditPolicy || !request) return QTableView::edit(index, trigger, event);
  if (!index.isValid() || state() == EditingState || !(index.flags() & Qt::ItemIsEditable)) return false;
  // Answering false leaves keys such as the arrows their usual meaning in the view.
  if (trigger == AnyKeyPressed && !TypesText(event)) return false;
  // The policy is outside code and may change the grid while it runs. A persistent index follows
  // its cell or turns invalid, in which case the edit is dropped.
  const QPersistentModelIndex cell(index);
  const EditStart start = FEditPolicy(index.column(), index.row(), trigger == DoubleClicked);
  if (!cell.isValid()) return false;
  // Here and for a refusal the answer is true although no editor opens: the request has been dealt
  // with, and a signal tells how.
  if (start == EditStart::Elsewhere) {
    emit EditElsewhere(cell.column(), cell.row());
    return true;
  }
  if (start == EditStart::Refused) {
    emit EditRefused(cell.column(), cell.row());
    return true;
  }
  // The cell and its starting state are noted before the editor opens, for commitData to compare
  // with. They come from the overlay's view of the cell, so an edit on top of a pending one starts
  // from the pending text.
  FEditCell = cell;
  FEditStartText = Cells(cell.column(), cell.row());
  FEditStartNull = IsNull(cell.column(), cell.row());
  if (QTableView::edit(cell, trigger, event)) return true;
  FEditCell = QPersistentModelIndex();
  return false;
}

// The grid keeps its cells: the edited text goes out with CellEdited, for
// the editing layer to show through the overlay.
void StringGrid::commitData(QWidget* editor) {
  if (!editor || !FEditCell.isValid()) return;
  const QPersistentModelIndex cell = FEditCell;
  // Cleared before the signal goes out, so a second commit of the same editor, say on losing the
  // focus, finds no cell and reports nothing.
  FEditCell = QPersistentModelIndex();
  const QString text = editor->metaObject()->userProperty().read(editor).toString();
  const auto* line = qobject_cast<const QLineEdit*>(editor);
  // A NULL and an empty text look alike in the editor. Typing and deleting a letter in a NULL cell
  // reports an empty text; opening and leaving it untouched reports nothing.
  const bool typedIntoNull = FEditStartNull && line && line->isModified();
  if (text != FEditStartText || typedIntoNull) emit CellEdited(cell.column(), cell.row(), text);
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  FEditCell = QPersistentModelIndex();
  if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableView::closeEditor(editor, hint);
    return;
  }
  // Tab leaves the cell for its neighbour without editing that one.
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  // The editor is closed with NoHint first, because the base class would open the neighbour's
  // editor for these hints. At an end without a neighbour the current cell stays.
  const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
  if (next.isValid()) setCurrentIndex(next);
}

void StringGrid::SetColumnCells(int column, const CellColumn& cells) {
  if (column < 0 || column >= ColumnCount()) return;
  Structural([&] {
    FColumns[column].cells = cells;
    // Cells past the row count are cut off, 100 cells in a grid of 80 rows to 80, so the row count
    // has to be set before longer data.
    if (cells.Size() > FRowCount) FColumns[column].cells.Resize(FRowCount);
  });
}

// Gives the column's own storage, without overlay or row source. Unlike the other getters it has
// no fallback answer, so the column must exist.
const CellColumn& StringGrid::ColumnCells(int column) const { return FColumns.at(column).cells; }

int StringGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void StringGrid::SetRow(int row) {
  // A row outside the grid clears the current cell.
  if (row < 0 || row >= FRowCount || ColumnCount() == 0) {
    setCurrentIndex(QModelIndex());
    return;
  }
  // The current column is kept, so that moving by rows does not jump to the first column.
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
  // An EndUpdate without its BeginUpdate is ignored, which keeps the depth from going negative.
  if (FUpdateDepth == 0) return;
  if (--FUpdateDepth > 0) return;
  FModel->endResetModel();
  // Comes after the reset, when the header has its sections for the new columns. ColumnsChanged
  // follows last, with the depth back at 0, so its receivers can use the setters directly; it is
  // also sent when a batch changed nothing but rows.
  ApplyColumnGeometry();
  emit ColumnsChanged();
}

void StringGrid::ApplyColumnGeometry() {
  for (int column = 0; column < ColumnCount(); ++column) {
    setColumnHidden(column, !FColumns[column].visible);
    // A hidden column gets its width too, and the header keeps it until the column is shown. A
    // width dragged in the header but not stored is replaced here.
    setColumnWidth(column, static_cast<int>(std::lround(FColumns[column].width)));
  }
}
