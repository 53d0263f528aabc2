// The string grid: its model, compact cells, check columns and batches.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "base/CellColumn.h"
#include "kit/grid/StringGrid.h"
#include "support/TestMain.h"

class TestStringGrid : public QObject {
  Q_OBJECT
 private slots:
  void modelPassesTheTester() {
    StringGrid grid;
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
    for (int round = 0; round < 2000; ++round) column.Set(round % 3, QString::number(round));
    QCOMPARE(column.Text(0), QStringLiteral("1998"));
    QCOMPARE(column.Text(1), QStringLiteral("1999"));
    QCOMPARE(column.Text(2), QStringLiteral("1997"));
    QVERIFY(column.TextBytes() == 12);
    column.AppendNull();
    QVERIFY(column.IsNull(3));
    QCOMPARE(column.Text(3), QString());
  }

  void columnsSpanManyBlocks() {
    CellColumn column;
    const int rows = 3 * 65536 + 5;
    for (int row = 0; row < rows; ++row) column.Append(std::to_string(row));
    column.Remove(65535);  // the rows after it cross a block boundary
    QCOMPARE(column.Size(), rows - 1);
    QCOMPARE(column.Text(65534), QStringLiteral("65534"));
    QCOMPARE(column.Text(65535), QStringLiteral("65536"));
    QCOMPARE(column.Text(rows - 2), QString::number(rows - 1));
    column.Resize(70000);
    QCOMPARE(column.Text(69999), QStringLiteral("70000"));
    column.Resize(70002);
    QCOMPARE(column.Text(70001), QString());
  }

  void copiesShareUntilWritten() {
    CellColumn a;
    a.Append("one");
    CellColumn b = a;
    b.Set(0, QStringLiteral("two"));
    QCOMPARE(a.Text(0), QStringLiteral("one"));
    QCOMPARE(b.Text(0), QStringLiteral("two"));
  }

  void batchEmitsOneReset() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("a"), 40);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    grid.BeginUpdate();
    grid.SetRowCount(1000);
    for (int row = 0; row < 1000; ++row) grid.SetCells(0, row, QString::number(row));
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
    grid.SetColumnCells(0, [&] {
      CellColumn cells = grid.ColumnCells(0);
      cells.Set(2, std::string_view("a\0b\xff\xfe", 5));
      return cells;
    }());
    QCOMPARE(grid.Cells(0, 0).size(), huge.size());
    const QString shown = grid.model()->index(0, 0).data().toString();
    QVERIFY(shown.size() <= StringGrid::kDisplayLimit + 1);
    QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("line1 line2  "));
    QCOMPARE(grid.Cells(0, 2).size(), 5);
    QCOMPARE(grid.Cells(0, 2).at(1), QChar(0));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(!grid.grab().isNull());
  }

  void selectionFollowsRows() {
    StringGrid grid;
    QCOMPARE(grid.Row(), -1);
    grid.AddColumn(QStringLiteral("a"), 40, false);
    grid.SetRowCount(3);
    grid.SetRow(2);
    QCOMPARE(grid.Row(), 2);
    grid.SetRow(7);
    QCOMPARE(grid.Row(), -1);
  }
};

TABULON_TEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
