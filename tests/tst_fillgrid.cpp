// Copying the records query's result into a string grid.
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "kit/grid/StringGrid.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/FillGrid.h"

namespace {
// The progress callback is a plain function pointer and cannot capture anything, so its reports go
// into a global list that init() empties before each test.
QList<float> g_progress;
void RecordProgress(float percent) { g_progress.append(percent); }
// Makes the copy fail from within, at the moment it first reports progress.
void FailProgress(float) { throw std::runtime_error("progress failed"); }
}  // namespace

class TestFillGrid : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;
  DataModule FDm;
  // Not owned: initTestCase moves the recorder into the data module and keeps this pointer for
  // reading the messages.
  PromptsRecorder* FPrompts = nullptr;
  SqlConnection FConnection;
  QList<bool> FTreeStates;

  // Runs the SQL through the module's records query and copies the open result into the grid.
  // Returns the number of rows FillGridFromQuery reports; the elapsed text is handed out on
  // request.
  int Fill(StringGrid& grid, const QString& sql, QString* elapsed = nullptr,
           ProgressCallBack progress = nullptr) {
    FDm.RecordsQuery().SetSQL(sql);
    FDm.RecordsQuery().Open();
    QString text;
    const int written = FillGridFromQuery(FDm, grid, text, progress);
    if (elapsed) *elapsed = text;
    return written;
  }
  // Yields one column i with the values 1 to count, so row r of the grid holds r + 1.
  static QString Rows(int count) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "SELECT i FROM n").arg(count);
  }

 private slots:
  void initTestCase() {
    auto prompts = std::make_unique<PromptsRecorder>();
    // The raw pointer must be taken before the move below empties `prompts`.
    FPrompts = prompts.get();
    FDm.SetPrompts(std::move(prompts));
    FDm.CreateDataComponents();
    DataModule::ConfigureConnection(&FConnection, false);
    FConnection.SetDatabase(FDir.filePath("fill.db"));
    // The blanks inside the quoted column name are intended: the grid's header is expected to be
    // the trimmed "id".
    FConnection.ExecuteDirect(QStringLiteral("CREATE TABLE t (\" id \" INTEGER, name TEXT, note TEXT, b BLOB)"));
    FDm.RecordsQuery().SetConnection(&FConnection);
    FDm.OnStructureTreeEnabled = [this](bool enabled) { FTreeStates.append(enabled); };
  }
  void init() {
    g_progress.clear();
    FTreeStates.clear();
    FPrompts->messages.clear();
    // The data module remembers the callback from one fill to the next, so it is reset to keep the
    // tests independent.
    FDm.FCallBackTableRecordUpdateProgressBar = nullptr;
  }

  void emptyResultMakesHiddenColumnsAndNoRows() {
    StringGrid grid;
    grid.resize(400, 100);
    grid.AddColumn(QStringLiteral("old"), 10);
    QString elapsed;
    QCOMPARE(Fill(grid, "SELECT * FROM t", &elapsed, RecordProgress), 0);
    QCOMPARE(grid.ColumnCount(), 4);
    QCOMPARE(grid.Header(0), QStringLiteral("id"));
    // The grid is 400 wide and has four fields, which gives 100 for a column even while it is
    // hidden.
    for (int c = 0; c < 4; ++c) {
      QVERIFY(!grid.IsColumnVisible(c));
      QCOMPARE(grid.ColumnWidth(c), 100.0f);
    }
    QCOMPARE(grid.RowCount(), 0);
    QVERIFY(g_progress.isEmpty());
    QCOMPARE(grid.Row(), -1);
    QVERIFY(!elapsed.isEmpty());
    QCOMPARE(FTreeStates, (QList<bool>{false, true}));
  }

  void progressEvery4000Rows_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<float>>("reports");
    QTest::newRow("3999") << 3999 << QList<float>{};
    // A report comes after 4000 copied rows and gives the share of the total: 4000 of 8000 is 50,
    // 8000 of 8000 is 100. With 10000 rows the reports are 40 and 80, and the last 2000 rows bring
    // none.
    QTest::newRow("8000") << 8000 << QList<float>{50, 100};
    QTest::newRow("10000") << 10000 << QList<float>{40, 80};
  }
  void progressEvery4000Rows() {
    QFETCH(int, rows);
    QFETCH(QList<float>, reports);
    StringGrid grid;
    QCOMPARE(Fill(grid, Rows(rows), nullptr, RecordProgress), rows);
    QCOMPARE(g_progress, reports);
    QCOMPARE(grid.RowCount(), rows);
    QCOMPARE(grid.Cells(0, rows - 1), QString::number(rows));
    QCOMPARE(grid.Row(), 0);
  }

  void storedCallbackIsKeptButNotCalledWithoutOne() {
    StringGrid grid;
    Fill(grid, Rows(4000), nullptr, RecordProgress);
    QCOMPARE(g_progress.size(), 1);
    Fill(grid, Rows(8000));
    // 8000 rows would have added two reports, so an unchanged count shows that the stored callback
    // was not used.
    QCOMPARE(g_progress.size(), 1);
    QVERIFY(FDm.FCallBackTableRecordUpdateProgressBar == &RecordProgress);
  }

  void valuesAreTrimmedTextWithNullAsEmpty() {
    StringGrid grid;
    grid.resize(300, 100);
    // Trimming covers the line feed as well as blanks, but the tab inside 'a\tb' stays. A blob
    // arrives as upper-case hex digits.
    QCOMPARE(Fill(grid, "SELECT '  abc  ' AS \"  padded  \", NULL AS n, '' AS e, 3.5 AS r, x'00ff' AS b, "
                        "'a\tb' AS tab, ' ' || char(10) || 'x' AS lf"),
             1);
    QCOMPARE(grid.Header(0), QStringLiteral("padded"));
    QCOMPARE(grid.Cells(0, 0), QStringLiteral("abc"));
    QCOMPARE(grid.Cells(1, 0), QString());
    QCOMPARE(grid.Cells(2, 0), QString());
    QCOMPARE(grid.Cells(3, 0), QStringLiteral("3.5"));
    QCOMPARE(grid.Cells(4, 0), QStringLiteral("00FF"));
    QCOMPARE(grid.Cells(5, 0), QStringLiteral("a\tb"));
    QCOMPARE(grid.Cells(6, 0), QStringLiteral("x"));
    // The records query still holds the values as stored.
    QCOMPARE(FDm.RecordsQuery().Value(0, 0), QStringLiteral("  abc  "));
  }

  void awkwardValuesArrive() {
    StringGrid grid;
    QCOMPARE(Fill(grid, "SELECT CAST(x'61ff0062' AS TEXT) AS bad, printf('%.*c', 10000000, 'x') AS big, "
                        "'名字 ' AS cjk"),
             1);
    // Four bytes give four characters: the invalid byte takes one place and the zero byte at index
    // 2 does not end the text.
    QCOMPARE(grid.Cells(0, 0).size(), 4);
    QCOMPARE(grid.Cells(0, 0).at(2), QChar(0));
    QCOMPARE(grid.Cells(1, 0).size(), 10000000);
    QCOMPARE(grid.Cells(2, 0), QStringLiteral("名字"));
  }

  void oneFieldIsAsWideAsTheGrid() {
    StringGrid grid;
    grid.resize(333, 100);
    Fill(grid, "SELECT 1 AS only");
    QCOMPARE(grid.ColumnCount(), 1);
    QCOMPARE(grid.ColumnWidth(0), 333.0f);
  }

  void columnsOfAnEarlierResultAreGone() {
    StringGrid grid;
    Fill(grid, "SELECT 1 AS a, 2 AS b, 3 AS c");
    Fill(grid, "SELECT 'x' AS z");
    QCOMPARE(grid.ColumnCount(), 1);
    QCOMPARE(grid.Header(0), QStringLiteral("z"));
    QCOMPARE(grid.Cells(0, 0), QStringLiteral("x"));
  }

  // 4000 rows is the smallest count that triggers a report, and with it the exception. The fill
  // then returns 0 with no elapsed text, one message is shown and the tree is enabled again.
  void failureReportsAndReenablesTheTree() {
    StringGrid grid;
    QString elapsed;
    QCOMPARE(Fill(grid, Rows(4000), &elapsed, FailProgress), 0);
    QCOMPARE(elapsed, QString());
    QCOMPARE(FPrompts->messages, QStringList{"在 __QV_DM_填充记录到网格 例程中,  发生错误! "});
    QCOMPARE(FTreeStates, (QList<bool>{false, true}));
    QCOMPARE(grid.Cells(0, 3998), QStringLiteral("3999"));  // rows copied before the error stay
  }
};

TABULON_TEST_MAIN(TestFillGrid)
#include "tst_fillgrid.moc"
