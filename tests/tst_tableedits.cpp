// Pending changes of a table's rows and their write: undo and redo, one
// transaction, rows found by key and required to be as read, what the
// database holds read back. Files are checked with connections of their own.
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "data/DataModule.h"
#include "data/edit/EditWriter.h"
#include "data/edit/RowKeys.h"
#include "data/edit/TableEdits.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
SqlValue Text(const char* text) { return SqlValue{false, false, QByteArray(text)}; }
SqlValue Null() { return SqlValue{}; }

// A table read as the records grid reads it: its rows, keys and fingerprints.
struct Read {
  SqlResult rows;
  RowKeys keys;
};
Read ReadTable(SqlConnection& connection, const QString& table, const QString& order) {
  Read read;
  read.keys = RowKeys::Of(connection, table);
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral("SELECT *%1 FROM \"%2\" ORDER BY %3").arg(read.keys.SelectedKeys(), table, order));
  query.Open();
  read.rows = query.TakeResult();
  read.keys.TakeFrom(read.rows);
  return read;
}

EditWrite WriteOf(const Read& read, const QString& table, const TableEdits& edits) {
  EditWrite write;
  write.table = table;
  write.columns = read.rows.fieldNames;
  write.keys = read.keys;
  write.changed = edits.ChangedRows();
  write.deleted = edits.DeletedRows();
  write.added = edits.AddedRows();
  return write;
}
}  // namespace

class TestTableEdits : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  SqlConnection FConnection;
  std::atomic<qint64> FProgress{0};

  QString Db() const { return FDir->filePath("edit.db"); }
  void Open(const QString& sql) {
    ExecOn(Db(), sql);
    DataModule::ConfigureConnection(&FConnection, false);
    FConnection.SetDatabase(Db());
  }

 private slots:
  void init() { FDir = std::make_unique<QTemporaryDir>(); }
  void cleanup() { FConnection.Close(); }

  // A step (many cells at once) is undone and redone whole; a new change
  // forgets what could be redone; an added row goes with its values.
  void undoAndRedoWalkThroughSteps() {
    TableEdits edits;
    edits.Reset(3);
    edits.SetValue(0, 0, Text("a"));
    edits.BeginStep();
    edits.SetValue(0, 0, Text("b"));
    edits.SetValue(1, 1, Null());
    edits.MarkDeleted(2);
    edits.EndStep();
    QCOMPARE(edits.ChangeCount(), 3);
    QCOMPARE(edits.Pending(0, 0)->bytes, QByteArray("b"));

    TableEdits::Touched touched = edits.Undo();
    QCOMPARE(touched.first, 0);
    QCOMPARE(touched.last, 2);
    QCOMPARE(edits.Pending(0, 0)->bytes, QByteArray("a"));
    QVERIFY(!edits.Pending(1, 1));
    QVERIFY(!edits.IsDeleted(2));
    QCOMPARE(edits.ChangeCount(), 1);
    edits.Redo();
    QVERIFY(edits.Pending(1, 1)->isNull);
    QVERIFY(edits.IsDeleted(2));

    edits.BeginStep();
    const int added = edits.AddRow();
    edits.SetValue(added, 0, Text("new"));
    edits.EndStep();
    QCOMPARE(added, 3);
    QCOMPARE(edits.RowCount(), 4);
    QCOMPARE(edits.ChangeCount(), 4);
    QVERIFY(edits.Undo().rowsChanged);
    QCOMPARE(edits.RowCount(), 3);
    QVERIFY(!edits.Pending(3, 0));
    edits.SetValue(1, 0, Text("x"));
    QVERIFY(!edits.CanRedo());
    edits.Undo();
    edits.Undo();
    edits.Undo();
    QVERIFY(!edits.CanUndo());
    QCOMPARE(edits.ChangeCount(), 0);
  }

  // Changes, deletions and additions go in one transaction; the rows are
  // read again as stored (affinity, defaults, a trigger's work).
  void aWriteStoresEverythingAndReadsItBack() {
    Open("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, s TEXT DEFAULT 'dflt', stamp TEXT);"
         "CREATE TRIGGER mark AFTER UPDATE ON t BEGIN UPDATE t SET stamp = 'touched' WHERE id = new.id; END;"
         "INSERT INTO t (id, n, s) VALUES (1, 10, 'a'), (2, 20, 'b'), (3, 30, 'c');");
    const Read read = ReadTable(FConnection, "t", "id");
    TableEdits edits;
    edits.Reset(read.rows.rowCount);
    edits.SetValue(0, 1, Text("12"));
    edits.MarkDeleted(1);
    const int added = edits.AddRow();
    edits.SetValue(added, 1, Text("7"));
    const EditOutcome outcome = EditWriter::Write(FConnection, WriteOf(read, "t", edits), FProgress);
    QCOMPARE(int(outcome.kind), int(EditOutcome::Kind::Written));
    QCOMPARE(RecordsOf(Db(), "SELECT id, n, typeof(n), s, stamp FROM t ORDER BY id"),
             (QStringList{"1|12|integer|a|touched", "3|30|integer|c|NULL", "4|7|integer|dflt|NULL"}));
    QCOMPARE(outcome.rereadRows, (std::vector<int>{0, 3}));
    QCOMPARE(outcome.reread.columns[3].Text(0), QStringLiteral("touched"));
    QCOMPARE(outcome.reread.columns[2].Text(1), QStringLiteral("dflt"));
    QCOMPARE(FProgress.load(), 3);
  }

  // A row another program changed (in any column) or deleted since it was
  // read stops the write; nothing is written.
  void aRowChangedSinceTheReadStopsTheWrite_data() {
    QTest::addColumn<QString>("other");
    QTest::newRow("another column changed") << "UPDATE t SET s = 'other' WHERE id = 2";
    QTest::newRow("same value of another type") << "UPDATE t SET n = '20' WHERE id = 2";
    QTest::newRow("row deleted") << "DELETE FROM t WHERE id = 2";
  }
  void aRowChangedSinceTheReadStopsTheWrite() {
    QFETCH(QString, other);
    Open("CREATE TABLE t (id INTEGER PRIMARY KEY, n, s); INSERT INTO t VALUES (1, 10, 'a'), (2, 20, 'b');");
    const Read read = ReadTable(FConnection, "t", "id");
    ExecOn(Db(), other);
    const QStringList before = RecordsOf(Db(), "SELECT * FROM t ORDER BY id");
    TableEdits edits;
    edits.Reset(read.rows.rowCount);
    edits.SetValue(0, 1, Text("11"));
    edits.SetValue(1, 1, Text("21"));
    const EditOutcome outcome = EditWriter::Write(FConnection, WriteOf(read, "t", edits), FProgress);
    QCOMPARE(int(outcome.kind), int(EditOutcome::Kind::Conflict));
    QCOMPARE(outcome.row, 1);
    QCOMPARE(RecordsOf(Db(), "SELECT * FROM t ORDER BY id"), before);
    QVERIFY(!FConnection.InTransaction());
  }

  // A constraint the write breaks rolls everything back and names the
  // failing row and column.
  void aConstraintFailureWritesNothing_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("NOT NULL") << 1 << QString() << "NOT NULL constraint failed: t.n";
    QTest::newRow("UNIQUE") << 2 << "a" << "UNIQUE constraint failed: t.u";
    QTest::newRow("CHECK") << 1 << "-5" << "CHECK constraint failed: n > 0";
  }
  void aConstraintFailureWritesNothing() {
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Open("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER NOT NULL CHECK (n > 0), u TEXT UNIQUE);"
         "INSERT INTO t VALUES (1, 1, 'a'), (2, 2, 'b');");
    const Read read = ReadTable(FConnection, "t", "id");
    TableEdits edits;
    edits.Reset(read.rows.rowCount);
    edits.SetValue(0, 1, Text("5"));
    edits.SetValue(1, column, value.isNull() ? Null() : SqlValue{false, false, value.toUtf8()});
    const EditOutcome outcome = EditWriter::Write(FConnection, WriteOf(read, "t", edits), FProgress);
    QCOMPARE(int(outcome.kind), int(EditOutcome::Kind::Failed));
    QCOMPARE(outcome.row, 1);
    QCOMPARE(outcome.column, column);
    QCOMPARE(outcome.message, message);
    QCOMPARE(RecordsOf(Db(), "SELECT * FROM t ORDER BY id"), (QStringList{"1|1|a", "2|2|b"}));
  }

  // A table without row ids is written by its composite key, a key column
  // included; texts, numbers and bytes in the key are found as stored.
  void aCompositeKeyFindsItsRows() {
    Open("CREATE TABLE k (a, b, v, PRIMARY KEY (a, b)) WITHOUT ROWID;"
         "INSERT INTO k VALUES ('x', 1, 'one'), ('x', '1', 'text one'), (X'00FF', 2.5, 'bytes');");
    const Read read = ReadTable(FConnection, "k", "v");
    QCOMPARE(read.rows.columns[2].Text(0), QStringLiteral("bytes"));
    TableEdits edits;
    edits.Reset(read.rows.rowCount);
    edits.SetValue(0, 2, Text("BYTES"));
    edits.SetValue(1, 1, Text("9"));
    edits.MarkDeleted(2);
    const EditOutcome outcome = EditWriter::Write(FConnection, WriteOf(read, "k", edits), FProgress);
    QCOMPARE(int(outcome.kind), int(EditOutcome::Kind::Written));
    QCOMPARE(RecordsOf(Db(), "SELECT quote(a), quote(b), v FROM k ORDER BY v"),
             (QStringList{"X'00FF'|2.5|BYTES", "'x'|'9'|one"}));
    // The row whose key changed is read again by its new key.
    QCOMPARE(outcome.rereadRows, (std::vector<int>{0, 1}));
    QCOMPARE(outcome.reread.columns[1].Text(1), QStringLiteral("9"));
  }

  // The fingerprint covers every column of a wide table.
  void aWideTableIsFingerprintedWhole() {
    QStringList columns;
    for (int column = 0; column < 250; ++column) columns.append(QStringLiteral("c%1").arg(column));
    Open(QStringLiteral("CREATE TABLE w (%1); INSERT INTO w (c0, c249) VALUES (1, 1);").arg(columns.join(", ")));
    const Read read = ReadTable(FConnection, "w", "rowid");
    ExecOn(Db(), "UPDATE w SET c249 = 2");
    TableEdits edits;
    edits.Reset(1);
    edits.SetValue(0, 0, Text("5"));
    QCOMPARE(int(EditWriter::Write(FConnection, WriteOf(read, "w", edits), FProgress).kind),
             int(EditOutcome::Kind::Conflict));
    QCOMPARE(RecordsOf(Db(), "SELECT c0 FROM w"), QStringList{"1"});
  }
};

TABULON_TEST_MAIN(TestTableEdits)
#include "tst_tableedits.moc"
