// The texts of the information pages, built from the catalogue without
// widgets: the parameters report, the schema text, the one-pass catalogue
// snapshot against per-table reads, and the index descriptions.
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/catalogue/CatalogueSnapshot.h"
#include "data/catalogue/IndexCatalogue.h"
#include "data/catalogue/ParamsReport.h"
#include "data/catalogue/SchemaText.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "support/TestMain.h"

namespace {
// The expected texts below use this same rule, so a change of width in the report or the schema
// text fails these tests at once.
const QString kRule(60, '=');

// A section of the report as it reads on the page.
QString Section(const QString& head, const QStringList& lines) {
  // Section("H", {"a", "b"}) gives rule, H, rule, a, b, each on its own line, then one blank line.
  // Because that blank line belongs to the result, comparing against a section also proves that no
  // further line follows the last one given.
  return kRule + '\n' + head + '\n' + kRule + '\n' + lines.join('\n') + "\n\n";
}

// Field("ID", "INTEGER") gives "ID :      INTEGER", six blanks after the colon. A column without a
// type keeps those blanks at the end of its line, so trimming the report would break the
// comparison.
QString Field(const QString& name, const QString& type) { return name + " : " + QString(5, ' ') + type; }

// Tables, indexes (created, partial, automatic for UNIQUE and for a
// primary key), triggers, a view with its own trigger, mixed-case names,
// a name beyond ASCII and names that differ only by a blank.
const char* const kCatalogue =
    "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name TEXT UNIQUE, Email VARCHAR(80));"
    "CREATE TABLE \"Order\" (id INTEGER, customer INTEGER, total NUMERIC(10,2), PRIMARY KEY (id, customer));"
    "CREATE TABLE order_line (\"Order\" INTEGER, item TEXT DEFAULT 'a,b', qty);"
    "CREATE INDEX Customer_Email ON Customer (Email DESC);"
    "CREATE INDEX order_total ON \"Order\" (total) WHERE total > 0;"
    "CREATE TRIGGER Customer_Log AFTER INSERT ON Customer BEGIN UPDATE Customer SET Name = Name; END;"
    "CREATE VIEW Big_Orders AS SELECT * FROM \"Order\" WHERE total > 100;"
    "CREATE TRIGGER Big_Orders_Insert INSTEAD OF INSERT ON Big_Orders BEGIN SELECT 1; END;"
    "CREATE TABLE \"Ä\" (a INTEGER);"
    "CREATE TABLE \" x\" (a INTEGER);"
    "CREATE TABLE x (b TEXT);"
    "CREATE TABLE gen (a INTEGER, d NUMERIC(12,2) GENERATED ALWAYS AS (a * 2) STORED, l TEXT AS ('#' || a), z REAL);"
    "CREATE TRIGGER gen_log AFTER INSERT ON GEN BEGIN SELECT 1; END;";

// The catalogue's rows the way the schema page was once built: one
// statement per table and kind of object.
CatalogueSnapshot PerTableCatalogue(SqlConnection& connection) {
  // Filled through AddEntry alone, so it holds catalogue entries but no column details: it can
  // feed SchemaText, not AddTableReport.
  CatalogueSnapshot snapshot;
  SqlQuery owners(&connection);
  // A trigger's row keeps the table name as its ON clause spells it, so gen and GEN come out here
  // as two owners. The exact comparison further down then finds gen_log under GEN and the table
  // under gen, and each catalogue row is read once.
  owners.SetSQL("SELECT DISTINCT tbl_name FROM sqlite_master");
  owners.Open();
  for (int owner = 0; owner < owners.RecordCount(); ++owner) {
    for (const char* kind : {"table", "index", "view", "trigger"}) {
      SqlQuery rows(&connection);
      // The kind and the owner are bound rather than pasted into the text, so names such as " x"
      // or Ä need no quoting.
      rows.Prepare("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type = :K AND tbl_name = :T",
                   {{":K", kind}, {":T", owners.Value(owner, 0)}});
      rows.Open();
      for (int row = 0; row < rows.RecordCount(); ++row) {
        // The initialiser follows the order of the selected columns. Origin and columns stay empty
        // here and are filled below for automatic indexes.
        CatalogueEntry entry{rows.Value(row, 0), rows.Value(row, 1), rows.Value(row, 2), rows.Value(row, 3)};
        if (entry.type == "index" && entry.sql.isEmpty()) {
          SqlQuery index(&connection);
          index.Prepare("SELECT origin FROM pragma_index_list(:T) WHERE name = :I", {{":T", entry.tableName}, {":I", entry.name}});
          index.Open();
          entry.origin = index.Value(0, 0);
          // The same query object is prepared again, which is why the origin is taken out first.
          // Ordering by seqno gives the columns in key order, which may differ from their order in
          // the table.
          index.Prepare("SELECT name FROM pragma_index_info(:I) ORDER BY seqno", {{":I", entry.name}});
          index.Open();
          for (int column = 0; column < index.RecordCount(); ++column) entry.columns.append(index.Value(column, 0));
        }
        snapshot.AddEntry(entry);
      }
    }
  }
  return snapshot;
}
}  // namespace

// Most slots build a small database through Db, read it into a CatalogueSnapshot or hand the
// connection over directly, and compare the resulting text in full or in part. Qt Test runs init
// and cleanup around each slot and each data row, so no table survives from one case to the next.
class TestInfoReports : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Owns the connection that Db hands out by reference. Declared after FDir, it is also destroyed
  // before it, so the database file is let go before its directory.
  std::unique_ptr<SqlConnection> FConnection;

  // Opens info.db in the current temporary directory and runs the given script on it. A second
  // call within one test replaces the connection and leaves the earlier reference dangling, while
  // the file and its tables remain.
  SqlConnection& Db(const QString& sql) {
    FConnection = std::make_unique<SqlConnection>();
    DataModule::ConfigureConnection(FConnection.get(), false);
    FConnection->SetDatabase(FDir->filePath("info.db"));
    // An empty script is skipped, which gives the test of the empty database a connection without
    // any objects of its own.
    if (!sql.isEmpty()) FConnection->ExecuteDirect(sql);
    return *FConnection;
  }
  // Tables come first, then views; the reports compared in onePassEqualsPerTable are built in this
  // order.
  QStringList Tables(SqlConnection& connection) {
    return SqlCatalogue::UserTableNames(connection) + SqlCatalogue::ViewNames(connection);
  }

 private slots:
  // A new directory for each data row matters: the rows of tableReport all create a table T, and a
  // second CREATE TABLE T in the same file would fail.
  void init() { FDir = std::make_unique<QTemporaryDir>(); }
  void cleanup() {
    // The connection goes first because Windows refuses to delete a file that is still open, and
    // the directory removes its contents when it is destroyed.
    FConnection.reset();
    FDir.reset();
  }

  // The field section: each column with its declared type whole, whatever
  // commas, defaults or quotes its definition holds; the key section.
  void tableReport_data() {
    // An empty list of keys is an expectation too: the report must then have no key section.
    QTest::addColumn<QString>("create");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("integer key") << "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT)"
                                 << QStringList{Field("ID", "INTEGER"), Field("NAME", "TEXT")} << QStringList{"ID"};
    // Looking for ID by a plain text search in the statement would hit IDX first and report TEXT
    // for it.
    QTest::newRow("a name inside another") << "CREATE TABLE T (IDX TEXT, ID INTEGER)"
                                           << QStringList{Field("IDX", "TEXT"), Field("ID", "INTEGER")} << QStringList{};
    // SQLite allows a column without a type; its line stays in the report with nothing after the
    // blanks.
    QTest::newRow("no type") << "CREATE TABLE T (A, B BLOB)" << QStringList{Field("A", ""), Field("B", "BLOB")}
                             << QStringList{};
    // The comma in NUMERIC(10,2) must not end the column, and NOT NULL must not be taken as part
    // of the type.
    QTest::newRow("precision and scale") << "CREATE TABLE T (P NUMERIC(10,2) NOT NULL, Q NVARCHAR(254))"
                                         << QStringList{Field("P", "NUMERIC(10,2)"), Field("Q", "NVARCHAR(254)")}
                                         << QStringList{};
    // Commas stand inside a literal and inside a bracketed name, where they separate nothing. The
    // keys are expected as the PRIMARY KEY clause orders them, K before first name, although the
    // table declares them the other way round.
    QTest::newRow("comma in a default, quoted names")
        << "CREATE TABLE T (\"first name\" TEXT DEFAULT 'a,b', [x,y] INTEGER, K TEXT, PRIMARY KEY (K, \"first name\"))"
        << QStringList{Field("first name", "TEXT"), Field("x,y", "INTEGER"), Field("K", "TEXT")}
        << QStringList{"K", "first name"};
    QTest::newRow("generated columns")
        << "CREATE TABLE T (a INTEGER, d NUMERIC(12,2) GENERATED ALWAYS AS (a * 2) STORED, l TEXT AS ('#' || a), z REAL)"
        << QStringList{Field("a", "INTEGER"), Field("d", "NUMERIC(12,2)"), Field("l", "TEXT"), Field("z", "REAL")}
        << QStringList{};
  }
  void tableReport() {
    QFETCH(QString, create);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, keys);
    SqlConnection& connection = Db(create);
    ParamsReport report;
    report.AddTableReport("T", "shop", CatalogueSnapshot::Read(connection, {"T"}));
    QCOMPARE(report.Failures(), QStringList());
    // Cut off before the closing bracket so that the headings of both the field section and the
    // key section can be built from it.
    const QString prefix = "获取 <shop> 数据库的 <T";
    // The report must open with the complete field section; a missing, extra or reordered column
    // breaks the match.
    QVERIFY2(report.Text().startsWith(Section(prefix + "> 表中所有 [字段名]:", fields)), qPrintable(report.Text()));
    // The heading has to be present exactly when keys are expected, so a key section without names
    // fails as well.
    QCOMPARE(report.Text().contains(prefix + "> 表中所有 <关键字段名>"), !keys.isEmpty());
    if (!keys.isEmpty()) QVERIFY(report.Text().contains(Section(prefix + "> 表中所有 <关键字段名>", keys)));
  }

  void viewReportListsPlainNames() {
    SqlConnection& connection = Db("CREATE TABLE t (a INTEGER, b TEXT); CREATE VIEW v AS SELECT a, b FROM t;");
    ParamsReport report;
    report.AddTableReport("v", "shop", CatalogueSnapshot::Read(connection, {"v"}));
    // The whole text is compared: a view lists bare names even though a and b have types in t, and
    // no key or index section may follow.
    QCOMPARE(report.Text(), Section("获取 <shop> 数据库的 <v> 表中所有 [字段名]:", {"a", "b"}));
  }

  // The diagnostic report without the build details of its first part, its
  // rules 60 characters wide; then only the name sections that have names.
  void databaseSections() {
    SqlConnection& connection = Db("CREATE TABLE t (a); CREATE VIEW v AS SELECT a FROM t;");
    ParamsReport report;
    // This call takes the connection rather than a snapshot, and adds no field sections for the
    // single tables.
    report.AddDatabaseSections(connection, "shop");
    QCOMPARE(report.Failures(), QStringList());
    const QString text = report.Text();
    QVERIFY(!text.contains("Build ="));
    QVERIFY(!text.contains("Source ID ="));
    QVERIFY(text.startsWith(kRule + "\nTabulon SQLite 数据访问层\n" + kRule + "\n  Driver = SQLite C API\n"));
    // Checks the rules inside the diagnostic part too, since any line starting with "=" has to be
    // exactly kRule.
    for (const QString& line : text.split('\n'))
      if (line.startsWith('=')) QCOMPARE(line, kRule);
    QVERIFY(text.contains(Section("获取 <shop> 数据库中所有 CatalogNames:", {"main"})));
    // A kind of name that has no entries gets no heading at all, rather than a heading over an
    // empty list.
    QVERIFY(!text.contains("SchemaNames"));
    QVERIFY(text.contains(Section("获取 <shop> 数据库中所有的客户表名:", {"t"})));
    // The test creates no such table; SQLite keeps its own catalogue under this name.
    QVERIFY(text.contains(Section("获取 <shop> 数据库中所有的系统表名:", {"sqlite_master"})));
    // The views come last, and the text ends with the blank line that closes their section.
    QVERIFY(text.endsWith(Section("获取 <shop> 数据库中所有的<视图>查询名:", {"v"})));
  }

  void emptyDatabaseHasOnlyTheCatalogueNames() {
    SqlConnection& connection = Db("");
    ParamsReport report;
    report.AddDatabaseSections(connection, "empty");
    QVERIFY(report.Text().contains("CatalogNames:"));
    // The heading of the system tables is not in this list, so the test makes no statement about
    // it.
    for (const char* absent : {"客户表名", "<视图>", "SchemaNames"}) QVERIFY(!report.Text().contains(absent));
    QCOMPARE(report.Failures(), QStringList());
  }

  // The page's example: a table and its index, each laid out by the
  // formatter and followed by two carriage returns.
  void schemaOfATableAndItsIndex() {
    SqlConnection& connection =
        Db("CREATE TABLE Person (ID INTEGER, NAME TEXT); CREATE INDEX Person_Name ON Person (NAME);");
    // The list names the tables whose details are to be read. With an empty list the snapshot
    // still holds the catalogue's objects, which is what SchemaText works from.
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {});
    SchemaText text(snapshot);
    text.AddTableSchema("Person");
    const QString indent(30, ' ');
    // The head of a statement is indented by 15 blanks, brackets and definitions by 30. " NAME
    // TEXT" stands one further in because the blank after the comma is kept. Each part starts with
    // a line break and ends with three, so four lie between two parts and three close the text.
    QCOMPARE(text.Text(), kRule + "\n数据表 < PERSON > 架构: \n\n" + QString(15, ' ') + "CREATE TABLE Person \n" + indent +
                              "(\n" + indent + "ID INTEGER,\n" + indent + " NAME TEXT\n" + indent + ")\n\n\n\n" +
                              "数据表 < PERSON > 的索引 < Person_Name > 架构: \n\n" + QString(15, ' ') +
                              "CREATE INDEX Person_Name ON Person \n" + indent + "(\n" + indent + "NAME\n" + indent +
                              ")\n\n\n");
  }

  // Views and triggers as written, to their last character; a view by its
  // own name; a name that is neither only the rule.
  void schemaShowsViewsAndTriggersAsWritten() {
    // The line breaks inside the body have to survive unchanged, unlike the text of a table, which
    // is laid out anew. The closing semicolon is left off because SQLite does not store it.
    const QString trigger = "CREATE TRIGGER t_log AFTER INSERT ON t BEGIN\n  SELECT 1;\nEND";
    const QString view = "CREATE VIEW v AS SELECT a FROM t WHERE a > 1";
    const QString viewTrigger = "CREATE TRIGGER v_insert INSTEAD OF INSERT ON v BEGIN SELECT 2; END";
    SqlConnection& connection = Db("CREATE TABLE t (a); " + trigger + "; " + view + "; " + viewTrigger + ";");
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {});
    SchemaText tableText(snapshot);
    tableText.AddTableSchema("t");
    QVERIFY(tableText.Text().endsWith("数据表 < T > 的触发器 < t_log > 架构\n\n" + trigger + "\n\n\n"));
    SchemaText viewText(snapshot);
    // The name of a view is accepted here as well, and the headings then say view instead of
    // table.
    viewText.AddTableSchema("v");
    QCOMPARE(viewText.Text(), kRule + "\n视图 < V > 架构: \n\n" + view + "\n\n\n\n视图 < V > 的触发器 < v_insert > 架构\n\n" +
                                  viewTrigger + "\n\n\n");
    SchemaText none(snapshot);
    none.AddTableSchema("u");
    // An unknown name is no error. The rule is there from the start and nothing is added to it.
    QCOMPARE(none.Text(), kRule);
  }

  void schemaStatementLayout_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("shown");
    const QString indent(30, ' ');
    // With no statement to show, the sentence is made from the origin and the columns: "pk"
    // becomes PRIMARY KEY and the two names are joined as (id, customer).
    QTest::newRow("automatic index, key") << "index" << "" << "pk" << QStringList{"id", "customer"}
                                          << QString(15, ' ') + "自动索引: 由 PRIMARY KEY 约束建立, 字段 (id, customer)";
    QTest::newRow("automatic index, unique") << "index" << "" << "u" << QStringList{"code"}
                                             << QString(15, ' ') + "自动索引: 由 UNIQUE 约束建立, 字段 (code)";
    // Only a comma directly between definitions starts a new line. Those in 'a,b', in the IN list
    // and in PRIMARY KEY (s, n) stay where they are, so the statement gives three lines inside the
    // brackets. Lines are parted by "\r" here, while the finished schema text is compared with
    // "\n".
    QTest::newRow("a literal and a key of two columns")
        << "table" << "CREATE TABLE t (s TEXT DEFAULT 'a,b' CHECK (s IN ('a,b', 'c')), n, PRIMARY KEY (s, n))" << ""
        << QStringList{}
        << QString(15, ' ') + "CREATE TABLE t \r" + indent + "(\r" + indent +
               "s TEXT DEFAULT 'a,b' CHECK (s IN ('a,b', 'c')),\r" + indent + " n,\r" + indent + " PRIMARY KEY (s, n)\r" +
               indent + ')';
    // Text after the closing bracket keeps the statement as written, on one line and without
    // indentation; the next row shows the same for a table.
    QTest::newRow("partial index") << "index" << "CREATE INDEX i ON t (a) WHERE a > 0" << "" << QStringList{}
                                   << "CREATE INDEX i ON t (a) WHERE a > 0";
    QTest::newRow("without rowid") << "table" << "CREATE TABLE w (k PRIMARY KEY) WITHOUT ROWID" << "" << QStringList{}
                                   << "CREATE TABLE w (k PRIMARY KEY) WITHOUT ROWID";
    // The brackets in a view's query are not a list of definitions, so they must not trigger the
    // table layout.
    QTest::newRow("view") << "view" << "CREATE VIEW v AS SELECT (1)" << "" << QStringList{}
                          << "CREATE VIEW v AS SELECT (1)";
  }
  void schemaStatementLayout() {
    QFETCH(QString, type);
    QFETCH(QString, sql);
    QFETCH(QString, origin);
    QFETCH(QStringList, columns);
    QFETCH(QString, shown);
    // The entry is built by position, in the order type, name, table, statement, origin, columns.
    // No database is needed, which allows single cases to be tried without the engine.
    QCOMPARE(SchemaStatementText({type, "n", "t", sql, origin, columns}), shown);
  }

  // The automatic indexes of a table read from the engine: the constraint
  // that made each and its columns in order.
  void automaticIndexesSayWhatMadeThem() {
    // The key is declared as (b, a) against the column order a, b, so a reader that sorts by table
    // position would show (a, b) and fail.
    SqlConnection& connection = Db("CREATE TABLE t (a, b, c UNIQUE, PRIMARY KEY (b, a));");
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {});
    SchemaText text(snapshot);
    text.AddTableSchema("t");
    QVERIFY2(text.Text().contains("\n" + QString(15, ' ') + "自动索引: 由 PRIMARY KEY 约束建立, 字段 (b, a)\n"),
             qPrintable(text.Text()));
    QVERIFY(text.Text().contains("\n" + QString(15, ' ') + "自动索引: 由 UNIQUE 约束建立, 字段 (c)\n"));
  }

  // A trigger belongs to its table however its ON clause spells the name
  // in ASCII letters; a name differing beyond ASCII is another table's.
  void triggersFollowTheirTableInAnyLetterCase() {
    // SQLite ignores letter case in names for ASCII letters alone. PERSON therefore means Person,
    // while Ä and ä are two tables that can exist side by side.
    SqlConnection& connection =
        Db("CREATE TABLE Person (a); CREATE TABLE \"Ä\" (a); CREATE TABLE \"ä\" (a);"
           "CREATE TRIGGER upper_on AFTER INSERT ON PERSON BEGIN SELECT 1; END;"
           "CREATE TRIGGER umlaut_on AFTER INSERT ON \"ä\" BEGIN SELECT 1; END;");
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {});
    SchemaText person(snapshot);
    person.AddTableSchema("Person");
    QVERIFY(person.Text().contains("数据表 < PERSON > 的触发器 < upper_on > 架构"));
    SchemaText umlaut(snapshot);
    umlaut.AddTableSchema("Ä");
    // Both tables would read Ä in an upper-case heading, so the trigger's own name is what tells
    // them apart. Comparing names with Unicode case folding would wrongly show it here.
    QVERIFY(!umlaut.Text().contains("umlaut_on"));
  }

  // The one-pass read gives the same texts as reading each table on its
  // own, and the same lists as the catalogue's per-table calls.
  void onePassEqualsPerTable() {
    SqlConnection& connection = Db(kCatalogue);
    const QStringList tables = Tables(connection);
    // Makes sure the awkward names really reach the loop; if the lists dropped them, the
    // comparisons below would pass without having tried them.
    QVERIFY(tables.contains("Ä") && tables.contains(" x") && tables.contains("x") && tables.contains("Big_Orders"));
    const CatalogueSnapshot onePass = CatalogueSnapshot::Read(connection, tables);
    ParamsReport joined;
    ParamsReport single;
    for (const QString& table : tables) {
      joined.AddTableReport(table, "shop", onePass);
      // A fresh snapshot of one table at a time, added to one running report, so the two texts can
      // be compared as wholes after the loop.
      single.AddTableReport(table, "shop", CatalogueSnapshot::Read(connection, {table}));
      const TableDetails details = onePass.DetailsOf(table);
      QStringList names;
      for (const ColumnEntry& column : details.columns) names.append(column.name);
      // Order counts in these three comparisons as well as content: for Order the key must come
      // out as id, customer.
      QCOMPARE(names, SqlCatalogue::FieldNames(connection, table));
      QCOMPARE(details.indexNames, SqlCatalogue::IndexNames(connection, table));
      QCOMPARE(details.KeyFieldNames(), SqlCatalogue::PrimaryKeyFieldNames(connection, table));
    }
    QCOMPARE(joined.Failures(), QStringList());
    QCOMPARE(joined.Text(), single.Text());

    const CatalogueSnapshot perTable = PerTableCatalogue(connection);
    SchemaText fromSnapshot(onePass);
    SchemaText fromPerTable(perTable);
    // Both texts receive the same calls in the same order, so a difference can only come from the
    // snapshots.
    for (SchemaText* text : {&fromSnapshot, &fromPerTable}) {
      for (const QString& table : SqlCatalogue::UserTableNames(connection)) text->AddTableSchema(table);
      for (const QString& view : SqlCatalogue::ViewNames(connection)) text->AddViewSchema(view);
    }
    QCOMPARE(fromSnapshot.Text(), fromPerTable.Text());
    // Equal texts could both lack a section, so some parts are looked for by name: an automatic
    // index, a trigger with ON GEN, a view's trigger and a table beyond ASCII.
    for (const char* part : {"数据表 < ORDER > 的索引 < sqlite_autoindex_Order_1 >", "数据表 < CUSTOMER > 的触发器 < Customer_Log >",
                             "数据表 < GEN > 的触发器 < gen_log >",
                             "视图 < BIG_ORDERS > 的触发器 < Big_Orders_Insert >", "数据表 < Ä > 架构"})
      QVERIFY2(fromSnapshot.Text().contains(QString::fromUtf8(part)), part);
  }

  // Names match exactly: " x" is not x, and a name beyond ASCII is found.
  void exactNames() {
    SqlConnection& connection = Db(kCatalogue);
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, {" x", "x", "Ä"});
    // The column names tell the tables apart: a belongs to " x" and b to x. A table that was not
    // found gives a default column from value(0), and the comparison fails on its empty name.
    QCOMPARE(snapshot.DetailsOf(" x").columns.value(0).name, "a");
    QCOMPARE(snapshot.DetailsOf("x").columns.value(0).name, "b");
    QCOMPARE(snapshot.DetailsOf("Ä").columns.value(0).declaredType, "INTEGER");
    QCOMPARE(snapshot.EntriesOf("table", " x").size(), 1);
    // The catalogue's objects are found as the engine finds them.
    QCOMPARE(snapshot.EntriesOf("table", "X").value(0)->name, "x");
    // Ignoring letter case must not go as far as trimming blanks, or " x" would be counted here
    // too.
    QCOMPARE(snapshot.EntriesOf("table", "X").size(), 1);
  }

  // A view over a dropped table: its own details carry the engine's
  // message, which its section shows; every other table is read and
  // reported, and nothing is left for a message box.
  void brokenViewFailsAlone() {
    // SQLite lets a table be dropped while a view still refers to it; the error appears when the
    // view is read.
    SqlConnection& connection =
        Db("CREATE TABLE gone (a); CREATE VIEW broken AS SELECT a FROM gone; DROP TABLE gone; "
           "CREATE TABLE kept (k INTEGER);");
    // The broken view comes first, so a read that gave up at the first error would lose kept.
    const QStringList tables{"broken", "kept"};
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Read(connection, tables);
    QVERIFY(snapshot.DetailsOf("broken").failure.contains("no such table"));
    ParamsReport report;
    for (const QString& table : tables) report.AddTableReport(table, "shop", snapshot);
    // Split into lines so that a failure names the first line that differs. The added line break
    // is the extra blank line that parts the reports of two tables; none follows the last.
    QCOMPARE(report.Text().split('\n'),
             (Section("获取 <shop> 数据库的 <broken> 表中所有 [字段名]:",
                      {"无法读取 <broken> 的字段和索引: no such table: main.gone"}) + "\n" +
              Section("获取 <shop> 数据库的 <kept> 表中所有 [字段名]:", {Field("k", "INTEGER")}))
                 .split('\n'));
    // The message already stands in the view's section, so it is not listed as a failure a second
    // time.
    QCOMPARE(report.Failures(), QStringList());
  }

  void indexDescriptions() {
    SqlConnection& connection =
        Db("CREATE TABLE t (id TEXT PRIMARY KEY, code TEXT UNIQUE, a, b);"
           "CREATE INDEX t_ab ON t (a DESC, b) WHERE a > 0 AND (b IS NOT NULL);"
           "CREATE UNIQUE INDEX t_expr ON t (lower(a));"
           "CREATE VIEW v AS SELECT * FROM t;");
    // The expected order is the one in which SQLite lists indexes, the latest created first.
    const QList<IndexDescription> indexes = IndexesOf(connection, "t");
    QStringList shown;
    for (const IndexDescription& index : indexes) {
      QStringList columns;
      // An indexed expression has no column name, so lower(a) shows as a bare "+".
      for (const IndexColumn& column : index.columns) columns.append(column.name + (column.descending ? "-" : "+"));
      shown.append(QStringLiteral("%1 %2 %3 %4 [%5]")
                       .arg(index.name)
                       .arg(int(index.unique))
                       .arg(static_cast<int>(index.origin))
                       .arg(columns.join(','), index.condition));
    }
    // The second number is the origin: 0 for CREATE INDEX, 1 for the primary key, 2 for UNIQUE.
    // The condition of t_ab has to keep its closing bracket. The key on id has an index because
    // its type is TEXT; an INTEGER PRIMARY KEY would have none.
    QCOMPARE(shown, QStringList({"t_expr 1 0 + []", "t_ab 0 0 a-,b+ [a > 0 AND (b IS NOT NULL)]",
                                 "sqlite_autoindex_t_2 1 2 code+ []", "sqlite_autoindex_t_1 1 1 id+ []"}));
    QVERIFY(IndexesOf(connection, "v").isEmpty());
  }
};

// The .moc include that follows carries the meta-object code of a Q_OBJECT class declared in a
// .cpp file; without it the program does not link.
TABULON_TEST_MAIN(TestInfoReports)
#include "tst_inforeports.moc"
