/*
 * Holds a table's unsaved edits as an overlay on the rows read, with a log of operations that can
 * be played either way. SetValue, MarkDeleted and AddRow each build an Op and hand it to Record,
 * which applies it at once and files it for undo. Undo and Redo move a whole step between the two
 * stacks through Replay, which uses the same Apply. FDeleted keeps one flag per row, read rows
 * first and added ones after, so it must grow and shrink together with FReadRows and FAddedRows.
 * The lists for a write are worked out from FPending and FDeleted alone, not from the steps.
 */
#include "data/edit/TableEdits.h"

#include <algorithm>

void TableEdits::Reset(int readRows) {
  FReadRows = std::max(readRows, 0);
  FAddedRows = 0;
  FDeletedCount = 0;
  FDeleted.assign(static_cast<std::size_t>(FReadRows), false);
  FPending.clear();
  FUndo.clear();
  FRedo.clear();
  FOpen.clear();
  FStepDepth = 0;
}

// With 100 read rows, a value pending in row 40 and row 60 deleted, a call with 50 takes 61: least
// becomes 41, then 61. The shift is -39, so the first added row moves from 100 to 61.
int TableEdits::SetReadRows(int readRows) {
  int least = 0;
  for (auto cell = FPending.cbegin(); cell != FPending.cend(); ++cell) {
    const int row = static_cast<int>(cell.key() >> 32);
    if (row < FReadRows) least = std::max(least, row + 1);
  }
  if (FDeletedCount > 0)
    for (int row = FReadRows - 1; row >= least; --row)
      if (FDeleted[static_cast<std::size_t>(row)]) {
        least = row + 1;
        break;
      }
  readRows = std::max(readRows, least);
  const int shift = readRows - FReadRows;
  if (shift == 0) return readRows;
  // Compares with the old FReadRows, which is why that field is assigned only at the end.
  auto moved = [this, shift](int row) { return row >= FReadRows ? row + shift : row; };
  QHash<quint64, SqlValue> pending;
  for (auto cell = FPending.cbegin(); cell != FPending.cend(); ++cell)
    pending.insert(CellKey(moved(static_cast<int>(cell.key() >> 32)), static_cast<int>(cell.key() & 0xffffffffu)),
                   cell.value());
  FPending = std::move(pending);
  const auto at = FDeleted.begin() + FReadRows;
  if (shift > 0) {
    FDeleted.insert(at, static_cast<std::size_t>(shift), false);
    for (std::vector<Step>* steps : {&FUndo, &FRedo})
      for (Step& step : *steps)
        for (Op& op : step) op.row = moved(op.row);
    for (Op& op : FOpen) op.row = moved(op.row);
  } else {
    // The flags erased are all false, because least lies past the last deleted read row;
    // FDeletedCount therefore stays right. Steps may still name the rows given up, so they cannot
    // be kept.
    FDeleted.erase(at + shift, at);
    FUndo.clear();
    FRedo.clear();
    FOpen.clear();
  }
  FReadRows = readRows;
  return readRows;
}

const SqlValue* TableEdits::Pending(int row, int column) const {
  const auto found = FPending.constFind(CellKey(row, column));
  return found == FPending.cend() ? nullptr : &found.value();
}

int TableEdits::ChangeCount() const {
  int count = FDeletedCount;
  for (int row = FReadRows; row < RowCount(); ++row)
    if (!IsDeleted(row)) ++count;
  // Deleted rows count once, added rows once whatever was typed in them.
  for (auto cell = FPending.cbegin(); cell != FPending.cend(); ++cell) {
    // The upper half of the key is the row, the lower half the column. Each changed cell counts,
    // so three cells changed in one read row add three.
    const int row = static_cast<int>(cell.key() >> 32);
    if (row < FReadRows && !IsDeleted(row)) ++count;
  }
  return count;
}

void TableEdits::BeginStep() { ++FStepDepth; }

void TableEdits::EndStep() {
  // Steps nest: only the outermost EndStep files the gathered operations, and one without a
  // BeginStep does nothing.
  if (FStepDepth == 0 || --FStepDepth > 0) return;
  if (FOpen.empty()) return;
  FUndo.push_back(std::move(FOpen));
  FOpen.clear();
  FRedo.clear();
}

void TableEdits::Record(Op op) {
  Apply(op, true);
  if (FStepDepth > 0) {
    FOpen.push_back(std::move(op));
    return;
  }
  FUndo.push_back({std::move(op)});
  // Steps waiting for redo assume the state they were undone from, which a new change has
  // replaced.
  FRedo.clear();
}

void TableEdits::SetValue(int row, int column, const SqlValue& value) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  Op op{Op::Kind::Value, row, column, std::nullopt, value};
  // With nothing pending, before stays empty, and undo then removes the entry so that the value
  // read shows again.
  if (const SqlValue* pending = Pending(row, column)) op.before = *pending;
  Record(std::move(op));
}

void TableEdits::MarkDeleted(int row) {
  if (row < 0 || row >= RowCount() || IsDeleted(row)) return;
  // Values pending in the row stay in FPending, so undoing the deletion brings them back; counts
  // and write lists skip them meanwhile.
  Record(Op{Op::Kind::Delete, row, 0, std::nullopt, std::nullopt});
}

int TableEdits::AddRow() {
  Record(Op{Op::Kind::Add, RowCount(), 0, std::nullopt, std::nullopt});
  return RowCount() - 1;
}

void TableEdits::Apply(const Op& op, bool forward) {
  switch (op.kind) {
    case Op::Kind::Value: {
      const std::optional<SqlValue>& value = forward ? op.after : op.before;
      if (value) FPending.insert(CellKey(op.row, op.column), *value);
      else FPending.remove(CellKey(op.row, op.column));
      break;
    }
    case Op::Kind::Delete:
      FDeleted[static_cast<std::size_t>(op.row)] = forward;
      // An added row that is deleted is no longer counted as added.
      if (op.row < FReadRows) FDeletedCount += forward ? 1 : -1;
      break;
    case Op::Kind::Add:
      if (forward) {
        ++FAddedRows;
        FDeleted.push_back(false);
      } else {
        --FAddedRows;
        // Dropping the last flag is right only because undo runs in reverse order, which makes the
        // row being taken back the last one.
        FDeleted.pop_back();
      }
      break;
  }
}

TableEdits::Touched TableEdits::Replay(std::vector<Step>& from, std::vector<Step>& to, bool forward) {
  Touched touched;
  if (from.empty()) return touched;
  Step step = std::move(from.back());
  from.pop_back();
  auto apply = [&](const Op& op) {
    Apply(op, forward);
    touched.first = touched.first < 0 ? op.row : std::min(touched.first, op.row);
    touched.last = std::max(touched.last, op.row);
    if (op.kind == Op::Kind::Add) touched.rowsChanged = true;
  };
  // A step that adds row 5 and then fills a cell in it must lose the value before the row.
  if (forward) std::for_each(step.begin(), step.end(), apply);
  else std::for_each(step.rbegin(), step.rend(), apply);
  to.push_back(std::move(step));
  return touched;
}

TableEdits::Touched TableEdits::Undo() { return Replay(FUndo, FRedo, false); }

TableEdits::Touched TableEdits::Redo() { return Replay(FRedo, FUndo, true); }

std::vector<TableEdits::RowChange> TableEdits::RowsWithValues(bool added) const {
  std::vector<RowChange> rows;
  // Maps a row to its index in rows, since the hash yields cells in no useful order. An index
  // stays valid when the vector grows; the sorting must wait until the map is no longer needed.
  QHash<int, std::size_t> at;
  for (auto cell = FPending.cbegin(); cell != FPending.cend(); ++cell) {
    const int row = static_cast<int>(cell.key() >> 32);
    if (IsAdded(row) != added || IsDeleted(row)) continue;
    auto found = at.constFind(row);
    if (found == at.cend()) {
      found = at.insert(row, rows.size());
      rows.push_back(RowChange{row, {}});
    }
    rows[*found].values.emplace_back(static_cast<int>(cell.key() & 0xffffffffu), cell.value());
  }
  // Added rows stay even when nothing was typed in them.
  if (added)
    for (int row = FReadRows; row < RowCount(); ++row)
      if (!IsDeleted(row) && !at.contains(row)) rows.push_back(RowChange{row, {}});
  for (RowChange& change : rows)
    std::sort(change.values.begin(), change.values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(rows.begin(), rows.end(), [](const RowChange& a, const RowChange& b) { return a.row < b.row; });
  return rows;
}

std::vector<int> TableEdits::DeletedRows() const {
  std::vector<int> rows;
  // Stops at the read rows: an added row that was deleted has nothing in the table to delete.
  for (int row = 0; row < FReadRows; ++row)
    if (FDeleted[static_cast<std::size_t>(row)]) rows.push_back(row);
  return rows;
}
