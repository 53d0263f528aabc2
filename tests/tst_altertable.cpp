// Changing an existing table's structure: each case read from a fixture,
// changed as the designer would change it, planned and run, then checked
// through a connection of the test's own. Failures, a stop and a lock leave
// the file byte for byte as it was.
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "data/DataModule.h"
#include "data/alter/AlterPlan.h"
#include "data/alter/AlterRun.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {

// The -1 for an unknown name is not meant as an index, so the cases below ask for columns the
// fixture has.
int FieldAt(const AlterRequest& request, const QString& name) {
  for (int i = 0; i < request.fields.size(); ++i)
    if (request.fields.at(i).definition.FieldName == name) return i;
  return -1;
}

// One change and what must come of it. With "native" or "rebuild" the change must succeed in just
// that way and the checks are run; with another text the change must fail, the text is looked for
// anywhere in the message, and the checks stay empty.
struct Case {
  const char* name;
  const char* table;
  // Edits a request that starts out as the table's present structure, so whatever it leaves alone
  // counts as unchanged.
  std::function<void(AlterRequest&)> change;
  // "native", "rebuild", or the start of the refusal / failure expected.
  QString outcome;
  // A query and the rows it gives afterwards (RecordsOf), each.
  QList<QPair<QString, QStringList>> checks;
};

// The data has gaps on purpose. The fourth item is deleted, so the counter stays at 4 while the
// highest id is 3, and plain keeps rowids 1 and 3; a copy that numbered rows anew or lost the
// counter would show. The trigger on item exists before its rows and logs them, so log is emptied
// at the end. In s, 'abc' cannot become an integer but '12' can, which gives the one misfit record
// that the STRICT case expects.
const char* const kFixture =
    "CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE, name TEXT DEFAULT 'none',"
    " price REAL CHECK (price >= 0), note TEXT);"
    "CREATE INDEX item_name ON item (name);"
    "CREATE INDEX item_upper ON item (upper(code)) WHERE price > 0;"
    "CREATE TABLE line (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES item (id) ON DELETE CASCADE, qty INTEGER);"
    "CREATE VIEW cheap AS SELECT code, name FROM item WHERE price < 5;"
    "CREATE TABLE log (msg TEXT);"
    "CREATE TRIGGER item_log AFTER INSERT ON item BEGIN INSERT INTO log VALUES ('added ' || new.name); END;"
    "INSERT INTO item (code, name, price, note) VALUES ('A', '茶', 3, NULL), ('B', '米', 8, 'x'), ('C', '盐', 1, NULL),"
    " ('D', 'gone', 1, NULL);"
    "DELETE FROM item WHERE code = 'D';"
    "INSERT INTO line VALUES (1, 1, 2), (2, 2, 5), (3, 3, 1);"
    "CREATE TABLE plain (a TEXT, b INTEGER);"
    "INSERT INTO plain VALUES ('x', 1), ('y', 2), ('z', 3);"
    "DELETE FROM plain WHERE a = 'y';"
    "CREATE TRIGGER plain_log AFTER INSERT ON plain BEGIN INSERT INTO log VALUES (new.b); END;"
    "CREATE TABLE s (a TEXT, b ANY) STRICT;"
    "INSERT INTO s VALUES ('abc', 1), ('12', 2);"
    "DELETE FROM log;";

// What every change of `item` must leave: the children's rows, the
// counter, the trigger, the view, the CHECK.
const QList<QPair<QString, QStringList>> kItemKept{
    {"SELECT id, item_id, qty FROM line ORDER BY id", {"1|1|2", "2|2|5", "3|3|1"}},
    {"SELECT seq FROM sqlite_sequence WHERE name = 'item'", {"4"}},
    {"SELECT count(*) FROM sqlite_master WHERE name IN ('item_log', 'cheap', 'item_name', 'item_upper')", {"4"}},
    {"SELECT code FROM cheap ORDER BY code", {"A", "C"}},
    {"SELECT count(*) FROM pragma_foreign_key_check", {"0"}}};

// SQLite's ALTER TABLE can add, drop and rename by itself, so those cases expect "native". A new
// type, order or NOT NULL needs the table built anew and its rows copied. In the reorder case the
// move takes note from place 4 to place 1, so id, code, name, price, note becomes id, note, code,
// name, price.
QList<Case> Cases() {
  return {
      {"add a column with a default", "item",
       [](AlterRequest& r) {
         // The column goes last and has a constant default, which SQLite can add without rewriting
         // the rows; the three old rows then read the default.
         FieldDefinition added(DatabaseType::dtSQLite);
         added.FieldName = "unit";
         added.FieldType = "TEXT";
         added.DefaultValue = "个";
         r.fields.append({added, QString()});
       },
       "native",
       kItemKept + QList<QPair<QString, QStringList>>{{"SELECT id, unit FROM item ORDER BY id", {"1|个", "2|个", "3|个"}}}},
      {"drop a column", "item", [](AlterRequest& r) { r.fields.removeAt(FieldAt(r, "note")); }, "native",
       kItemKept + QList<QPair<QString, QStringList>>{
                       {"SELECT group_concat(name) FROM pragma_table_info('item')", {"id,code,name,price"}}}},
      {"rename a column an index and a trigger use", "item",
       [](AlterRequest& r) { r.fields[FieldAt(r, "name")].definition.FieldName = "title"; }, "native",
       {{"SELECT name FROM pragma_index_info('item_name')", {"title"}},
        {"SELECT code, title FROM item ORDER BY id", {"A|茶", "B|米", "C|盐"}},
        {"SELECT sql LIKE '%new.title%' FROM sqlite_master WHERE name = 'item_log'", {"1"}}}},
      {"change a column's type", "item", [](AlterRequest& r) { r.fields[FieldAt(r, "price")].definition.FieldType = "NUMERIC"; },
       "rebuild",
       kItemKept + QList<QPair<QString, QStringList>>{
                       {"SELECT type FROM pragma_table_info('item') WHERE name = 'price'", {"NUMERIC"}},
                       {"SELECT id, code, name, price, note FROM item ORDER BY id", {"1|A|茶|3|NULL", "2|B|米|8|x", "3|C|盐|1|NULL"}},
                       {"SELECT sql LIKE '%CHECK (price >= 0)%' AND sql LIKE '%AUTOINCREMENT%' FROM sqlite_master "
                        "WHERE name = 'item'",
                        {"1"}}}},
      {"reorder columns", "item", [](AlterRequest& r) { r.fields.move(FieldAt(r, "note"), 1); }, "rebuild",
       kItemKept + QList<QPair<QString, QStringList>>{
                       {"SELECT group_concat(name) FROM pragma_table_info('item')", {"id,note,code,name,price"}},
                       {"SELECT * FROM item ORDER BY id", {"1|NULL|A|茶|3.0", "2|x|B|米|8.0", "3|NULL|C|盐|1.0"}}}},
      {"rename the table", "item", [](AlterRequest& r) { r.name = "goods"; }, "native",
       {{"SELECT \"table\", on_delete FROM pragma_foreign_key_list('line')", {"goods|CASCADE"}},
        {"SELECT code FROM cheap ORDER BY code", {"A", "C"}}}},
      {"rowids kept without an INTEGER PRIMARY KEY", "plain", [](AlterRequest& r) { r.fields[1].definition.FieldType = "TEXT"; },
       "rebuild", {{"SELECT rowid, a, typeof(b) FROM plain ORDER BY rowid", {"1|x|text", "3|z|text"}}}},
      {"a child keeps its FOREIGN KEY clause", "line", [](AlterRequest& r) { r.fields[2].definition.NotNull = true; },
       "rebuild",
       {{"SELECT \"table\", \"from\", on_delete FROM pragma_foreign_key_list('line')", {"item|item_id|CASCADE"}},
        {"SELECT count(*) FROM line", {"3"}}}},
      {"NOT NULL on a column with NULLs", "item", [](AlterRequest& r) { r.fields[FieldAt(r, "note")].definition.NotNull = true; },
       "NOT NULL constraint failed", {}},
      {"a dropped column a view still uses", "item",
       [](AlterRequest& r) {
         r.fields.removeAt(FieldAt(r, "name"));
         // The index item_name uses the dropped column as well. With the indexes gone from the
         // request, the view is what stands in the way and what the message must name.
         r.indexes.clear();
       },
       "视图 <cheap>", {}},
      {"a dropped column a trigger still uses", "plain",
       [](AlterRequest& r) {
         // The new type of a makes this a rebuild, and the trigger plain_log still reads new.b
         // after b is dropped.
         r.fields[0].definition.FieldType = "BLOB";
         r.fields.removeAt(1);
       },
       "plain_log", {}},
      {"a STRICT table keeps STRICT", "s", [](AlterRequest& r) { r.fields[1].definition.FieldType = "INTEGER"; },
       "rebuild",
       {{"SELECT sql LIKE '%) STRICT' FROM sqlite_master WHERE name = 's'", {"1"}},
        {"SELECT a, b, typeof(b) FROM s ORDER BY rowid", {"abc|1|integer", "12|2|integer"}}}},
      {"a type a STRICT table's values do not fit", "s", [](AlterRequest& r) { r.fields[0].definition.FieldType = "INTEGER"; },
       " 字段 <a> 有 1 条记录的值不能存入 STRICT 数据表的 INTEGER 类型 ", {}},
      {"a name taken", "item", [](AlterRequest& r) { r.name = "LOG"; }, " 输入的<数据表名称 LOG >已经存在! ", {}},
  };
}
}  // namespace

// Each test row works on its own database file in its own temporary folder. The changes go through
// one connection, and the results are read back through others or as plain bytes.
class TestAlterTable : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Atomic because the stopper thread reads it while the run counts on the test's thread.
  std::atomic<qint64> FProgress{0};

  QString Db() const { return FDir->filePath(QStringLiteral("alter.db")); }
  void Open(SqlConnection& connection) {
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(Db());
    connection.Open();
  }

 private slots:
  void init() {
    // Qt Test calls init before every data row, so no case sees another's changes. The assignment
    // also removes the folder of the row before.
    FDir = std::make_unique<QTemporaryDir>();
    // The fixture holds Chinese text in UTF-8, so the conversion is spelt out.
    ExecOn(Db(), QString::fromUtf8(kFixture));
  }

  void changesRunAndCheck_data() {
    QTest::addColumn<int>("at");
    const QList<Case> cases = Cases();
    // A row carries just the place of its case, which spares registering Case, with its function
    // member, as a meta type. The test builds the list again and picks the same place.
    for (int i = 0; i < cases.size(); ++i) QTest::newRow(cases.at(i).name) << i;
  }
  void changesRunAndCheck() {
    QFETCH(int, at);
    const Case c = Cases().at(at);
    // Read before the connection opens, so the later comparison also covers reading the structure
    // and planning.
    const QByteArray before = FileBytes(Db());
    SqlConnection connection;
    Open(connection);
    AlterRequest request = AlterRequest::Unchanged(ReadTableStructure(connection, QString::fromUtf8(c.table)));
    c.change(request);
    const AlterPlan plan = PlanAlter(connection, request);
    const bool succeeds = c.outcome == QLatin1String("native") || c.outcome == QLatin1String("rebuild");
    // A refusal while planning and an exception while running end up in the same string, so the
    // cases need not say which of the two they expect. A refused plan is not run.
    QString failure = plan.refusal;
    if (failure.isEmpty()) {
      try {
        AlterRun::Run(connection, plan, FProgress);
      } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
      }
    }
    // Holds after success, refusal and failure alike: a run must commit or roll back what it
    // began.
    QVERIFY(!connection.InTransaction());
    // Closed before the file is looked at, so the bytes and the checks show what is on disk and no
    // lock is left in their way.
    connection.Close();
    if (!succeeds) {
      QVERIFY2(failure.contains(c.outcome), qPrintable(failure));
      // An equal row count would not be enough here: even a change rolled back by hand with new
      // statements could alter the pages.
      QCOMPARE(FileBytes(Db()), before);
      return;
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A change with the right result still fails if it took the other way, for instance a needless
    // copy where ALTER TABLE would do.
    QCOMPARE(plan.rebuild, c.outcome == QLatin1String("rebuild"));
    // RecordsOf opens a new connection for each query, so nothing cached by the changing
    // connection can hide a mistake.
    for (const auto& check : c.checks) QCOMPARE(RecordsOf(Db(), check.first), check.second);
    QCOMPARE(RowsOf(Db(), "PRAGMA integrity_check"), QStringList{"ok"});
  }

  // The connection's foreign keys are on again after a rebuild, whatever
  // its end; a stop in the middle of the copy and another program's lock
  // leave the file as it was.
  void aStopOrALockChangesNothing_data() {
    QTest::addColumn<bool>("lock");
    QTest::newRow("stop during the copy") << false;
    QTest::newRow("locked by another program") << true;
  }
  void aStopOrALockChangesNothing() {
    QFETCH(bool, lock);
    // Makes the copy long enough to be stopped on its way: the query counts from 1 to 300000,
    // which with the two fixture rows gives plain 300002 rows. Its trigger adds as many to log.
    ExecOn(Db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                 "INSERT INTO plain SELECT 'r' || i, i FROM n;");
    // Taken after the large insert, which belongs to the starting state.
    const QByteArray before = FileBytes(Db());
    SqlConnection connection;
    Open(connection);
    // Waits at most about 200 ms for a lock, so the locked case fails soon.
    connection.ExecuteDirect(QStringLiteral("PRAGMA busy_timeout = 200"));
    AlterRequest request = AlterRequest::Unchanged(ReadTableStructure(connection, QStringLiteral("plain")));
    request.fields[1].definition.FieldType = QStringLiteral("TEXT");
    const AlterPlan plan = PlanAlter(connection, request);
    // Both cases depend on a copy: it is what advances the progress and what the stop has to hit.
    QVERIFY(plan.rebuild);
    SqlConnection other;
    if (lock) {
      Open(other);
      // Takes the write lock at once and keeps it. It comes after planning, so it is the run that
      // meets the lock.
      other.ExecuteDirect(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // Set back before the thread starts, since a count left from earlier could trigger the stop at
    // once.
    FProgress = 0;
    // Waits for a count of 1000 before it interrupts, so that the stop falls inside the copy:
    // SQLite's interrupt has no effect on a connection with no statement running. In the locked
    // case no progress is to be expected, so the thread ends straight away.
    std::thread stopper([&] {
      if (lock) return;
      while (FProgress.load() < 1000) std::this_thread::yield();
      connection.Interrupt();
    });
    QString failure;
    try {
      AlterRun::Run(connection, plan, FProgress);
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
    // Joined before anything is checked: a failing check returns from the function, and a thread
    // still joinable at that point would end the whole program.
    stopper.join();
    QVERIFY2(failure.contains(lock ? "locked" : "interrupt"), qPrintable(failure));
    QVERIFY(!connection.InTransaction());
    // The lock is given up before the files are closed and compared; nothing was written under it,
    // so the rollback leaves no trace.
    if (lock) other.ExecuteDirect(QStringLiteral("ROLLBACK"));
    // This setting belongs to a connection and is not stored in the file, so it has to be asked on
    // the connection that ran the change. If it stayed off, later deletes would no longer cascade
    // to child rows.
    SqlStatement keys(connection, QStringLiteral("PRAGMA foreign_keys"));
    QVERIFY(keys.Step());
    QCOMPARE(keys.Text(0), QStringLiteral("1"));
    // Ends the read before Close, because the statement object lives on until the function
    // returns.
    keys.Reset();
    connection.Close();
    other.Close();
    // Compared once both connections are closed, so no open transaction or lock affects the bytes.
    QCOMPARE(FileBytes(Db()), before);
  }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc code has
// to be included after it.
TABULON_TEST_MAIN(TestAlterTable)
#include "tst_altertable.moc"
