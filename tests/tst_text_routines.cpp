// Text, grid and window helpers shared by the views, and the store path.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "kit/grid/StringGrid.h"
#include "support/TestMain.h"

#include "base/TextUtils.h"
#include "data/store/SettingsStore.h"
#include "kit/chrome/WindowPlacement.h"
#include "kit/grid/GridUtils.h"

using namespace TextUtils;
using namespace GridUtils;
using WindowPlacement::CentreOnScreen;

// Runs Qt Test slots over free helper functions: whitespace and keyword text routines, row
// operations on a StringGrid, window centring and the settings path. The grid tests share two
// static helpers, one filling a two-column grid whose second column derives from the first, the
// other reading a column back as a list to compare. Slots ending in _data supply the rows their
// namesake fetches by column name. Each test builds its own grid or window, so the slots share no
// state.
class TestTextRoutines : public QObject {
  Q_OBJECT
 private:
  // Column 1 repeats column 0 with "-b" added, so a row whose cells were torn apart shows: "a"
  // must stay beside "a-b".
  static void FillGrid(StringGrid& grid, const QStringList& firstColumn) {
    grid.AddColumn(QStringLiteral("A"), 50);
    grid.AddColumn(QStringLiteral("B"), 50);
    grid.SetRowCount(firstColumn.size());
    for (int row = 0; row < firstColumn.size(); ++row) {
      grid.SetCells(0, row, firstColumn.at(row));
      grid.SetCells(1, row, firstColumn.at(row) + QStringLiteral("-b"));
    }
  }
  static QStringList Column(const StringGrid& grid, int column) {
    QStringList cells;
    for (int row = 0; row < grid.RowCount(); ++row) cells.append(grid.Cells(column, row));
    return cells;
  }

 private slots:
  void collapseWhitespace_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("runs of blanks") << "  a  b  " << " a b ";
    // The whole run of four characters becomes one blank.
    QTest::newRow("line breaks") << "a\r\n\r\nb" << "a b";
    QTest::newRow("tab stays") << "a\tb" << "a\tb";
    QTest::newRow("lone line feeds") << "a\n\nb\n" << "a b ";
  }
  void collapseWhitespace() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(CollapseWhitespace(input), expected);
  }

  void wordAfterKeywordSkipsEmptyWords() {
    // Case and outer blanks are ignored in the match, so " from " finds "FROM"; "" and " " are
    // passed over and " t " comes back trimmed.
    QCOMPARE(WordAfterKeyword(QStringLiteral(" from "), {"select", "FROM", "", " ", " t "}), QStringLiteral("t"));
    QCOMPARE(WordAfterKeyword(QStringLiteral("FROM"), {"select", "x"}), QString());
  }

  void clearGridRowsKeepsColumns() {
    StringGrid grid;
    FillGrid(grid, {"1", "2", "3"});
    ClearGridRows(grid);
    QCOMPARE(grid.RowCount(), 0);
    QCOMPARE(grid.ColumnCount(), 2);
    QCOMPARE(grid.Header(1), QStringLiteral("B"));
    // A row added after clearing must come up blank, not with the old "1".
    grid.SetRowCount(1);
    QCOMPARE(grid.Cells(0, 0), QString());
    ClearGridColumns(grid);
    QCOMPARE(grid.ColumnCount(), 0);
  }

  void deleteSelectedGridRow_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selectedAfter");
    // The index stays put, so the following row becomes selected; only deleting the last row, 3,
    // moves it back to 2.
    QTest::newRow("first") << 0 << QStringList{"b", "c", "d"} << 0;
    QTest::newRow("middle") << 1 << QStringList{"a", "c", "d"} << 1;
    QTest::newRow("last") << 3 << QStringList{"a", "b", "c"} << 2;
  }
  void deleteSelectedGridRow() {
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, selectedAfter);
    StringGrid grid;
    FillGrid(grid, {"a", "b", "c", "d"});
    grid.SetRow(selected);
    DeleteSelectedGridRow(grid);
    QCOMPARE(Column(grid, 0), remaining);
    // Deleting row 0 leaves "b" first, so column 1 must read "b-b".
    QCOMPARE(grid.Cells(1, 0), remaining.first() + QStringLiteral("-b"));
    QCOMPARE(grid.Row(), selectedAfter);
  }

  void deleteOnEmptyGridDoesNothing() {
    StringGrid grid;
    grid.AddColumn(QStringLiteral("A"), 10);
    DeleteSelectedGridRow(grid);
    QCOMPARE(grid.RowCount(), 0);
  }

  void moveGridRows() {
    StringGrid grid;
    FillGrid(grid, {"a", "b", "c"});
    grid.SetRow(0);
    MoveGridRowUp(grid);  // already first
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(Column(grid, 0), (QStringList{"a", "b", "c"}));
    MoveGridRowDown(grid);
    QCOMPARE(Column(grid, 0), (QStringList{"b", "a", "c"}));
    QCOMPARE(Column(grid, 1), (QStringList{"b-b", "a-b", "c-b"}));
    // The selection travels with the moved row.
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
    window.resize(301, 201);
    CentreOnScreen(window);
    const QRect screen = window.screen()->geometry();
    // Odd sizes make the integer division visible: on a screen 1920 wide, (1920 - 301) / 2 gives
    // 809.
    QCOMPARE(window.x(), screen.left() + (screen.width() - 301) / 2);
    QCOMPARE(window.y(), screen.top() + (screen.height() - 201) / 2);
  }

  void settingsStorePathUsesProgramName() {
    // The outer blanks must not reach the directory name.
    const QString path = SettingsStore::BuildSettingsStorePath(QStringLiteral("  morrowdesk "));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCOMPARE(path, testsupport::DataHome() + "/morrowdesk/" + program + "/" + program + ".DAT");
    // The directory must exist once the path is returned; the file need not.
    QVERIFY(QFileInfo(path).dir().exists());
  }
};

TABULON_TEST_MAIN(TestTextRoutines)
#include "tst_text_routines.moc"
