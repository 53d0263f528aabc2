// The string grid: its model, compact cells, check columns and batches,
// selecting ranges of rows and copying them.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "base/CellColumn.h"
#include "kit/grid/StringGrid.h"
#include "support/TestMain.h"

namespace {
// A shown grid of four columns ("c" hidden, "d" moved in front of "b")
// and five rows "r<row><column>"; row 2's cell "d" holds a tab.
void Fill(StringGrid& grid) {
  for (const char* name : {"a", "b", "c", "d"}) grid.AddColumn(QLatin1String(name), 60);
  grid.SetRowCount(5);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 4; ++column)
      grid.SetCells(column, row, QStringLiteral("r%1%2").arg(row).arg(QChar('a' + column)));
  // Replaces "r2d" with a text that has both a tab and quotes, the characters that would break a
  // copied line if left as they are.
  grid.SetCells(3, 2, QStringLiteral("x\t\"y\""));
  grid.SetColumnVisible(2, false);
  // Moves d from place 3 to place 1, giving a, d, b, c on screen. The model's column numbers do
  // not change.
  grid.horizontalHeader()->moveSection(3, 1);
  grid.resize(400, 300);
  grid.show();
  // The clicks need the rows laid out in a window that is on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// Clicks the middle of column 0, so that column has to be visible and the row within the viewport.
void ClickRow(StringGrid& grid, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(grid.model()->index(row, 0)).center());
}

// The lines of rows "from" to "to" as copied: columns a, d, b.
QString Lines(int from, int to) {
  // A cell with a tab or quotes is put in quotes and its own quotes are doubled. Each line ends in
  // a newline, the last one too, so results for separate ranges can be joined.
  QString text;
  for (int row = from; row <= to; ++row)
    text += row == 2 ? QStringLiteral("r2a\t\"x\t\"\"y\"\"\"\tr2b\n") : QStringLiteral("r%1a\tr%1d\tr%1b\n").arg(row);
  return text;
}
}  // namespace

// Each test builds its own grid or column, so they share no state. The storage tests use
// CellColumn without a grid; the selection tests combine Fill, ClickRow and Lines.
class TestStringGrid : public QObject {
  Q_OBJECT
 private slots:
  void modelPassesTheTester() {
    StringGrid grid;
    // Attached while the model is empty, so the inserts, swaps and removals that follow are
    // checked as they happen. A broken rule fails the test.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.AddColumn(QStringLiteral("a"), 40);
    grid.AddColumn(QStringLiteral("b"), 40, false);
    grid.SetRowCount(5);
    grid.SetCells(1, 4, QStringLiteral("x"));
    grid.SwapRows(0, 4);
    grid.RemoveRow(2);
    grid.ClearColumns();
  }

  void cellsSurviveOverwritesAndCompaction() {
    CellColumn column;
    column.Resize(3);
    // Round n writes row n % 3, so the last texts are 1998 in row 0, 1999 in row 1 and 1997 in row
    // 2.
    for (int round = 0; round < 2000; ++round) column.Set(round % 3, QString::number(round));
    QCOMPARE(column.Text(0), QStringLiteral("1998"));
    QCOMPARE(column.Text(1), QStringLiteral("1999"));
    QCOMPARE(column.Text(2), QStringLiteral("1997"));
    // Three texts of four bytes: overwritten ones no longer count.
    QVERIFY(column.TextBytes() == 12);
    column.AppendNull();
    QVERIFY(column.IsNull(3));
    QCOMPARE(column.Text(3), QString());
  }

  void columnsSpanManyBlocks() {
    CellColumn column;
    // Gives 196,613 rows, three blocks of 65,536 and five rows more.
    const int rows = 3 * 65536 + 5;
    for (int row = 0; row < rows; ++row) column.Append(std::to_string(row));
    column.Remove(65535);  // the rows after it cross a block boundary
    QCOMPARE(column.Size(), rows - 1);
    QCOMPARE(column.Text(65534), QStringLiteral("65534"));
    // After the removal, rows from 65,535 on hold the number one higher than their index, up to
    // the last.
    QCOMPARE(column.Text(65535), QStringLiteral("65536"));
    QCOMPARE(column.Text(rows - 2), QString::number(rows - 1));
    column.Resize(70000);
    QCOMPARE(column.Text(69999), QStringLiteral("70000"));
    // Row 70,001 held "70002" before the column was shortened. Growing again must give an empty
    // row, not the old text.
    column.Resize(70002);
    QCOMPARE(column.Text(70001), QString());
  }

  void copiesShareUntilWritten() {
    CellColumn a;
    a.Append("one");
    // The copy may share its data with a until one of them is written; the write to b must not
    // show in a.
    CellColumn b = a;
    b.Set(0, QStringLiteral("two"));
    QCOMPARE(a.Text(0), QStringLiteral("one"));
    QCOMPARE(b.Text(0), QStringLiteral("two"));
  }

  void batchEmitsOneReset() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("a"), 40);
    // The spies start after the first column is added, so they count just what the batch sends.
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    grid.BeginUpdate();
    grid.SetRowCount(1000);
    for (int row = 0; row < 1000; ++row) grid.SetCells(0, row, QString::number(row));
    // A change of the columns inside the batch is covered by the same single reset.
    grid.AddColumn(QStringLiteral("b"), 40);
    grid.EndUpdate();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(grid.model()->index(999, 0).data().toString(), QStringLiteral("999"));
  }

  void columnsCarryHeaderWidthAndVisibility() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("name"), 120.4f, false);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("name"));
    QVERIFY(grid.isColumnHidden(0));
    // The grid keeps the width as given, fraction included, even while the column is hidden. Qt's
    // own width is in whole pixels and is 0 for a hidden column, so it is checked once shown.
    QCOMPARE(grid.ColumnWidth(0), 120.4f);
    grid.SetColumnVisible(0, true);
    QVERIFY(!grid.isColumnHidden(0));
    QCOMPARE(grid.columnWidth(0), 120);
  }

  void checkColumnsHoldTrueAndFalse() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("pk"), 40, true, GridColumnKind::Check);
    grid.SetRowCount(1);
    grid.SetCells(0, 0, QStringLiteral("True"));
    const QModelIndex cell = grid.model()->index(0, 0);
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Ticking goes through the model as a click would, and the cell's text follows as "False".
    QVERIFY(grid.model()->setData(cell, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(grid.Cells(0, 0), QStringLiteral("False"));
  }

  // Display is one line and bounded; the cell keeps the whole text.
  void awkwardTextsAreShownSafely() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("t"), 40);
    grid.SetRowCount(3);
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    grid.SetCells(0, 0, huge);
    grid.SetCells(0, 1, QStringLiteral("line1\nline2\r\n"));
    // Works on a copy of the column and hands it back, because SetCells takes a QString and could
    // not pass on bytes that are not valid UTF-8.
    grid.SetColumnCells(0, [&] {
      CellColumn cells = grid.ColumnCells(0);
      // The length is given because the text contains a NUL, where a plain C string would end.
      cells.Set(2, std::string_view("a\0b\xff\xfe", 5));
      return cells;
    }());
    QCOMPARE(grid.Cells(0, 0).size(), huge.size());
    const QString shown = grid.model()->index(0, 0).data().toString();
    // The extra one leaves room for a character that marks the cut.
    QVERIFY(shown.size() <= StringGrid::kDisplayLimit + 1);
    // Each line-break character turns into one space, so "\r\n" leaves two at the end.
    QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("line1 line2  "));
    // The two invalid bytes read as one character each: a, NUL, b and two more make 5.
    QCOMPARE(grid.Cells(0, 2).size(), 5);
    QCOMPARE(grid.Cells(0, 2).at(1), QChar(0));
    grid.resize(300, 200);
    grid.show();
    // Paints the grid, so the long and the broken text pass through the drawing code too.
    QVERIFY(!grid.grab().isNull());
  }

  void selectionFollowsRows() {
    StringGrid grid;
    QCOMPARE(grid.Row(), -1);
    // The sole column is hidden, so selecting a row must work without a visible cell.
    grid.AddColumn(QStringLiteral("a"), 40, false);
    grid.SetRowCount(3);
    grid.SetRow(2);
    QCOMPARE(grid.Row(), 2);
    // Row 7 of 3 does not exist. The selection is cleared and does not stay on row 2.
    grid.SetRow(7);
    QCOMPARE(grid.Row(), -1);
  }

  // Each way of selecting, then Ctrl+C: the rows in order, the visible
  // columns in their shown order.
  void rangesAreSelectedAndCopied_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copied");
    QTest::newRow("one row clicked") << "click" << Lines(3, 3);
    QTest::newRow("shift click") << "shift click" << Lines(1, 3);
    QTest::newRow("shift click upwards") << "shift click up" << Lines(1, 3);
    QTest::newRow("shift arrows") << "shift arrows" << Lines(1, 3);
    QTest::newRow("ctrl+a") << "select all" << Lines(0, 4);
  }
  void rangesAreSelectedAndCopied() {
    QFETCH(QString, how);
    QFETCH(QString, copied);
    StringGrid grid;
    Fill(grid);
    // Text left by an earlier data row could otherwise pass for a copy that never happened.
    QApplication::clipboard()->clear();
    if (how == "click") {
      ClickRow(grid, 3);
    } else if (how == "shift click") {
      ClickRow(grid, 1);
      ClickRow(grid, 3, Qt::ShiftModifier);
    } else if (how == "shift click up") {
      ClickRow(grid, 3);
      ClickRow(grid, 1, Qt::ShiftModifier);
    } else if (how == "shift arrows") {
      ClickRow(grid, 1);
      // Two steps down from row 1 extend the range to row 3.
      QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
      QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    } else {
      ClickRow(grid, 1);
      QTest::keySequence(&grid, QKeySequence::SelectAll);
    }
    QTest::keySequence(&grid, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), copied);
  }

  void ctrlClickedRowsAreCopiedInRowOrder() {
    StringGrid grid;
    Fill(grid);
    ClickRow(grid, 4);
    ClickRow(grid, 0, Qt::ControlModifier);
    ClickRow(grid, 1, Qt::ControlModifier);
    QTest::keySequence(&grid, QKeySequence::Copy);
    // Clicked in the order 4, 0, 1 but copied as 0, 1, 4; rows 2 and 3 between them are left out.
    QCOMPARE(QApplication::clipboard()->text(), Lines(0, 1) + Lines(4, 4));
  }
};

TABULON_TEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
