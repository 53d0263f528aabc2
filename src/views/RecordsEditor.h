#pragma once
// Editing a table's rows in the records grid: cells changed in place or in
// the field content viewer, NULL set, rows added and marked for deletion,
// blocks pasted, every change pending (drawn marked over the rows as read)
// with undo and redo, until it is written in one transaction as a job or
// dropped. Work that would leave pending changes settles them first.
//
// A view, a table without keys and generated columns are read-only: an
// attempt to edit them says why in the records tip.
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/catalogue/CascadeReach.h"
#include "data/edit/ColumnTraits.h"
#include "data/edit/EditWriter.h"
#include "data/edit/PendingEdits.h"
#include "data/edit/RowKeys.h"
#include "data/edit/TableEdits.h"
#include "data/paging/RecordPages.h"
#include "kit/grid/GridOverlay.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;
class DataModule;
class SqlConnection;
class StringGrid;

class RecordsEditor : public QObject, public GridOverlay, public IPendingEdits {
  Q_OBJECT
 public:
  // The edit bar's buttons, made by the view.
  struct Buttons {
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* write = nullptr;
    QPushButton* revert = nullptr;
  };
  // What a records read brings for editing.
  struct Read {
    QString table;  // empty when the rows cannot be edited (a view)
    SqlConnection* connection = nullptr;
    RowKeys keys;  // how rows are keyed; the rows' keys are in the pages
    QStringList columns;
    std::vector<ColumnTraits> traits;
    // The rows as read, page by page (not owned; none without rows).
    RecordPages* pages = nullptr;
  };

  RecordsEditor(DataModule& dm, StringGrid& grid, QLabel& tip, const Buttons& buttons);
  ~RecordsEditor() override;

  // The rows of a new read, nothing pending.
  void Reset(Read read);
  // The read rows are now `rows` (the count came in): added rows move to
  // stay after them.
  void SetReadRows(int rows);
  // After a successful write: read the rows again, as the database now
  // holds them.
  std::function<void()> ReadAgain;
  // The grid was emptied.
  void Clear();
  const RowKeys& Keys() const { return FRead.keys; }
  // Per column: whether its cells may hold only the start of a BLOB.
  bool BlobColumn(int column) const;
  bool HasChanges() const { return FEdits.HasChanges(); }
  bool Writing() const { return FWriting; }
  // Opens the viewer on a cell: for editing when the cell may be edited.
  void OpenCellViewer(int column, int row);
  // Reads a cell's stored value whole by its row's key; false when gone.
  std::function<bool(int column, int row, SqlValue& value)> ReadWholeValue;
  // Shows a read-only cell in the viewer (a view's double click).
  std::function<void(int column, int row)> ShowReadOnly;

  // The commands, as the buttons, keys and pop-up run them.
  void SetNull();
  void ClearCells();
  void AddRecord();
  void DeleteRecords();
  void Paste();
  void Undo();
  void Redo();
  void WriteChanges(std::function<void()> written = {}, std::function<void()> failed = {});
  void RevertChanges();

  // GridOverlay
  Cell CellAt(int column, int row) const override;
  bool RowStruck(int row) const override;
  // IPendingEdits
  bool Settle(SqlConnection* connection, std::function<void()> proceed, std::function<void()> cancelled) override;

 private:
  // Why a cell cannot be edited; empty when it can.
  QString RefusalOf(int column, int row) const;
  bool Editable(int column, int row) const { return RefusalOf(column, row).isEmpty(); }
  void CellEdited(int column, int row, const QString& text);
  // The selected cells, as (column, row), in rows order.
  std::vector<std::pair<int, int>> SelectedCells() const;
  std::vector<int> SelectedRows() const;
  void SetCells(const SqlValue& value);
  void SetHeldCells(const SqlValue& value);
  void DeleteHeldRecords();
  void PasteHeld(const QList<QStringList>& block);
  // Keeps the page of a read row that gets a change in memory until the
  // change is written or dropped.
  void Hold(int row);
  void ConfirmDelete(const std::vector<int>& rows, const QList<CascadeReach::ReachedTable>& reached);
  void MarkDeleted(const std::vector<int>& rows);
  void Refresh(const TableEdits::Touched& touched);
  void SyncRowCount();
  // Every pending change goes; the rows show as read.
  void DropChanges();
  void UpdateState();
  void FinishWrite(const EditOutcome& outcome, std::exception_ptr failure, bool stopped, qint64 elapsedMs);
  void ApplyWritten(const EditOutcome& outcome);
  void ReadRowAgain(int row);
  void SelectCell(int column, int row);
  void ShowWriteProgress();
  QString ChangesText() const;

  DataModule& FDm;
  StringGrid& FGrid;
  QLabel& FTip;
  Buttons FButtons;
  Read FRead;
  TableEdits FEdits;
  bool FWriting = false;
  int FWriteSize = 0;
  QTimer* FProgressTimer;
  std::function<void()> FAfterWrite;
  std::function<void()> FAfterFailure;
  std::vector<QAction*> FActions;
};
