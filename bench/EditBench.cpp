/*
 * Takes the records grid of a started program through typing, clearing, undoing, marking, pasting
 * and writing, and times each step. The edits go to a copy of the table's file in a temporary
 * folder, so the shared database keeps its rows and the sqlite3 comparison can start from the same
 * data. The steps build on one another: rows are read before they are edited, and pending changes
 * are undone before the paste whose write is measured.
 */
#include "bench/EditBench.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/StructureTree.h"
#include "bench/Measure.h"
#include "data/IUiPrompts.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "views/PagedRecords.h"
#include "views/RecordsEditor.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
constexpr int kCells = 10000;

// Questions answer Yes; messages go to the error stream.
class YesPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  // Calls back at once instead of waiting for a dialog, so a question asked on the way does not
  // hold the run up.
  void Confirm(const QString&, const std::function<void()>& onYes) override {
    if (onYes) onYes();
  }
  int Choose(const QString&, const QStringList&) override { return 0; }
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Selects the first `rows` cells of a column as one range, with the current cell on row 0.
// setCurrentIndex comes first, because it may change the selection and ClearAndSelect then
// replaces whatever it left.
void SelectColumnRows(StringGrid& grid, int column, int rows) {
  const QModelIndex first = grid.model()->index(0, column);
  grid.setCurrentIndex(first);
  grid.selectionModel()->select(QItemSelection(first, grid.model()->index(rows - 1, column)),
                                QItemSelectionModel::ClearAndSelect);
}

// The same UPDATEs as the write, run by the sqlite3 shell in one transaction.
double ShellUpdates(const QString& source) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  // Printed as the figure -1.00 when no sqlite3 is found on the path.
  if (shell.isEmpty()) return -1;
  QTemporaryDir folder;
  // The copy and the statement text are made before the clock starts, so only the shell's own run
  // is timed.
  const QString copy = folder.filePath(QStringLiteral("shell.db"));
  QFile::copy(source, copy);
  QByteArray text = "BEGIN;\n";
  // Row 98 gets the quantity 98 % 97 = 1; the block pasted in MeasureEditing is built with the
  // same formula.
  for (int row = 1; row <= kCells; ++row)
    text += QStringLiteral("UPDATE t SET quantity = '%1' WHERE id = %2;\n").arg(row % 97).arg(row).toUtf8();
  text += "COMMIT;\n";
  return measure::MedianMs(1, [&] {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(shell, {copy});
    process.waitForStarted(-1);
    process.write(text);
    // Closing the input is what ends the shell, which reads statements until the end of the file;
    // without it waitForFinished(-1) would wait without limit.
    process.closeWriteChannel();
    process.waitForFinished(-1);
  });
}
}  // namespace

void MeasureEditing(const QString& millionRowPath) {
  QTemporaryDir home;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const QString path = home.filePath(QStringLiteral("edit.db"));
  QFile::copy(millionRowPath, path);
  ApplicationParts app = StartApplication(std::make_unique<YesPrompts>());
  app.window->resize(1400, 900);
  app.window->show();
  app.window->Structure().AddDatabaseToTree(path);
  auto* tree = app.window->findChild<QTreeWidget*>(QStringLiteral("tvDBStructure"));
  RecordsView& view = *app.window->F_TableRecords;
  StringGrid& grid = *view.strgTableRecords;
  RecordsEditor& editor = view.Editor();
  // Index 7 is the choice "全部", all rows. It is set before the table is selected, so the reads
  // that follow already use it.
  view.qcQueryCount->SetValueIndex(7);
  tree->setCurrentItem(TreeNodes::FindNodeByName(tree->topLevelItem(0), QStringLiteral("t"), 0));
  view.RefreshTableRecords();
  while (view.Refreshing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The rows are counted on, then the rows worked on are read (as
  // scrolling to them would read them).
  while (!view.Paged()->Counted()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Turns the event loop until the grid reports the rows `first` to `last` as read. The callback
  // writes to a local flag, so this must not return before it has run.
  auto readRows = [&grid](int first, int last) {
    bool read = false;
    grid.WhenRowsRead({{first, last}}, [&read] { read = true; });
    while (!read) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  readRows(500000, 500000);
  grid.setFocus();
  QCoreApplication::processEvents();

  // A key typed on a cell opens its editor; Enter makes the change pending.
  const int description = 2;
  const double typeMs = measure::MedianMs(3, [&] {
    grid.setCurrentIndex(grid.model()->index(500000, description));
    Key(&grid, Qt::Key_X, {}, QStringLiteral("x"));
    // The key has opened the cell's editor and given it the focus, so Return goes to that widget
    // and not to the grid.
    QWidget* cellEditor = QApplication::focusWidget();
    Key(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
  });
  // Taken here because the undo steps and the write below change what is pending.
  const bool typed = editor.HasChanges();
  const int quantity = 3;
  readRows(0, kCells - 1);
  SelectColumnRows(grid, quantity, kCells);
  // The commands as their keys run them (the keys are shortcuts of the grid).
  const double nullMs = measure::MedianMs(1, [&] {
    editor.SetNull();
    QCoreApplication::processEvents();
  });
  const double undoMs = measure::MedianMs(1, [&] {
    editor.Undo();
    QCoreApplication::processEvents();
  });
  // Works on the selection made above; the marking counts as finished once its last row, 9999, is
  // struck out.
  const measure::LoopWatch mark = measure::WatchLoop([&] { editor.DeleteRecords(); },
                                                     [&] { return !grid.Overlay()->RowStruck(kCells - 1); });
  while (editor.HasChanges()) editor.Undo();

  // 10 000 cells pasted as one block, then written as a job.
  QString block;
  for (int row = 1; row <= kCells; ++row) block += QString::number(row % 97) + QLatin1Char('\n');
  QApplication::clipboard()->setText(block);
  grid.setCurrentIndex(grid.model()->index(0, quantity));
  editor.Paste();
  const int pending = editor.HasChanges() ? kCells : 0;
  const measure::LoopWatch write =
      measure::WatchLoop([&] { editor.WriteChanges(); }, [&] { return editor.Writing(); });

  measure::Print("edit_type_ms", typeMs);
  measure::Print("edit_typed_pending", typed ? 1 : 0);
  measure::Print("edit_null_10000_ms", nullMs);
  measure::Print("edit_undo_10000_ms", undoMs);
  measure::Print("ui_stall_edit_mark_10000_ms", mark.longestGapMs);
  measure::Print("edit_pending_cells", pending);
  measure::Print("edit_write_10000_ms", write.durationMs);
  measure::Print("ui_stall_edit_write_ms", write.longestGapMs);
  measure::Print("edit_write_10000_shell_ms", ShellUpdates(millionRowPath));
}
