// The SQL page as a workbench, driven through the real main window with
// keys and clicks: the selection or the statement at the caret run alone,
// a result tab per statement, the run history kept across a restart and
// searched, and a statement's query plan.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "data/DataModule.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/SqlHistoryPane.h"
#include "views/SqlWorkspace.h"

// Drives the SQL page through key and mouse events on the real window, then checks what the user
// would see and what the database file holds. Before each test a fresh shop.db is made and the app
// started on it. A test types text, starts a run, waits for Running() to fall, and reads tabs,
// grids, tip or plan tree. RowsOf reads the file itself, which shows whether a statement that
// changes data really ran. The accessors look up the window on each call, so they still work after
// a test restarts the app.
class TestSqlWorkbench : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Declared after FDir and so destroyed before it: the app is gone when the directory with its
  // database is removed.
  AppFixture FApp;

  QString Db() const { return FDir->filePath("shop.db"); }
  SqlWorkspace& View() { return *FApp.Window().F_SQLText; }
  SqlEditor& Editor() { return *View().mmoSQLText; }
  QTabWidget& Results() { return *View().tbcSQLResults; }
  QString Tip() { return View().lblExecuteSQLTextTip->text(); }

  // Opens the same file on each call, so a second call after Stop() shows what survived a restart.
  void StartOn() {
    FApp.Start();
    FApp.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&FApp.Window()));
    FApp.OpenDatabase(Db());
    FApp.Window().tbcContent->setCurrentWidget(FApp.Window().PageOf(QStringLiteral("tbtmSQL")));
  }
  // Types the text into the empty editor as the user does.
  void Type(const QString& text) {
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    // Each line break becomes a Return between two pieces. Text ending in a line break splits into
    // a last empty piece, so Return is still pressed and the caret ends on a blank line.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(&Editor(), Qt::Key_Return);
      QTest::keyClicks(&Editor(), lines.at(i));
    }
  }
  // The run must have begun before this is called, since a page that isn't running passes at once.
  // The extra processEvents() delivers what is still queued when the run ends.
  void WaitForRun() {
    QTRY_VERIFY_WITH_TIMEOUT(!View().Running(), 20000);
    QApplication::processEvents();
  }
  QStringList TabTexts() {
    QStringList texts;
    for (int i = 0; i < Results().count(); ++i) texts.append(Results().tabText(i));
    return texts;
  }
  // Only for tabs that hold a StringGrid; for the plan's tree the cast gives null.
  StringGrid& GridOfTab(int tab) { return *qobject_cast<StringGrid*>(Results().widget(tab)); }
  QStringList Column(StringGrid& grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid.RowCount(); ++row) cells.append(grid.Cells(column, row));
    return cells;
  }
  // A double click as a user makes it: a click, the second press that
  // makes it double, and its release.
  void DoubleClickRow(StringGrid& grid, int row) {
    const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
  }
  // Flattens the tree with each parent before its children, two spaces of indent per ancestor. The
  // second column follows a bar, so a row without a note ends in "|".
  QStringList PlanLines(QTreeWidget& plan) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(&plan); *it; ++it) {
      QString line;
      for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) line += QStringLiteral("  ");
      lines.append(line + (*it)->text(0) + QLatin1Char('|') + (*it)->text(1).trimmed());
    }
    return lines;
  }

 private slots:
  void init() {
    // The old app is stopped before its directory is replaced, and the data home is cleared so
    // that no run history passes from one test to the next.
    FApp.Stop();
    testsupport::ClearDataHome();
    FDir = std::make_unique<QTemporaryDir>();
    // The later numbers rest on these rows: three orders, two of them of customer 1, and an index
    // on customer_id but none on total or name.
    ExecOn(Db(), QStringLiteral(
        "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT);"
        "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, total REAL);"
        "CREATE INDEX orders_customer ON orders(customer_id);"
        "INSERT INTO customers VALUES (1, 'ann'), (2, 'bob');"
        "INSERT INTO orders VALUES (1, 1, 9.5), (2, 1, 3), (3, 2, 7);"));
    StartOn();
  }
  void cleanup() { FApp.Stop(); }

  void theSelectionRunsAlone() {
    // The DELETE in the middle is the probe: if more than the selected last line ran, the count
    // would be 0 instead of 3.
    Type("SELECT name FROM customers;\nDELETE FROM orders;\nSELECT count(*) AS n FROM orders");
    // The last line selected with the keys.
    QTest::keyClick(&Editor(), Qt::Key_End, Qt::ControlModifier);
    // Shift+Home from the end of the text selects back to the start of the last line only.
    QTest::keyClick(&Editor(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    QCOMPARE(TabTexts(), QStringList{"结果 1"});
    QCOMPARE(View().ResultGrid().Header(0), QStringLiteral("n"));
    QCOMPARE(View().ResultGrid().Cells(0, 0), QStringLiteral("3"));
    // F5 with the same selection again, then without one: the whole text.
    QTest::keyClick(&Editor(), Qt::Key_F5);
    WaitForRun();
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM orders"), QStringList{"3"});
    // End drops the selection, so the next run takes the whole text: two SELECTs give two result
    // tabs, the DELETE goes to the message tab and empties the table.
    QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier);
    WaitForRun();
    QCOMPARE(TabTexts(), (QStringList{"结果 1", "结果 2", "消息"}));
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM orders"), QStringList{"0"});
  }

  void theStatementAtTheCaretRuns_data() {
    QTest::addColumn<int>("lineDown");
    QTest::addColumn<bool>("lineEnd");
    QTest::addColumn<QString>("header");
    QTest::newRow("first line") << 0 << false << "a";
    // With the caret right behind the semicolon, the statement just ended is still the one that
    // runs, not the next.
    QTest::newRow("second line, after its ;") << 1 << true << "b";
    QTest::newRow("blank line below the last") << 3 << false << "c";
  }
  void theStatementAtTheCaretRuns() {
    QFETCH(int, lineDown);
    QFETCH(bool, lineEnd);
    QFETCH(QString, header);
    // The third statement spans two lines, so running just the caret's line could not give the
    // header c.
    Type("SELECT 1 AS a;\nSELECT 2 AS b;\nSELECT 3\n  AS c;\n");
    QTest::keyClick(&Editor(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < lineDown; ++i) QTest::keyClick(&Editor(), Qt::Key_Down);
    if (lineEnd) QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForRun();
    QCOMPARE(TabTexts(), QStringList{"结果 1"});
    QCOMPARE(View().ResultGrid().Header(0), header);
    // The button does the same.
    QTest::mouseClick(View().sbtnRunStatement, Qt::LeftButton);
    WaitForRun();
    QCOMPARE(View().ResultGrid().Header(0), header);
  }

  void everyStatementGetsItsResult() {
    Type("SELECT name FROM customers ORDER BY id;\n"
         "INSERT INTO customers (name) VALUES ('cy'), ('dee');\n"
         "SELECT total FROM orders WHERE customer_id = 1 ORDER BY id;\n"
         "UPDATE orders SET total = 0 WHERE id = 3;\n"
         "SELECT count(*) FROM customers");
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    QVERIFY2(FApp.Prompts().messages.isEmpty(), qPrintable(FApp.Prompts().messages.join('|')));
    QCOMPARE(TabTexts(), (QStringList{"结果 1", "结果 2", "结果 3", "消息"}));
    QCOMPARE(Column(GridOfTab(0), 0), (QStringList{"ann", "bob"}));
    // The column is REAL, so the 3 inserted as an integer reads back as 3.0.
    QCOMPARE(Column(GridOfTab(1), 0), (QStringList{"9.5", "3.0"}));
    // Two customers from the setup and two inserted by the second statement: the statements ran in
    // order, each seeing the work of those before.
    QCOMPARE(Column(GridOfTab(2), 0), QStringList{"4"});
    // The last result is in front and the tip speaks of it.
    QCOMPARE(Results().currentIndex(), 2);
    QVERIFY2(Tip().startsWith(QStringLiteral(" 记录数量 = 1 条,")), qPrintable(Tip()));
    StringGrid& messages = *qobject_cast<StringGrid*>(Results().widget(3));
    // The first column is the statement's position in the text, counting the SELECTs too. The
    // third is the rows changed: two inserted, one updated.
    QCOMPARE(Column(messages, 0), (QStringList{"2", "4"}));
    QCOMPARE(Column(messages, 2), (QStringList{"2", "1"}));
    // A click on a tab shows its rows; its pop-up exports what it shows.
    QTest::mouseClick(Results().tabBar(), Qt::LeftButton, {}, Results().tabBar()->tabRect(0).center());
    // Compares addresses: ResultGrid() must be the very grid of the tab in front, not one with
    // equal rows.
    QCOMPARE(&View().ResultGrid(), &GridOfTab(0));
    QCOMPARE(View().ResultStatement(), QStringLiteral("SELECT name FROM customers ORDER BY id"));
  }

  void tenResultsAreShownAndTheRestCounted() {
    QStringList selects;
    for (int i = 1; i <= 12; ++i) selects.append(QStringLiteral("SELECT %1").arg(i));
    Type(selects.join(QStringLiteral("; ")));
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    // Twelve results, ten tabs: the tip still counts all twelve and reports 12 - 10 = 2 as not
    // shown.
    QCOMPARE(Results().count(), 10);
    QCOMPARE(Results().tabText(9), QStringLiteral("结果 10"));
    QCOMPARE(GridOfTab(9).Cells(0, 0), QStringLiteral("10"));
    QVERIFY2(Tip().contains(QStringLiteral("结果数 = 12 个")) && Tip().contains(QStringLiteral("其余 2 个未显示")),
             qPrintable(Tip()));
    // The next run lets the extra tabs go.
    Type("SELECT 1");
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    QCOMPARE(TabTexts(), QStringList{"结果 1"});
  }

  void theHistoryKeepsEveryRunAcrossARestart() {
    Type("SELECT name FROM customers");
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    Type("SELECT * FROM missing_table");
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    // The failed statement shows one message; its run must still appear in the history below.
    QCOMPARE(FApp.Prompts().messages.size(), 1);
    Type("UPDATE orders SET total = total + 1");
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();

    // Restarts without init(), which would clear the data home and the history with it.
    FApp.Stop();
    StartOn();
    QVERIFY(!View().laySQLHistory->isVisible());
    // Typed but not run, so it must be missing from the list. It is also the text the undo further
    // down has to bring back.
    Type("SELECT 'typed before'");
    QTest::keyClick(&Editor(), Qt::Key_H, Qt::ControlModifier);
    SqlHistoryPane& pane = *View().laySQLHistory;
    QVERIFY(pane.isVisible());
    StringGrid& list = *pane.strgSQLHistory;
    // Newest run first. The other columns hold the database name, the outcome and the row count,
    // which stays empty for the failed run.
    QCOMPARE(Column(list, 1), (QStringList{"UPDATE orders SET total = total + 1", "SELECT * FROM missing_table",
                                           "SELECT name FROM customers"}));
    QCOMPARE(Column(list, 2), (QStringList{"shop", "shop", "shop"}));
    QCOMPARE(Column(list, 4), (QStringList{"修改 3 条", "", "2 条记录"}));
    QCOMPARE(list.Cells(3, 0), QStringLiteral("成功"));
    QVERIFY2(list.Cells(3, 1).startsWith(QStringLiteral("失败: ")) && list.Cells(3, 1).contains("no such table"),
             qPrintable(list.Cells(3, 1)));

    // The search box: words of the text or the database, in any case.
    QTest::keyClicks(pane.edtHistorySearch, "CUSTOMERS");
    QCOMPARE(Column(list, 1), QStringList{"SELECT name FROM customers"});
    pane.edtHistorySearch->clear();
    // Words are matched one by one and all must be found: "shop" fits the database of all three
    // runs, and "update" leaves one.
    QTest::keyClicks(pane.edtHistorySearch, "Shop update");
    QCOMPARE(Column(list, 1), QStringList{"UPDATE orders SET total = total + 1"});
    pane.edtHistorySearch->clear();
    QTest::keyClicks(pane.edtHistorySearch, "nothing like it");
    QCOMPARE(list.RowCount(), 0);
    // Clearing the box brings all three runs back, so row 1 is the failed query again.
    pane.edtHistorySearch->clear();

    // A double click puts the run's text into the editor, one Ctrl+Z away
    // from the text typed before.
    DoubleClickRow(list, 1);
    QCOMPARE(Editor().Text(), QStringLiteral("SELECT * FROM missing_table"));
    QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor().Text(), QStringLiteral("SELECT 'typed before'"));

    // A run while the pane is shown comes at its top.
    QTest::mouseClick(View().sbtnRunSQL, Qt::LeftButton);
    WaitForRun();
    QCOMPARE(list.Cells(1, 0), QStringLiteral("SELECT 'typed before'"));
    // The button toggles: the pane opened with Ctrl+H is closed by it.
    QTest::mouseClick(View().sbtnSQLHistory, Qt::LeftButton);
    QVERIFY(!pane.isVisible());
  }

  void thePlanShowsScansAndRunsNothing() {
    // One statement per line, so each Down below moves the caret to the next statement.
    Type("SELECT * FROM orders WHERE customer_id = 1;\n"
         "DELETE FROM orders WHERE total > 5;\n"
         "SELECT c.name, o.total FROM customers c JOIN orders o ON o.customer_id = c.id WHERE c.name = 'ann'");
    QTest::keyClick(&Editor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
    WaitForRun();
    // This pointer is read again after both later plans, so the checks rely on the page refilling
    // the same tree.
    auto* plan = Results().findChild<QTreeWidget*>(QStringLiteral("tvQueryPlan"));
    QVERIFY(plan);
    QCOMPARE(Results().currentWidget(), plan);
    QCOMPARE(PlanLines(*plan), QStringList{"SEARCH orders USING INDEX orders_customer (customer_id=?)|"});
    QCOMPARE(Tip(), QStringLiteral(" 执行计划中没有全表扫描 "));

    // The DELETE is explained, never run.
    QTest::keyClick(&Editor(), Qt::Key_Down);
    QTest::mouseClick(View().sbtnExplainSQL, Qt::LeftButton);
    WaitForRun();
    QCOMPARE(PlanLines(*plan), QStringList{"SCAN orders|全表扫描"});
    // Two orders, 9.5 and 7, are above 5, so a DELETE that ran would have left one.
    QCOMPARE(RowsOf(Db(), "SELECT count(*) FROM orders"), QStringList{"3"});

    QTest::keyClick(&Editor(), Qt::Key_Down);
    QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
    WaitForRun();
    // The name has no index, so c is scanned; its matching orders are found through the index on
    // customer_id. That makes one full scan, the number in the tip.
    QCOMPARE(PlanLines(*plan), (QStringList{"SCAN c|全表扫描", "SEARCH o USING INDEX orders_customer (customer_id=?)|"}));
    QCOMPARE(Tip(), QStringLiteral(" 执行计划中有 1 处全表扫描 "));
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }
};

// The .moc include below is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code generated there.
TABULON_TEST_MAIN(TestSqlWorkbench)
#include "tst_sqlworkbench.moc"
