// Text and grid helpers shared by the views.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "kit/QVUtils.h"
#include "kit/StringGrid.h"
#include "support/TestMain.h"

using namespace QVUtils;

// Pins down the exact results of the QVUtils helpers for SQL text, grid rows, window position and
// the settings path, using literal inputs and small grids instead of the running application. A
// test with a _data twin runs once for each row that twin adds; the others keep their cases
// inline. Tests that need filled rows call FillGrid, which derives the second column from the
// first, so cells that fail to move with their row can be noticed.
class TestQVUtilsText : public QObject {
  Q_OBJECT
 private:
  static void FillGrid(TStringGrid& grid, const QStringList& firstColumn) {
    grid.AddColumn(QStringLiteral("A"), 50);
    grid.AddColumn(QStringLiteral("B"), 50);
    // Columns and the row count are set before any cell is written. SetCells takes the column
    // first, so "a" in column 0 gets "a-b" beside it in column 1.
    grid.SetRowCount(firstColumn.size());
    for (int row = 0; row < firstColumn.size(); ++row) {
      grid.SetCells(0, row, firstColumn.at(row));
      grid.SetCells(1, row, firstColumn.at(row) + QStringLiteral("-b"));
    }
  }
  static QStringList Column(const TStringGrid& grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid.RowCount(); ++row) cells.append(grid.Cells(column, row));
    return cells;
  }

 private slots:
  void collapseWhitespace_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // A run of blanks or line breaks becomes one blank, even at the ends, so nothing is trimmed:
    // the four characters of two CR LF pairs give a single blank. Tabs are kept.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("runs of blanks") << "  a  b  " << " a b ";
    QTest::newRow("line breaks") << "a\r\n\r\nb" << "a b";
    QTest::newRow("tab stays") << "a\tb" << "a\tb";
    QTest::newRow("lone line feeds") << "a\n\nb\n" << "a b ";
  }
  void collapseWhitespace() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(CollapseWhitespace(input), expected);
  }

  void tableNameFromSQL_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // The result is the single word after the keyword, with its case kept, where blanks and line
    // breaks separate words. So "t1(a,b)" stays whole, "t5;" keeps its semicolon, and CREATE TABLE
    // IF gives "IF".
    QTest::newRow("select") << "SELECT * FROM Orders WHERE id > 5" << "Orders";
    QTest::newRow("lower case, lines") << "select *\r\nfrom\r\n  Orders\nwhere id > 5" << "Orders";
    QTest::newRow("insert") << "INSERT INTO t1 (a, b) VALUES (1, 2)" << "t1";
    QTest::newRow("insert glued") << "INSERT INTO t1(a,b) VALUES(1,2)" << "t1(a,b)";
    QTest::newRow("update") << "UPDATE t2 SET a = 1" << "t2";
    QTest::newRow("delete") << "  delete from t8 where 1" << "t8";
    QTest::newRow("create if not exists") << "CREATE TABLE IF NOT EXISTS t3 (x)" << "IF";
    QTest::newRow("create index") << "CREATE INDEX i1 ON t4 (x)" << "";
    QTest::newRow("drop keeps semicolon") << "DROP TABLE t5;" << "t5;";
    QTest::newRow("alter") << "ALTER TABLE t6 RENAME TO t7" << "t6";
    QTest::newRow("nothing after keyword") << "SELECT a FROM" << "";
    QTest::newRow("pragma") << "PRAGMA table_info(t)" << "";
    // The statement's kind is matched by its beginning, so SELECTED is handled like SELECT and the
    // word after FROM is returned.
    QTest::newRow("prefix test") << "SELECTED x FROM y" << "y";
    QTest::newRow("keyword twice") << "SELECT * FROM FROM t" << "FROM";
    QTest::newRow("empty") << "" << "";
  }
  void tableNameFromSQL() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(TableNameFromSQL(statement), expected);
  }

  void wordAfterKeywordSkipsEmptyWords() {
    // Keyword and words are compared trimmed and without regard to case, so " from " finds "FROM";
    // the empty and blank words after it are passed over and " t " comes back as "t".
    QCOMPARE(WordAfterKeyword(QStringLiteral(" from "), {"select", "FROM", "", " ", " t "}), QStringLiteral("t"));
    QCOMPARE(WordAfterKeyword(QStringLiteral("FROM"), {"select", "x"}), QString());
  }

  void formatCreateTableText() {
    const QString indent(30, QLatin1Char(' '));
    const QString lead(15, QLatin1Char(' '));
    const QChar cr(13);
    // The brackets around T are dropped, lines end in a lone CR, and the blank after the comma
    // stays, which puts NAME one place further right than ID.
    QCOMPARE(FormatCreateTableText(QStringLiteral("CREATE TABLE [T] (ID INTEGER, NAME TEXT)")),
             lead + "CREATE TABLE T " + cr + indent + "(" + cr + indent + "ID INTEGER," + cr + indent +
                 " NAME TEXT" + cr + indent + ")");
    // Only the first parenthesis opens the column block; every comma breaks.
    QCOMPARE(FormatCreateTableText(QStringLiteral("CREATE TABLE t (a NUMERIC(10,2))")),
             lead + "CREATE TABLE t " + cr + indent + "(" + cr + indent + "a NUMERIC(10," + cr + indent + "2)" + cr +
                 indent + ")");
    // Empty input still yields the closing parenthesis line, but no opening one, and the lead is
    // 14 blanks instead of 15.
    QCOMPARE(FormatCreateTableText(QString()), QString(14, QLatin1Char(' ')) + cr + indent + ")");
  }

  void clearGridRowsKeepsColumns() {
    TStringGrid grid;
    FillGrid(grid, {"1", "2", "3"});
    ClearGridRows(grid);
    QCOMPARE(grid.RowCount(), 0);
    QCOMPARE(grid.ColumnCount(), 2);
    QCOMPARE(grid.Header(1), QStringLiteral("B"));
    // A row added after clearing has to come up blank, which shows that the old "1" was dropped
    // and not just hidden.
    grid.SetRowCount(1);
    QCOMPARE(grid.Cells(0, 0), QString());
    ClearGridColumns(grid);
    QCOMPARE(grid.ColumnCount(), 0);
  }

  void deleteSelectedGridRow_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selectedAfter");
    // The selection keeps its index, so it lands on the row that moved up; after deleting the last
    // of four rows, index 3 drops to 2.
    QTest::newRow("first") << 0 << QStringList{"b", "c", "d"} << 0;
    QTest::newRow("middle") << 1 << QStringList{"a", "c", "d"} << 1;
    QTest::newRow("last") << 3 << QStringList{"a", "b", "c"} << 2;
  }
  void deleteSelectedGridRow() {
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, selectedAfter);
    TStringGrid grid;
    FillGrid(grid, {"a", "b", "c", "d"});
    grid.SetRow(selected);
    DeleteSelectedGridRow(grid);
    QCOMPARE(Column(grid, 0), remaining);
    // Checks that the second column moved along: with row 0 deleted, the first row must read "b"
    // and "b-b".
    QCOMPARE(grid.Cells(1, 0), remaining.first() + QStringLiteral("-b"));
    QCOMPARE(grid.Row(), selectedAfter);
  }

  void deleteOnEmptyGridDoesNothing() {
    TStringGrid grid;
    grid.AddColumn(QStringLiteral("A"), 10);
    DeleteSelectedGridRow(grid);
    QCOMPARE(grid.RowCount(), 0);
  }

  void moveGridRows() {
    TStringGrid grid;
    FillGrid(grid, {"a", "b", "c"});
    grid.SetRow(0);
    MoveGridRowUp(grid);  // already first
    QCOMPARE(Column(grid, 0), (QStringList{"a", "b", "c"}));
    // The selection travels with the moved row: "a" goes from row 0 to row 1, and Row() follows,
    // so repeated calls keep moving the same row.
    MoveGridRowDown(grid);
    QCOMPARE(Column(grid, 0), (QStringList{"b", "a", "c"}));
    QCOMPARE(Column(grid, 1), (QStringList{"b-b", "a-b", "c-b"}));
    QCOMPARE(grid.Row(), 1);
    MoveGridRowDown(grid);
    MoveGridRowDown(grid);  // already last
    QCOMPARE(Column(grid, 0), (QStringList{"b", "c", "a"}));
    QCOMPARE(grid.Row(), 2);
    MoveGridRowUp(grid);
    QCOMPARE(Column(grid, 0), (QStringList{"b", "a", "c"}));
    QCOMPARE(grid.Row(), 1);
  }

  void centreOnScreenTruncates() {
    QWidget window;
    // Odd sizes make the halving inexact on a screen of even size: at a width of 1920, (1920 -
    // 301) / 2 is 809, not 809.5. The screen's left and top are added because a screen need not
    // start at 0.
    window.resize(301, 201);
    CentreOnScreen(window);
    const QRect screen = window.screen()->geometry();
    QCOMPARE(window.x(), screen.left() + (screen.width() - 301) / 2);
    QCOMPARE(window.y(), screen.top() + (screen.height() - 201) / 2);
  }

  void settingsStorePathUsesProgramName() {
    // The blanks around the name are trimmed before it becomes a directory, and the program's base
    // name serves as both subdirectory and file name.
    const QString path = BuildSettingsStorePath(QStringLiteral("  morrowdesk "));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCOMPARE(path, testsupport::DataHome() + "/morrowdesk/" + program + "/" + program + ".DAT");
    // The directory has to exist once the path is returned; the file itself is not checked.
    QVERIFY(QFileInfo(path).dir().exists());
  }
};

TABULON_TEST_MAIN(TestQVUtilsText)
#include "tst_qvutils_text.moc"
