// The information pages driven through the real main window: clicks on the
// tree's nodes and on the page tabs fill the parameters report, the schema
// text and the records view's index page.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "kit/grid/StringGrid.h"
#include "kit/text/SqlEditor.h"
#include "support/AppFixture.h"
#include "support/PromptsRecorder.h"
#include "support/TestMain.h"
#include "views/DatabaseParamsView.h"
#include "views/RecordsView.h"
#include "views/SchemaView.h"
#include "views/SqlWorkspace.h"
#include "views/TreeNodes.h"

namespace {
const QString kRule(60, '=');
const char* const kShop =
    "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT UNIQUE, price NUMERIC(10,2));"
    "CREATE INDEX customer_price ON customer (price DESC) WHERE price > 0;"
    "CREATE VIEW cheap AS SELECT id, name FROM customer WHERE price < 10;";
}  // namespace

class TestInfoPages : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  AppFixture FApp;

  MainWindow& Window() { return FApp.Window(); }
  QString Report() { return Window().F_DBParams->mmoOtherParams->toPlainText(); }
  QString Schema() { return Window().F_DBSchema->mmoDBSchema->toPlainText(); }
  StringGrid& Indexes() { return *Window().F_TableRecords->strgTableIndexes; }

  void Open(const QString& sql) {
    const QString path = FDir->filePath("shop.db");
    ExecOn(path, sql);
    FApp.OpenDatabase(path);
  }
  // "" is the database node; a group's text its group; else a table or view.
  QTreeWidgetItem* Node(const QString& name) {
    QTreeWidgetItem* database = FApp.Tree().topLevelItem(0);
    if (name.isEmpty()) return database;
    if (QTreeWidgetItem* group = TreeNodes::FindGroup(database, name)) return group;
    return TreeNodes::FindNodeByName(database, name, 0);
  }
  void Click(const QString& name) {
    QTreeWidgetItem* node = Node(name);
    QVERIFY2(node, qPrintable(name));
    FApp.ClickNode(node);
  }
  // A click on the tab of a content page.
  void ShowPage(const QString& pageName) {
    auto* tabs = Window().findChild<QTabWidget*>(QStringLiteral("tbcContent"));
    const int index = tabs->indexOf(Window().PageOf(pageName));
    QVERIFY(tabs->isTabEnabled(index));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
  }
  QStringList IndexRow(int row) {
    QStringList cells;
    for (int column = 0; column < Indexes().ColumnCount(); ++column) cells.append(Indexes().Cells(column, row));
    return cells;
  }

 private slots:
  void init() {
    FDir = std::make_unique<QTemporaryDir>();
    FApp.RestartClean();
  }
  void cleanup() { FApp.Stop(); }

  // What each page shows for each level of node.
  void eachNodeOnEachPage_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    const QString customerFields = kRule + "\n获取 <shop> 数据库的 <customer> 表中所有 [字段名]:\n" + kRule +
                                   "\nid :      INTEGER\nname :      TEXT\nprice :      NUMERIC(10,2)\n";
    QTest::newRow("database, parameters")
        << "" << "tbtmDBParams"
        << QStringList{"Tabulon SQLite 数据访问层", "获取 <shop> 数据库中所有的客户表名:\n" + kRule + "\ncustomer\n",
                       customerFields, "获取 <shop> 数据库的 <cheap> 表中所有 [字段名]:\n" + kRule + "\nid\nname\n",
                       "<关键字段名>\n" + kRule + "\nid\n"}
        << QStringList{"Build ="};
    QTest::newRow("tables group, parameters")
        << TreeNodes::kTablesGroup << "tbtmDBParams" << QStringList{"获取 <shop> 数据库中所有的<视图>查询名:", customerFields}
        << QStringList{"<cheap>"};
    QTest::newRow("table, parameters") << "customer" << "tbtmDBParams"
                                       << QStringList{customerFields, "<索引名>\n" + kRule + "\ncustomer_price\n"}
                                       << QStringList{"Tabulon", "CatalogNames"};
    QTest::newRow("database, schema")
        << "" << "tbtmSchema" << QStringList{"数据表 < CUSTOMER > 架构: ", "视图 < CHEAP > 架构: "} << QStringList{};
    QTest::newRow("views group, schema") << TreeNodes::kViewsGroup << "tbtmSchema"
                                         << QStringList{"数据表 < CUSTOMER > 架构: "} << QStringList{"视图"};
    QTest::newRow("table, schema")
        << "customer" << "tbtmSchema"
        << QStringList{kRule + "\n数据表 < CUSTOMER > 架构: \n",
                       "的索引 < customer_price > 架构: \n\nCREATE INDEX customer_price ON customer (price DESC) WHERE price > 0\n",
                       "的索引 < sqlite_autoindex_customer_1 > 架构: "}
        << QStringList{"视图"};
    QTest::newRow("view, schema")
        << "cheap" << "tbtmSchema"
        << QStringList{"视图 < CHEAP > 架构: \n\nCREATE VIEW cheap AS SELECT id, name FROM customer WHERE price < 10\n"}
        << QStringList{"数据表"};
  }
  void eachNodeOnEachPage() {
    QFETCH(QString, node);
    QFETCH(QString, page);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    Open(kShop);
    ShowPage(page);
    Click(node);
    const QString text = page == "tbtmSchema" ? Schema() : Report();
    for (const QString& part : shown) QVERIFY2(text.contains(part), qPrintable(part + "\n--- in ---\n" + text));
    for (const QString& part : notShown) QVERIFY2(!text.contains(part), qPrintable(part));
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // A page behind another is filled when its tab comes to the front; a
  // table's child node leaves both pages empty.
  void aPageIsFilledWhenItIsShown() {
    Open(kShop);
    Click("");
    QVERIFY(Report().contains("CatalogNames"));
    ShowPage("tbtmSQL");
    Click("customer");
    QVERIFY(Report().isEmpty());
    QVERIFY(Schema().isEmpty());
    ShowPage("tbtmSchema");
    QVERIFY(Schema().startsWith(kRule + "\n数据表 < CUSTOMER > 架构: "));
    QVERIFY(Report().isEmpty());
    ShowPage("tbtmDBParams");
    QVERIFY(Report().startsWith(kRule + "\n获取 <shop> 数据库的 <customer> 表中所有 [字段名]:"));
    FApp.ClickNode(Node("customer")->child(0));
    QVERIFY(Report().isEmpty());
    QVERIFY(Schema().isEmpty());
  }

  // While a statement runs on the database, the page brought to the front
  // waits for it (the connection is the statement's); it is filled when
  // the statement is stopped.
  void aPageWaitsForARunningStatement() {
    Open(kShop);
    ShowPage("tbtmSQL");
    Click("customer");
    SqlWorkspace& sql = *Window().F_SQLText;
    sql.mmoSQLText->setPlainText(
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT 50000000) SELECT n FROM c");
    QTest::mouseClick(sql.sbtnRunSQL, Qt::LeftButton);
    QVERIFY(sql.Running());
    ShowPage("tbtmDBParams");
    QVERIFY(Report().isEmpty());
    ShowPage("tbtmSQL");
    QVERIFY(sql.Running());
    QTest::mouseClick(sql.sbtnRunSQL, Qt::LeftButton);
    // The stop lets the worker end by itself.
    QTRY_VERIFY(!sql.Running());
    QVERIFY(Report().isEmpty());
    ShowPage("tbtmDBParams");
    QVERIFY(Report().startsWith(kRule + "\n获取 <shop> 数据库的 <customer> 表中所有 [字段名]:"));
  }

  // A view over a dropped table: no box at any selection; its section of
  // the report and the records tip say why it cannot be read, and every
  // other table and view is reported as before.
  void aBrokenViewIsReportedWhereItIsShown() {
    Open(QString::fromUtf8(kShop) + "CREATE TABLE gone (a); CREATE VIEW broken AS SELECT a FROM gone; DROP TABLE gone;");
    for (const QString& node : {QString(), QString("customer"), QString(), QString("broken")}) Click(node);
    Click("");
    QVERIFY2(FApp.Prompts().messages.isEmpty(), qPrintable(FApp.Prompts().messages.join('|')));
    QVERIFY2(Report().contains(kRule + "\n获取 <shop> 数据库的 <broken> 表中所有 [字段名]:\n" + kRule +
                               "\n无法读取 <broken> 的字段和索引: no such table: main.gone\n"),
             qPrintable(Report()));
    QVERIFY(Report().contains("获取 <shop> 数据库的 <customer> 表中所有 [字段名]:"));
    QVERIFY(Report().contains("获取 <shop> 数据库的 <cheap> 表中所有 [字段名]:\n" + kRule + "\nid\nname\n"));
    ShowPage("tbtmSchema");
    QVERIFY(Schema().contains("视图 < BROKEN > 架构: \n\nCREATE VIEW broken AS SELECT a FROM gone\n"));
    for (int time = 0; time < 2; ++time) {
      FApp.ClickNode(Node("broken")->child(2));
      FApp.WaitForRecords();
      QCOMPARE(Window().F_TableRecords->lblTableRecordsTip->text(),
               QStringLiteral(" 视图 <broken> 无法读取: no such table: main.gone"));
    }
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // The schema keeps what the statements say: a line per definition of the
  // table, literals, checks and keys of several columns whole; the index
  // made for the key named with its columns; a trigger whose ON clause
  // spells the table in capitals shown with the table and the database.
  void theSchemaKeepsWhatTheStatementsSay() {
    Open("CREATE TABLE Person (id INTEGER, code TEXT DEFAULT 'a,b' CHECK (code IN ('a,b', 'c')), n,"
         " PRIMARY KEY (id, n));"
         "CREATE TRIGGER person_log AFTER INSERT ON PERSON BEGIN SELECT 1; END;");
    ShowPage("tbtmSchema");
    const QString indent(30, ' ');
    const QString table = QString(15, ' ') + "CREATE TABLE Person \n" + indent + "(\n" + indent + "id INTEGER,\n" +
                          indent + " code TEXT DEFAULT 'a,b' CHECK (code IN ('a,b', 'c')),\n" + indent + " n,\n" +
                          indent + " PRIMARY KEY (id, n)\n" + indent + ")\n";
    for (const QString& node : {QString("Person"), QString()}) {
      Click(node);
      QVERIFY2(Schema().contains("数据表 < PERSON > 架构: \n\n" + table), qPrintable(Schema()));
      QVERIFY(Schema().contains("数据表 < PERSON > 的索引 < sqlite_autoindex_Person_1 > 架构: \n\n" + QString(15, ' ') +
                                "自动索引: 由 PRIMARY KEY 约束建立, 字段 (id, n)\n"));
      QVERIFY(Schema().contains("数据表 < PERSON > 的触发器 < person_log > 架构\n\n"
                                "CREATE TRIGGER person_log AFTER INSERT ON PERSON BEGIN SELECT 1; END\n"));
    }
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // Generated columns are columns like any other: in the report, on the
  // fields page and among the records' columns.
  void generatedColumnsAreListed() {
    Open("CREATE TABLE g (a INTEGER, d NUMERIC(12,2) GENERATED ALWAYS AS (a * 2) STORED, l TEXT AS ('#' || a), z REAL);"
         "INSERT INTO g (a, z) VALUES (1, 0.5);");
    Click("g");
    QVERIFY2(Report().startsWith(kRule + "\n获取 <shop> 数据库的 <g> 表中所有 [字段名]:\n" + kRule +
                                 "\na :      INTEGER\nd :      NUMERIC(12,2)\nl :      TEXT\nz :      REAL\n"),
             qPrintable(Report()));
    FApp.ClickNode(Node("g")->child(0));
    FApp.WaitForRecords();
    StringGrid& fields = *Window().F_TableRecords->strgTableFields;
    QStringList rows;
    for (int row = 0; row < fields.RowCount(); ++row)
      rows.append(fields.Cells(0, row) + "/" + fields.Cells(1, row) + "/" + fields.Cells(2, row));
    QCOMPARE(rows, (QStringList{"a/INTEGER/8", "d/NUMERIC(12,2)/12,2", "l/TEXT/BLOB", "z/REAL/"}));
    StringGrid& records = *Window().F_TableRecords->strgTableRecords;
    QStringList headers;
    for (int column = 0; column < records.ColumnCount(); ++column) headers.append(records.Header(column));
    QCOMPARE(headers, (QStringList{"a", "d", "l", "z"}));
  }

  // The parameters grid and the report's hints show the journal mode the
  // database uses.
  void theJournalModeIsTheDatabases_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shown");
    QTest::newRow("WAL") << "PRAGMA journal_mode = WAL;" << "jmWAL";
    QTest::newRow("rollback journal") << "" << "jmDelete";
  }
  void theJournalModeIsTheDatabases() {
    QFETCH(QString, setting);
    QFETCH(QString, shown);
    Open(setting + QString::fromUtf8(kShop));
    Click("");
    StringGrid& grid = *Window().F_DBParams->strgParams;
    QString value;
    for (int row = 0; row < grid.RowCount(); ++row)
      if (grid.Cells(0, row) == "JournalMode") value = grid.Cells(1, row);
    QCOMPARE(value, shown);
    QVERIFY(Report().contains("\n  JournalMode=" + shown + "\n"));
  }

  // The "索引" node shows the index page: each index with whether it is
  // unique, its origin, its columns with their direction and its condition.
  void theIndexNodeListsTheIndexes() {
    Open(kShop);
    FApp.ClickNode(Node("customer")->child(1));
    FApp.WaitForRecords();
    QCOMPARE(Window().F_TableRecords->tbcTableRecords->currentWidget()->objectName(), "tbtmTableIndex");
    QCOMPARE(Indexes().RowCount(), 2);
    QCOMPARE(IndexRow(0), (QStringList{"customer_price", "False", "创建的索引", "price DESC", "price > 0"}));
    QCOMPARE(IndexRow(1), (QStringList{"sqlite_autoindex_customer_1", "True", "UNIQUE 约束", "name ASC", ""}));
    FApp.ClickNode(Node("cheap")->child(1));
    FApp.WaitForRecords();
    QCOMPARE(Indexes().RowCount(), 0);
    QVERIFY(FApp.Prompts().messages.isEmpty());
  }

  // The report (long enough to be held in several paragraphs) can be
  // selected and copied line for line, though not edited.
  void theReportCanBeCopied() {
    Open(kShop);
    Click("");
    QPlainTextEdit& memo = *Window().F_DBParams->mmoOtherParams;
    const QString before = Report();
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClicks(&memo, "typed");
    QCOMPARE(QApplication::clipboard()->text(), before);
    QCOMPARE(Report(), before);
  }

  // Every second row of the parameters grid is tinted.
  void theParametersGridIsStriped() {
    Open(kShop);
    Click("");
    StringGrid& grid = *Window().F_DBParams->strgParams;
    QVERIFY(grid.RowCount() > 2);
    const QImage image = grid.viewport()->grab().toImage();
    const int x = grid.columnWidth(0) - 10;
    auto rowColour = [&](int row) { return image.pixel(x, grid.rowViewportPosition(row) + grid.rowHeight(row) / 2); };
    QVERIFY(rowColour(0) != rowColour(1));
    QCOMPARE(rowColour(0), rowColour(2));
  }
};

TABULON_TEST_MAIN(TestInfoPages)
#include "tst_infopages.moc"
