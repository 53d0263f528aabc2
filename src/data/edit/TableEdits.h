#pragma once
// The changes a user has made to a table's rows in the records grid and not
// yet written: new cell values, rows added after the read ones, rows marked
// for deletion; with the steps to undo and redo them. Rows are the grid's
// rows: the read ones first, then the added ones.
#include <QHash>
#include <optional>
#include <utility>
#include <vector>

#include "data/engine/SqlQuery.h"

class TableEdits {
 public:
  // A fresh read of `readRows` rows: nothing pending, nothing to undo.
  void Reset(int readRows);

  int ReadRows() const { return FReadRows; }
  // The read rows are now `readRows` (a large table's count came in after
  // its first rows): the added rows move to stay after them, with their
  // values and steps. Read rows with changes are never given up, so fewer
  // rows than that are not taken (fewer rows forget the undo steps);
  // answers the count taken.
  int SetReadRows(int readRows);
  // The read rows and the added ones.
  int RowCount() const { return FReadRows + FAddedRows; }
  bool IsAdded(int row) const { return row >= FReadRows && row < RowCount(); }
  bool IsDeleted(int row) const { return row >= 0 && row < static_cast<int>(FDeleted.size()) && FDeleted[row]; }
  // The cell's pending value; none when unchanged (an added row's cell
  // that was not typed takes the column's default).
  const SqlValue* Pending(int row, int column) const;
  // Changed cells of rows that stay, added rows and rows to delete.
  int ChangeCount() const;
  bool HasChanges() const { return ChangeCount() > 0; }

  // Changes are made between BeginStep and EndStep: what one step gathers
  // is undone and redone at once. A step without changes is dropped.
  void BeginStep();
  void EndStep();
  void SetValue(int row, int column, const SqlValue& value);
  void MarkDeleted(int row);
  // Appends a row; answers its number.
  int AddRow();

  // The rows the last undo or redo touched, and whether the row count changed.
  struct Touched {
    int first = -1;
    int last = -1;
    bool rowsChanged = false;
  };
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  Touched Undo();
  Touched Redo();

  // What a write needs, each ascending: the read rows that stay with
  // their changed cells (by column), the read rows to delete, and the
  // added rows that stay with what was typed in them.
  struct RowChange {
    int row = 0;
    std::vector<std::pair<int, SqlValue>> values;
  };
  std::vector<RowChange> ChangedRows() const { return RowsWithValues(false); }
  std::vector<int> DeletedRows() const;
  std::vector<RowChange> AddedRows() const { return RowsWithValues(true); }

 private:
  struct Op {
    enum class Kind { Value, Delete, Add } kind;
    int row = 0;
    int column = 0;
    std::optional<SqlValue> before;
    std::optional<SqlValue> after;
  };
  using Step = std::vector<Op>;
  static quint64 CellKey(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
  void Apply(const Op& op, bool forward);
  void Record(Op op);
  std::vector<RowChange> RowsWithValues(bool added) const;
  Touched Replay(std::vector<Step>& from, std::vector<Step>& to, bool forward);

  int FReadRows = 0;
  int FAddedRows = 0;
  int FDeletedCount = 0;
  std::vector<bool> FDeleted;
  QHash<quint64, SqlValue> FPending;
  std::vector<Step> FUndo;
  std::vector<Step> FRedo;
  Step FOpen;
  int FStepDepth = 0;
};
