// A table too large for one page in the records grid, as a user browses it:
// the first rows at once and the count after them, a drag of the scroll bar
// to the end, a filter and an order across page borders, a copy of rows of
// many pages, an edit on a far page, rows changed by another program between
// page reads, and a view read by place. The database file is checked with a
// connection of the test's own.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/paging/KeyAnchors.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/grid/StringGrid.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/PagedRecords.h"
#include "views/RecordsEditor.h"
#include "views/RecordsView.h"
#include "views/TreeNodes.h"

namespace {
// More rows than two anchors apart, so that pages are read by key ranges.
constexpr int kRows = 3000;
}  // namespace

class TestPagedRecords : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  QString Db() const { return FDir->filePath("big.db"); }
  RecordsView& View() { return *FApp.Window().F_TableRecords; }
  StringGrid& Grid() { return *View().strgTableRecords; }
  QString Tip() { return View().lblTableRecordsTip->text(); }

  // Selects the table with the records page in front, every row asked for.
  void Open(const QString& name) {
    QTreeWidgetItem* node = TreeNodes::FindNodeByName(FApp.Tree().topLevelItem(0), name, 0);
    QVERIFY2(node, qPrintable(name));
    FApp.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    View().qcQueryCount->SetValueIndex(7);  // "全部"
    FApp.ClickNode(node);
    FApp.ShowTablePage();
    FApp.WaitForRecords();
  }
  void WaitForCount(int rows) {
    QTRY_COMPARE_WITH_TIMEOUT(Tip(), QStringLiteral(" 共 %1 条记录 ").arg(rows), 20000);
    QCOMPARE(Grid().RowCount(), rows);
  }
  // Drags the scroll bar as a user does, and waits for the rows there.
  void ScrollTo(int value) {
    Grid().verticalScrollBar()->setValue(value);
    const int last = Grid().rowAt(Grid().viewport()->height() - 1);
    const int row = last < 0 ? Grid().RowCount() - 1 : last;
    QTRY_VERIFY_WITH_TIMEOUT(View().Paged()->Pages().HoldsRow(row), 20000);
  }
  // The grid's first column as the grid shows it, taken with a copy of all
  // its rows (Ctrl+A, Ctrl+C), as a user takes them.
  void CopyAll(QStringList& column) {
    QApplication::clipboard()->clear();
    Grid().setFocus();
    QTest::keySequence(&Grid(), QKeySequence::SelectAll);
    QTest::keySequence(&Grid(), QKeySequence::Copy);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::clipboard()->text().isEmpty(), 20000);
    for (const QString& line : QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      column.append(line.section(QLatin1Char('\t'), 0, 0));
  }
  QPoint At(int row, int column) { return Grid().visualRect(Grid().model()->index(row, column)).center(); }

 private slots:
  void init() {
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    ExecOn(Db(), QStringLiteral(
        "CREATE TABLE big (id INTEGER PRIMARY KEY, name TEXT, n INTEGER);"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
        "INSERT INTO big SELECT i, printf('row %04d', i), (i * 7) % 100 FROM s;"
        "CREATE VIEW evens AS SELECT id, name FROM big WHERE id % 2 = 0;").arg(kRows));
    FApp.Start();
    FApp.OpenDatabase(Db());
  }
  void cleanup() { FApp.Stop(); }

  // The first page shows at once; the count follows; a drag to the end
  // shows the last rows by their keys, a drag back the rows there.
  void theFirstRowsShowAndTheEndIsADragAway() {
    Open("big");
    QCOMPARE(Grid().Cells(0, 0), QStringLiteral("1"));
    WaitForCount(kRows);
    ScrollTo(Grid().verticalScrollBar()->maximum());
    QCOMPARE(Grid().Cells(0, kRows - 1), QString::number(kRows));
    QCOMPARE(Grid().Cells(1, kRows - 1), QStringLiteral("row %1").arg(kRows));
    ScrollTo(Grid().verticalScrollBar()->maximum() / 2);
    const int row = Grid().rowAt(0);
    QCOMPARE(Grid().Cells(0, row), QString::number(row + 1));
    QVERIFY(View().Paged()->Pages().HeldPages() <= kRows / RecordPages::kPageRows + 1);
  }

  // More rows than the grid takes in one turn: the tip tells the count at
  // once, the grid grows to every row over a few turns, and the rows at
  // its end and in its middle are the table's.
  void aCountOfMillionsGrowsTheGridInSlices() {
    const int rows = static_cast<int>(PagedRecords::kRowsPerTurn * 2 + 12345);
    ExecOn(Db(), QStringLiteral("CREATE TABLE many (id INTEGER PRIMARY KEY);"
                                "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                "INSERT INTO many SELECT i FROM s;")
                     .arg(rows));
    FApp.Stop();
    FApp.Start();
    Open("many");
    QTRY_COMPARE_WITH_TIMEOUT(Tip(), QStringLiteral(" 共 %1 条记录 ").arg(rows), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(Grid().RowCount(), rows, 20000);
    for (const int value : {Grid().verticalScrollBar()->maximum(), Grid().verticalScrollBar()->maximum() / 2}) {
      ScrollTo(value);
      const int row = Grid().rowAt(0);
      QCOMPARE(Grid().Cells(0, row), QString::number(row + 1));
    }
  }

  // A filter and an order run as SQL on the paged reading: every row of
  // the result, across page and anchor borders, as the engine orders it.
  void aFilterAndAnOrderHoldAcrossPages_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("sql");
    QTest::newRow("ordered by a repeated value, descending")
        << "n" << "" << true << "SELECT id FROM big ORDER BY n DESC, id DESC";
    QTest::newRow("filtered, by the key") << "name" << "2" << false
                                          << "SELECT id FROM big WHERE name LIKE '%2%' ORDER BY name, id";
  }
  void aFilterAndAnOrderHoldAcrossPages() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, descending);
    QFETCH(QString, sql);
    Open("big");
    // While the rows are counted the button stops the count.
    WaitForCount(kRows);
    View().flFieldList->SetValue(field);
    View().fvFilterValue->SetValue(value);
    View().foFieldOrder->SetOrderType(descending ? otDESC : otASC);
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    FApp.WaitForRecords();
    const QStringList expected = RowsOf(Db(), sql);
    QVERIFY(expected.size() > KeyAnchors::kSpacing);
    WaitForCount(expected.size());
    QStringList copied;
    CopyAll(copied);
    QCOMPARE(copied, expected);
  }

  // A cell typed into on a page far from the first is written to its row,
  // found by its key; the grid shows the row as written.
  void anEditOnAFarPageIsWrittenToItsRow() {
    Open("big");
    WaitForCount(kRows);
    ScrollTo(Grid().verticalScrollBar()->maximum());
    const int row = kRows - 10;
    Grid().scrollTo(Grid().model()->index(row, 1));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, At(row, 1));
    QTest::keyClicks(&Grid(), "F");
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &Grid());
    QTest::keyClicks(editor, "ar");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(Grid().Cells(1, row), QStringLiteral("Far"));
    QTest::keySequence(&Grid(), QKeySequence::Save);
    QTRY_VERIFY_WITH_TIMEOUT(!View().Editor().Writing() && !View().Editor().HasChanges(), 20000);
    QCOMPARE(RowsOf(Db(), "SELECT id FROM big WHERE name = 'Far'"), QStringList{QString::number(row + 1)});
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM big WHERE name LIKE 'row %'"), QStringList{QString::number(kRows - 1)});
    QTRY_COMPARE(Grid().StoredCells(1, row), QStringLiteral("Far"));
  }

  // Another program changes the table between page reads: pages read later
  // show the rows as they are then, each row once in a page; a refresh
  // counts the new rows.
  void rowsChangedByAnotherProgramShowInLaterPages() {
    Open("big");
    WaitForCount(kRows);
    ExecOn(Db(), "UPDATE big SET name = 'changed' WHERE id = 2990;"
                 "DELETE FROM big WHERE id BETWEEN 1500 AND 1600;"
                 "INSERT INTO big (id, name, n) VALUES (5000, 'late', 1);");
    ScrollTo(Grid().verticalScrollBar()->maximum());
    QStringList ids;
    const qint64 lastPage = RecordPages::PageOf(kRows - 1);
    for (int row = static_cast<int>(lastPage * RecordPages::kPageRows); row < kRows; ++row)
      if (View().Paged()->Pages().HoldsRow(row)) ids.append(Grid().Cells(0, row));
    QVERIFY(!ids.isEmpty());
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    const int changed = static_cast<int>(ids.indexOf(QStringLiteral("2990")) + lastPage * RecordPages::kPageRows);
    QCOMPARE(Grid().Cells(1, changed), QStringLiteral("changed"));
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    FApp.WaitForRecords();
    const int rows = kRows - 101 + 1;
    WaitForCount(rows);
    ScrollTo(Grid().verticalScrollBar()->maximum());
    QCOMPARE(Grid().Cells(1, rows - 1), QStringLiteral("late"));
  }

  // A view has no keys: its pages are read by place, in its first column's
  // order, the count and the last rows as for a table.
  void aViewIsPagedByPlace() {
    Open("evens");
    WaitForCount(kRows / 2);
    QCOMPARE(Grid().Cells(0, 0), QStringLiteral("2"));
    ScrollTo(Grid().verticalScrollBar()->maximum());
    QCOMPARE(Grid().Cells(0, kRows / 2 - 1), QString::number(kRows));
    QCOMPARE(Grid().Cells(1, kRows / 2 - 1), QStringLiteral("row %1").arg(kRows));
    QStringList copied;
    CopyAll(copied);
    QCOMPARE(copied.size(), kRows / 2);
  }

  // A record limit is the number of rows in the result, counted as such.
  void theLimitIsTheResultsSize() {
    Open("big");
    WaitForCount(kRows);
    View().qcQueryCount->SetValueIndex(2);  // 1000
    QTest::mouseClick(View().sbtnRefreshRecords, Qt::LeftButton);
    FApp.WaitForRecords();
    WaitForCount(1000);
    ScrollTo(Grid().verticalScrollBar()->maximum());
    QCOMPARE(Grid().Cells(0, 999), QStringLiteral("1000"));
  }
};

TABULON_TEST_MAIN(TestPagedRecords)
#include "tst_pagedrecords.moc"
