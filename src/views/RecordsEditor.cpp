/*
 * Lets the user change a table's records in the grid, collects the changes as pending edits and
 * writes them together on request. Reset ties the editor to what was read; each edit then passes
 * RefusalOf or Editable, pins its row, goes into FEdits and shows through the overlay methods
 * CellAt and RowStruck. Work on a selection first waits until its rows are read, and its second
 * half looks at the grid afresh. WriteChanges hands a snapshot to the records job, and FinishWrite
 * applies or reports the outcome. FWriting blocks edits, undo and further writes meanwhile.
 */
#include "views/RecordsEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlJob.h"
#include "data/sqltext/SqlScript.h"
#include "dialogs/FieldContentDialog.h"
#include "kit/grid/GridClipboard.h"
#include "kit/grid/StringGrid.h"

namespace {
// A longer value shows as 512 hexadecimal digits followed by an ellipsis.
constexpr int kBlobPreviewBytes = 256;

// How a pending value shows in its cell: a text as it is, bytes as the
// start of their hexadecimal form, as the records read shows them.
QString Shown(const SqlValue& value) {
  if (value.isNull) return QString();
  if (!value.isBlob) return QString::fromUtf8(value.bytes);
  QString text = QString::fromLatin1(value.bytes.left(kBlobPreviewBytes).toHex().toUpper());
  if (value.bytes.size() > kBlobPreviewBytes) text += QStringLiteral("…");
  return text;
}

// Neither null nor bytes: an empty string here is an empty text, which differs from NULL.
SqlValue TextValue(const QString& text) { return SqlValue{false, false, text.toUtf8()}; }
}  // namespace

RecordsEditor::RecordsEditor(DataModule& dm, StringGrid& grid, QLabel& tip, const Buttons& buttons)
    : QObject(&grid), FDm(dm), FGrid(grid), FTip(tip), FButtons(buttons), FProgressTimer(new QTimer(this)) {
  FProgressTimer->setInterval(100);
  connect(FProgressTimer, &QTimer::timeout, this, &RecordsEditor::ShowWriteProgress);
  FGrid.SetCellSelection(true);
  FGrid.SetOverlay(this);
  // A double click on a cell that may not be edited still opens it, and OpenCellViewer then shows
  // it read-only. Any other attempt is refused, with the reason in the tip.
  FGrid.SetEditPolicy([this](int column, int row, bool byDoubleClick) {
    const QString refusal = RefusalOf(column, row);
    if (!refusal.isEmpty()) {
      // Reading a read-only cell whole stays a double click away.
      if (byDoubleClick) return EditStart::Elsewhere;
      return EditStart::Refused;
    }
    // Bytes appear in the cell as a shortened hexadecimal form, and editing that text would
    // replace the value with its preview. Texts with line breaks also go to the dialog.
    const bool bytes = BlobColumn(column);
    const QString shown = FGrid.Cells(column, row);
    if (bytes || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r'))) return EditStart::Elsewhere;
    return EditStart::InCell;
  });
  connect(&FGrid, &StringGrid::CellEdited, this, &RecordsEditor::CellEdited);
  connect(&FGrid, &StringGrid::EditElsewhere, this, &RecordsEditor::OpenCellViewer);
  connect(&FGrid, &StringGrid::EditRefused, this,
          [this](int column, int row) { FTip.setText(RefusalOf(column, row)); });

  const struct {
    QKeySequence keys;
    void (RecordsEditor::*command)();
  } commands[] = {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), &RecordsEditor::SetNull},
                  {QKeySequence(Qt::Key_Delete), &RecordsEditor::ClearCells},
                  {QKeySequence(Qt::CTRL | Qt::Key_Insert), &RecordsEditor::AddRecord},
                  {QKeySequence(Qt::CTRL | Qt::Key_Delete), &RecordsEditor::DeleteRecords},
                  {QKeySequence::Paste, &RecordsEditor::Paste},
                  {QKeySequence::Undo, &RecordsEditor::Undo},
                  {QKeySequence(Qt::CTRL | Qt::Key_Y), &RecordsEditor::Redo}};
  for (const auto& command : commands) {
    auto* action = new QAction(&FGrid);
    action->setShortcut(command.keys);
    // The shortcut acts while the grid itself has the focus, so Delete, paste and undo keep their
    // usual meaning inside an open cell editor, which is a widget of its own.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, command.command);
    FGrid.addAction(action);
    FActions.push_back(action);
  }
  auto* write = new QAction(&FGrid);
  write->setShortcut(QKeySequence::Save);
  write->setShortcutContext(Qt::WidgetShortcut);
  // Called through a lambda so that the signal's checked flag is not passed on and the two
  // callbacks take their defaults. During a write this key does nothing, unlike the button below.
  connect(write, &QAction::triggered, this, [this] { WriteChanges(); });
  FGrid.addAction(write);

  connect(FButtons.add, &QPushButton::clicked, this, &RecordsEditor::AddRecord);
  connect(FButtons.remove, &QPushButton::clicked, this, &RecordsEditor::DeleteRecords);
  connect(FButtons.write, &QPushButton::clicked, this, [this] {
    // The same button starts a write and, while one runs, asks it to stop; UpdateState changes its
    // caption to match.
    if (FWriting) FDm.RecordsJob().RequestStop();
    else WriteChanges();
  });
  connect(FButtons.revert, &QPushButton::clicked, this, &RecordsEditor::RevertChanges);
  FDm.SetPendingEdits(this);
  UpdateState();
}

// The editor goes with its grid (it is the grid's child), which then
// shows nothing more.
RecordsEditor::~RecordsEditor() { FDm.SetPendingEdits(nullptr); }

void RecordsEditor::Reset(Read read) {
  FRead = std::move(read);
  // The row count comes from the grid, so the grid must already show the new result when this is
  // called.
  FEdits.Reset(FGrid.RowCount());
  UpdateState();
}

void RecordsEditor::SetReadRows(int rows) {
  const int old = FEdits.ReadRows();
  const int taken = FEdits.SetReadRows(rows);
  // Added rows sit after the read ones, so the grid changes at the old boundary and not at its
  // end. With 100 read and 2 added rows, a count of 150 inserts 50 rows at 100, and the added ones
  // move to 150 and 151. The number FEdits took is used, not the one asked for.
  if (taken > old) FGrid.InsertRows(old, taken - old);
  else if (taken < old) FGrid.RemoveRowRange(taken, old - taken);
  UpdateState();
}

bool RecordsEditor::BlobColumn(int column) const {
  // Without pages, or for a column past the list, the column counts as holding no bytes.
  if (!FRead.pages) return false;
  const std::vector<bool>& blobs = FRead.pages->BlobColumns();
  const auto at = static_cast<std::size_t>(column);
  return at < blobs.size() && blobs[at];
}

void RecordsEditor::Hold(int row) {
  // Pinned so that the page, and with it the row's key, is still there when WriteChanges builds
  // the write. Added rows have no page and are passed over.
  if (FRead.pages && row >= 0 && row < FEdits.ReadRows()) FRead.pages->Pin(row);
}

void RecordsEditor::Clear() {
  // The empty table name left by this makes RefusalOf refuse edits until the next Reset.
  FRead = Read();
  FEdits.Reset(0);
  UpdateState();
}

QString RecordsEditor::RefusalOf(int column, int row) const {
  // Reasons run from the whole table to the column, the row and the moment; an empty answer means
  // the cell may be edited. Commands that concern no particular row ask with row -1, which skips
  // the test for a row still being read.
  if (FRead.table.isEmpty()) return QStringLiteral(" 视图中的记录不能修改 ");
  if (!FRead.keys.Keyed()) return QStringLiteral(" 数据表没有可以找到每条记录的键, 记录不能修改 ");
  // A negative column turns into a huge number here and so fails the bound below.
  const auto at = static_cast<std::size_t>(column);
  if (at < FRead.traits.size() && FRead.traits[at].generated)
    return QStringLiteral(" 字段 [%1] 的值由表达式生成, 不能修改 ").arg(FRead.columns.value(column));
  if (FEdits.IsDeleted(row)) return QStringLiteral(" 这条记录已标记为删除, 不能修改 ");
  // A row whose page is not held has no key at hand to write it by.
  if (row >= 0 && row < FEdits.ReadRows() && !(FRead.pages && FRead.pages->HoldsRow(row)))
    return QStringLiteral(" 这条记录还在读取中, 请稍候 ");
  if (FWriting) return QStringLiteral(" 正在写入更改, 请稍候 ");
  return QString();
}

GridOverlay::Cell RecordsEditor::CellAt(int column, int row) const {
  Cell cell;
  // A typed value comes before the column's default. A cell of a read row without a pending value
  // leaves `replaced` unset, so the overlay puts nothing in its place.
  if (const SqlValue* pending = FEdits.Pending(row, column)) {
    cell.replaced = true;
    cell.text = Shown(*pending);
    cell.isNull = pending->isNull;
    cell.mark = Mark::Pending;
  } else if (FEdits.IsAdded(row)) {
    // A new row's cell that was not typed takes its column's default.
    const auto at = static_cast<std::size_t>(column);
    const bool defaulted = at < FRead.traits.size() && (FRead.traits[at].defaulted || FRead.traits[at].generated);
    cell.replaced = true;
    cell.isNull = !defaulted;
    cell.mark = defaulted ? Mark::Default : Mark::Pending;
  }
  return cell;
}

bool RecordsEditor::RowStruck(int row) const { return FEdits.IsDeleted(row); }

void RecordsEditor::CellEdited(int column, int row, const QString& text) {
  // Asked again because the row may have been marked deleted, or a write begun, since the editor
  // was opened.
  if (!Editable(column, row)) return;
  Hold(row);
  FEdits.SetValue(row, column, TextValue(text));
  FGrid.RefreshRows(row, row);
  UpdateState();
}

void RecordsEditor::OpenCellViewer(int column, int row) {
  if (!Editable(column, row)) {
    if (ShowReadOnly) ShowReadOnly(column, row);
    return;
  }
  // The dialog starts from the pending value if there is one, and from an untouched SqlValue for
  // an added row. Otherwise the whole value is read, since the cell may hold just a preview.
  SqlValue value;
  if (const SqlValue* pending = FEdits.Pending(row, column)) {
    value = *pending;
  } else if (!FEdits.IsAdded(row)) {
    try {
      if (!ReadWholeValue || !ReadWholeValue(column, row, value)) {
        FDm.ShowMessage(QStringLiteral(" 这条记录已不在数据表中 (可能已被删除), 请刷新记录 "));
        return;
      }
    } catch (const std::exception& error) {
      FDm.ShowMessage(QString::fromUtf8(error.what()));
      return;
    }
  }
  const QString caption = QStringLiteral("[") + FGrid.Header(column) + QStringLiteral("] 字段内容");
  const std::optional<SqlValue> edited = EditFieldContent(&FGrid, FDm, caption, value);
  // No answer from the dialog means no edit. The cell is tested again because its state may have
  // changed while the dialog was open.
  if (!edited || !Editable(column, row)) return;
  Hold(row);
  FEdits.SetValue(row, column, *edited);
  FGrid.RefreshRows(row, row);
  UpdateState();
}

std::vector<std::pair<int, int>> RecordsEditor::SelectedCells() const {
  std::vector<std::pair<int, int>> cells;
  const QItemSelectionModel* selection = FGrid.selectionModel();
  if (selection)
    for (const QItemSelectionRange& range : selection->selection())
      for (int row = range.top(); row <= range.bottom(); ++row)
        for (int column = range.left(); column <= range.right(); ++column)
          if (FGrid.IsColumnVisible(column)) cells.emplace_back(column, row);
  // Without a selection the current cell stands in for it.
  if (cells.empty() && FGrid.currentIndex().isValid())
    cells.emplace_back(FGrid.currentIndex().column(), FGrid.currentIndex().row());
  // Sorted by row and then column, so the first and last entries give the rows to repaint: (2,5),
  // (1,5), (3,4) become (3,4), (1,5), (2,5). Sorting also brings duplicates from overlapping
  // ranges together for the next step.
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

std::vector<int> RecordsEditor::SelectedRows() const {
  std::vector<int> rows;
  for (const auto& [first, last] : FGrid.SelectedRowRanges())
    for (int row = first; row <= last; ++row) rows.push_back(row);
  return rows;
}

void RecordsEditor::SetCells(const SqlValue& value) {
  // Selected rows not read yet (far pages of a large table) are read first.
  FGrid.WhenRowsRead(FGrid.SelectedRowRanges(), [this, value] { SetHeldCells(value); });
}

// Runs once the selected rows are held, perhaps well after the command, so the selection is taken
// as it is now.
void RecordsEditor::SetHeldCells(const SqlValue& value) {
  const std::vector<std::pair<int, int>> cells = SelectedCells();
  if (cells.empty()) return;
  // The tip explains a refusal that holds for the whole table. Where just some cells refuse, those
  // are skipped below and the others are still set.
  if (const QString refusal = RefusalOf(cells.front().first, cells.front().second);
      !refusal.isEmpty() && (FRead.table.isEmpty() || !FRead.keys.Keyed())) {
    FTip.setText(refusal);
    return;
  }
  // One step for the whole selection, so a single undo takes it back.
  FEdits.BeginStep();
  for (const auto& [column, row] : cells)
    if (Editable(column, row)) {
      Hold(row);
      FEdits.SetValue(row, column, value);
    }
  FEdits.EndStep();
  FGrid.RefreshRows(cells.front().second, cells.back().second);
  UpdateState();
}

void RecordsEditor::SetNull() { SetCells(SqlValue{}); }

// Sets an empty text, where SetNull sets NULL.
void RecordsEditor::ClearCells() { SetCells(TextValue(QString())); }

void RecordsEditor::AddRecord() {
  if (const QString refusal = RefusalOf(0, -1); !refusal.isEmpty()) {
    FTip.setText(refusal);
    return;
  }
  const int row = FEdits.AddRow();
  // The grid must have the new row before an index into it is asked for below.
  SyncRowCount();
  UpdateState();
  // The edit starts in the first cell the user must fill: one whose
  // column gives no value of its own; else the first that may be edited.
  int first = -1;
  int toFill = -1;
  for (int candidate = 0; candidate < FGrid.ColumnCount() && toFill < 0; ++candidate) {
    if (!FGrid.IsColumnVisible(candidate) || !Editable(candidate, row)) continue;
    if (first < 0) first = candidate;
    const auto at = static_cast<std::size_t>(candidate);
    // With a defaulted first column and a plain second one, the edit starts in the second. If all
    // editable columns are defaulted, it starts in the first of them.
    if (at >= FRead.traits.size() || !FRead.traits[at].defaulted) toFill = candidate;
  }
  const int column = toFill >= 0 ? toFill : first;
  // With no editable column the row stays added, and no cell editor opens.
  if (column < 0) return;
  const QModelIndex cell = FGrid.model()->index(row, column);
  FGrid.scrollTo(cell);
  FGrid.setCurrentIndex(cell);
  FGrid.setFocus();
  FGrid.edit(cell);
}

void RecordsEditor::DeleteRecords() {
  if (const QString refusal = RefusalOf(0, -1); !refusal.isEmpty()) {
    FTip.setText(refusal);
    return;
  }
  FGrid.WhenRowsRead(FGrid.SelectedRowRanges(), [this] { DeleteHeldRecords(); });
}

void RecordsEditor::DeleteHeldRecords() {
  std::vector<int> rows;
  for (const int row : SelectedRows())
    if (!FEdits.IsDeleted(row)) rows.push_back(row);
  if (rows.empty()) return;
  // What other tables' ON DELETE actions would do to the read rows is
  // looked up off the window's thread before the question.
  std::vector<int> readRows;
  for (const int row : rows)
    if (!FEdits.IsAdded(row)) readRows.push_back(row);
  // Added rows exist in the grid alone, so deleting just those needs no look into other tables.
  if (readRows.empty() || !FRead.connection) {
    ConfirmDelete(rows, {});
    return;
  }
  // Shared by the job, which fills it, and the completion, which reads it afterwards; both may
  // outlive this call. The job is given copies of what it needs and does not touch the editor.
  auto reached = std::make_shared<QList<CascadeReach::ReachedTable>>();
  SqlConnection* connection = FRead.connection;
  const QString table = FRead.table;
  const QString identities = FRead.pages ? FRead.pages->KeysOf(readRows).IdentitiesOf(readRows) : QString();
  FTip.setText(QStringLiteral(" 正在查找删除记录会带来的影响… "));
  FDm.RecordsJob().Start(
      *connection, [connection, table, identities, reached] {
        *reached = CascadeReach::TablesReachedFrom(*connection, table, identities);
      },
      [this, rows, reached](std::exception_ptr failure, bool stopped) {
        FTip.setText(ChangesText());
        // A stopped lookup ends the command: nothing is asked and nothing is marked.
        if (stopped) return;
        if (failure) {
          try {
            std::rethrow_exception(failure);
          } catch (const std::exception& error) {
            FDm.ShowMessage(QString::fromUtf8(error.what()));
          }
          return;
        }
        // The question waits until the job's own callers are done.
        QTimer::singleShot(0, this, [this, rows, reached] { ConfirmDelete(rows, *reached); });
      });
}

void RecordsEditor::ConfirmDelete(const std::vector<int>& rows, const QList<CascadeReach::ReachedTable>& reached) {
  QString text = QStringLiteral(" 确定删除所选的 %1 条记录吗? ").arg(rows.size());
  for (const CascadeReach::ReachedTable& table : reached) {
    QStringList counts;
    // A count of zero is left out, so a table with 3 deleted and 0 changed records mentions the 3
    // alone.
    if (table.deleted) counts.append(QStringLiteral("%1 条记录将被删除").arg(table.deleted));
    if (table.changed) counts.append(QStringLiteral("%1 条记录将被修改").arg(table.changed));
    text += QChar(13) + QStringLiteral(" 数据表 [%1] 中 %2; ").arg(table.name, counts.join(QStringLiteral(", ")));
  }
  // Agreeing only marks the rows; the database changes when the edits are written.
  FDm.Prompts().Confirm(text, [this, rows] { MarkDeleted(rows); });
}

void RecordsEditor::MarkDeleted(const std::vector<int>& rows) {
  // The whole selection is one undo step. A row number past the current count is skipped, as rows
  // may have gone while the question was open. The list is never empty, because DeleteHeldRecords
  // returns early on none, so front() and back() are valid.
  FEdits.BeginStep();
  for (const int row : rows)
    if (row < FEdits.RowCount()) {
      Hold(row);
      FEdits.MarkDeleted(row);
    }
  FEdits.EndStep();
  FGrid.RefreshRows(rows.front(), rows.back());
  UpdateState();
}

void RecordsEditor::Paste() {
  const QList<QStringList> block = GridClipboard::ParseBlock(QApplication::clipboard()->text());
  if (block.isEmpty()) return;
  if (const QString refusal = RefusalOf(0, -1); !refusal.isEmpty()) {
    FTip.setText(refusal);
    return;
  }
  const QModelIndex current = FGrid.currentIndex();
  const int firstRow = current.isValid() ? current.row() : 0;
  // Five lines pasted at row 98 need rows 98 to 102; those past the read ones need no reading and
  // are created in PasteHeld.
  const int lastRow = firstRow + static_cast<int>(block.size()) - 1;
  FGrid.WhenRowsRead({{firstRow, lastRow}}, [this, block] { PasteHeld(block); });
}

void RecordsEditor::PasteHeld(const QList<QStringList>& block) {
  const QModelIndex current = FGrid.currentIndex();
  const int firstRow = current.isValid() ? current.row() : 0;
  // The block fills the visible columns from the current one on.
  std::vector<int> columns;
  // With no current cell the block starts at the first visible column and at row 0.
  bool fromCurrent = !current.isValid();
  const QHeaderView* header = FGrid.horizontalHeader();
  // Walked in the order on screen, which differs from the logical order once columns have been
  // moved.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (column == current.column()) fromCurrent = true;
    if (fromCurrent && !header->isSectionHidden(column)) columns.push_back(column);
  }
  // The widest line decides. The test comes before the step is opened, so a block that does not
  // fit changes nothing, and each field below has its entry in `columns`.
  qsizetype width = 0;
  for (const QStringList& line : block) width = std::max(width, line.size());
  if (width > static_cast<qsizetype>(columns.size())) {
    FDm.ShowMessage(QStringLiteral(" 要粘贴的数据有 %1 列, 超出了从当前字段开始的 %2 列, 没有粘贴任何数据 ")
                        .arg(width)
                        .arg(columns.size()));
    return;
  }
  FEdits.BeginStep();
  for (qsizetype line = 0; line < block.size(); ++line) {
    // With 100 rows and a block of 5 lines at row 98, rows 98 and 99 are overwritten and 100 to
    // 102 are added within the same undo step.
    const int row = firstRow + static_cast<int>(line);
    while (row >= FEdits.RowCount()) FEdits.AddRow();
    for (qsizetype field = 0; field < block[line].size(); ++field) {
      const int column = columns[static_cast<std::size_t>(field)];
      // A field that meets a cell closed to edits is dropped; the fields after it keep their
      // columns.
      if (Editable(column, row)) {
        Hold(row);
        FEdits.SetValue(row, column, TextValue(block[line][field]));
      }
    }
  }
  FEdits.EndStep();
  // The grid learns of added rows here, before they are repainted.
  SyncRowCount();
  FGrid.RefreshRows(firstRow, firstRow + static_cast<int>(block.size()) - 1);
  UpdateState();
}

void RecordsEditor::Undo() {
  // The running write took its snapshot from these edits, and ApplyWritten will reckon with them,
  // so they must stay as they are until it ends.
  if (FWriting) return;
  Refresh(FEdits.Undo());
}

void RecordsEditor::Redo() {
  if (FWriting) return;
  Refresh(FEdits.Redo());
}

void RecordsEditor::Refresh(const TableEdits::Touched& touched) {
  // A negative first row means nothing was undone or redone.
  if (touched.first < 0) return;
  if (touched.rowsChanged) SyncRowCount();
  // Undoing an added row shortens the grid, so the touched range is cut to the rows that are left.
  FGrid.RefreshRows(touched.first, std::min(touched.last, FGrid.RowCount() - 1));
  UpdateState();
}

void RecordsEditor::SyncRowCount() {
  if (FGrid.RowCount() != FEdits.RowCount()) FGrid.SetRowCount(FEdits.RowCount());
}

QString RecordsEditor::ChangesText() const {
  const int changes = FEdits.ChangeCount();
  return changes > 0 ? QStringLiteral(" 有 %1 处更改尚未写入 ").arg(changes) : QString();
}

void RecordsEditor::UpdateState() {
  const bool editable = !FRead.table.isEmpty() && FRead.keys.Keyed();
  const bool changes = FEdits.HasChanges();
  FButtons.add->setEnabled(editable && !FWriting);
  FButtons.remove->setEnabled(editable && !FWriting && FGrid.RowCount() > 0);
  // Stays enabled during a write because the button then serves to stop it.
  FButtons.write->setEnabled(changes || FWriting);
  FButtons.write->setText(FWriting ? QStringLiteral("停止写入") : QStringLiteral("写入更改"));
  FButtons.revert->setEnabled(changes && !FWriting);
  // Overwrites the tip while changes are pending, so a method with a message of its own sets it
  // after calling this. With no changes the tip is left as it is.
  if (changes && !FWriting) FTip.setText(ChangesText());
}

void RecordsEditor::RevertChanges() {
  if (!FEdits.HasChanges() || FWriting) return;
  FDm.Prompts().Confirm(QStringLiteral(" 放弃数据表 <%1> 的 %2 处更改吗? ").arg(FRead.table).arg(FEdits.ChangeCount()),
                        [this] {
                          DropChanges();
                          FTip.clear();
                        });
}

void RecordsEditor::DropChanges() {
  // Going back to the read rows drops the added ones along with the pending values. With no edits
  // left, the pages need no pins either.
  FEdits.Reset(FEdits.ReadRows());
  if (FRead.pages) FRead.pages->UnpinAll();
  SyncRowCount();
  if (FGrid.RowCount() > 0) FGrid.RefreshRows(0, FGrid.RowCount() - 1);
  UpdateState();
}

bool RecordsEditor::Settle(SqlConnection* connection, std::function<void()> proceed, std::function<void()> cancelled) {
  // True means there is nothing to settle here and the caller goes on by itself; `proceed` is not
  // called then. Edits belonging to another connection do not concern the caller, while a null
  // connection stands for whichever one the edits belong to.
  if (!FEdits.HasChanges() || FWriting || (connection && connection != FRead.connection)) return true;
  const int answer = FDm.Prompts().Choose(QStringLiteral(" 数据表 <%1> 有 %2 处更改尚未写入, 是否写入? ")
                                              .arg(FRead.table)
                                              .arg(FEdits.ChangeCount()),
                                          {QStringLiteral("写入"), QStringLiteral("放弃"), QStringLiteral("取消")});
  // The answers count from 0 in the order of the captions. Anything but the first two keeps the
  // changes and calls `cancelled`, if there is one.
  if (answer == 0) {
    WriteChanges(std::move(proceed), std::move(cancelled));
  } else if (answer == 1) {
    DropChanges();
    proceed();
  } else if (cancelled) {
    cancelled();
  }
  // False tells the caller to wait: a callback carries on, at once after dropping the changes or
  // later when the write has ended.
  return false;
}

void RecordsEditor::WriteChanges(std::function<void()> written, std::function<void()> failed) {
  // Returning here calls neither callback.
  if (FWriting || !FEdits.HasChanges() || !FRead.connection) return;
  // The job works on this copy and reports into `outcome`, so it does not read FEdits from its own
  // thread. Both are shared, since they must last after this method has returned.
  auto write = std::make_shared<EditWrite>();
  write->table = FRead.table;
  write->columns = FRead.columns;
  write->changed = FEdits.ChangedRows();
  write->deleted = FEdits.DeletedRows();
  write->added = FEdits.AddedRows();
  // The keys of the rows that change, from their pages (held while changes
  // are pending).
  std::vector<int> keyed = write->deleted;
  for (const TableEdits::RowChange& change : write->changed) keyed.push_back(change.row);
  // Without pages there are no key values to take, just the keys' shape; that is enough for added
  // rows.
  write->keys = FRead.pages ? FRead.pages->KeysOf(keyed) : FRead.keys.Shape();
  FWriteSize = write->Size();
  FAfterWrite = std::move(written);
  FAfterFailure = std::move(failed);
  auto outcome = std::make_shared<EditOutcome>();
  SqlConnection* connection = FRead.connection;
  SqlJob& job = FDm.RecordsJob();
  // Set before the job starts, so that the buttons and the edit checks already refuse changes
  // while it runs.
  FWriting = true;
  UpdateState();
  FProgressTimer->start();
  ShowWriteProgress();
  QElapsedTimer clock;
  clock.start();
  job.Start(
      *connection, [connection, write, outcome, &job] { *outcome = EditWriter::Write(*connection, *write, job.Progress()); },
      [this, outcome, clock](std::exception_ptr failure, bool stopped) {
        FinishWrite(*outcome, failure, stopped, clock.elapsed());
      });
}

void RecordsEditor::ShowWriteProgress() {
  SqlJob& job = FDm.RecordsJob();
  // The most pressing state is shown: a stop that was asked for, then a wait for another program's
  // lock, then the progress.
  if (job.Stopping()) {
    FTip.setText(QStringLiteral(" 正在停止… "));
    return;
  }
  if (job.Connection() && job.Connection()->WaitingForLock()) {
    FTip.setText(QStringLiteral(" 数据库被其它程序锁定, 正在等待... "));
    return;
  }
  FTip.setText(QStringLiteral(" 正在写入更改, 已完成 %1 / %2 ").arg(job.Progress()).arg(FWriteSize));
}

void RecordsEditor::FinishWrite(const EditOutcome& outcome, std::exception_ptr failure, bool stopped, qint64 elapsedMs) {
  // Cleared first, because UpdateState and the edit checks below go by it.
  FWriting = false;
  FProgressTimer->stop();
  // Taken out and emptied before anything is called, since a callback may start another write that
  // stores its own pair. The explicit nullptr is needed, as a moved-from function is left in an
  // unspecified state.
  std::function<void()> written = std::move(FAfterWrite);
  std::function<void()> failed = std::move(FAfterFailure);
  FAfterWrite = nullptr;
  FAfterFailure = nullptr;
  // The pending changes are kept on this path, so the user can write again. A stop also arrives as
  // a failure, and `stopped` tells it from an error.
  if (failure) {
    UpdateState();
    if (stopped) {
      FTip.setText(QStringLiteral(" 已停止写入更改, 数据库没有任何改变 "));
    } else {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& error) {
        FTip.setText(ChangesText());
        FDm.ShowMessage(QStringLiteral(" 写入更改时发生错误, 没有写入任何更改! ") + QChar(13) +
                        QString::fromUtf8(error.what()));
      }
    }
    // Put off to a later turn of the event loop, and dropped if the editor is gone by then.
    if (failed) QTimer::singleShot(0, this, failed);
    return;
  }
  switch (outcome.kind) {
    case EditOutcome::Kind::Written: {
      // Read before ApplyWritten resets the edits and with them the count.
      const int changes = FEdits.ChangeCount();
      ApplyWritten(outcome);
      UpdateState();
      FTip.setText(QStringLiteral(" 已写入 %1 处更改, 用时 %2 毫秒 ").arg(changes).arg(elapsedMs));
      // What waited for the write goes on once the job has ended whole.
      if (written) QTimer::singleShot(0, this, written);
      return;
    }
    case EditOutcome::Kind::Conflict:
      // The row is fetched again so that the user sees the other program's values; the pending
      // edits remain. The message counts records from 1, hence the added 1.
      ReadRowAgain(outcome.row);
      UpdateState();
      SelectCell(-1, outcome.row);
      FDm.ShowMessage(QStringLiteral(" 第 %1 条记录在读取之后已被其它程序修改或删除, 没有写入任何更改; "
                                     "这条记录已重新读取, 请核对后再写入 ")
                          .arg(outcome.row + 1));
      break;
    case EditOutcome::Kind::Failed:
      UpdateState();
      // Leads the user to the cell at fault; a column of -1 keeps the current one.
      SelectCell(outcome.column, outcome.row);
      FDm.ShowMessage(QStringLiteral(" 写入更改时发生错误, 没有写入任何更改! ") + QChar(13) + outcome.message);
      break;
  }
  if (failed) QTimer::singleShot(0, this, failed);
}

void RecordsEditor::ApplyWritten(const EditOutcome& outcome) {
  // Until the rows are counted again: every row less the deleted ones (an
  // added row deleted again included) and those a trigger removed.
  std::vector<int> gone = FEdits.DeletedRows();
  for (int row = FEdits.ReadRows(); row < FEdits.RowCount(); ++row)
    if (FEdits.IsDeleted(row)) gone.push_back(row);
  gone.insert(gone.end(), outcome.goneRows.begin(), outcome.goneRows.end());
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  // Changed rows keep their places until the rows are read again: they
  // show what the database now holds at once.
  if (FRead.pages)
    for (std::size_t read = 0; read < outcome.rereadRows.size(); ++read)
      if (outcome.rereadRows[read] < FEdits.ReadRows())
        FRead.pages->ReplaceRow(outcome.rereadRows[read], outcome.reread, static_cast<int>(read));
  // The rows that remain, added ones included, count as read rows from here on.
  FEdits.Reset(FEdits.RowCount() - static_cast<int>(gone.size()));
  SyncRowCount();
  // Comes last, when the edits and the grid already agree on the number of rows.
  if (ReadAgain) ReadAgain();
}

void RecordsEditor::ReadRowAgain(int row) {
  if (row < 0 || row >= FEdits.ReadRows() || !FRead.connection) return;
  try {
    // The key columns follow the table's own, the same layout as in the pages. All three texts go
    // in through one arg() call, so a percent sign in a table name is not taken for a place
    // marker.
    SqlStatement statement(*FRead.connection, QStringLiteral("SELECT *%1 FROM %2 WHERE %3")
                                                  .arg(FRead.keys.SelectedKeys(), SqlScript::QuotedName(FRead.table),
                                                       FRead.keys.KeyCondition(1)));
    const std::vector<QVariant> key = FRead.pages ? FRead.pages->KeysOf({row}).KeyOf(row) : std::vector<QVariant>();
    // Also ends the method when there are no pages, which makes the use of FRead.pages below
    // valid.
    if (key.empty()) return;
    // Parameters are numbered from 1, to match KeyCondition(1).
    for (std::size_t part = 0; part < key.size(); ++part) statement.Bind(static_cast<int>(part) + 1, key[part]);
    SqlResult read;
    // No row means the record is gone from the table; the grid keeps what it showed.
    if (!statement.Step()) return;
    statement.AppendRowTo(read);
    // Trimmed before it is put into the page.
    TrimCells(read);
    FRead.pages->ReplaceRow(row, read, 0);
    FGrid.RefreshRows(row, row);
  } catch (const SqlError& error) {
    FDm.ShowMessage(error.Message());
  }
}

void RecordsEditor::SelectCell(int column, int row) {
  if (row < 0 || row >= FGrid.RowCount()) return;
  // A negative column keeps the current one, or takes the first when no cell is current.
  if (column < 0) column = FGrid.currentIndex().isValid() ? FGrid.currentIndex().column() : 0;
  const QModelIndex cell = FGrid.model()->index(row, column);
  FGrid.scrollTo(cell);
  FGrid.setCurrentIndex(cell);
}
