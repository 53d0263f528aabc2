// The SQLite access layer: connection configuration, queries with bound
// parameters, transactions, catalogue calls, report and services.
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "data/DataModule.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/catalogue/SqlDiagnostics.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/SqlServices.h"
#include "data/engine/SqlTransaction.h"
#include "support/TestMain.h"

namespace {
// Drives the database layer against real files in a temporary folder. A test gives a connection
// the program's standard parameters and a path, runs SQL through the connection or a query, and
// compares the resulting text or the message of the SqlError thrown. Configuring does not open
// anything: the connection opens by an explicit Open or with its first statement, so parameters
// are changed before that. The folder is shared by the whole run, and tests stay apart because
// each uses file names of its own.
void Configure(SqlConnection& connection, const QString& path) {
  DataModule::ConfigureConnection(&connection, false);
  connection.SetDatabase(path);
}

QString Scalar(SqlConnection& connection, const QString& sql) {
  SqlQuery query(&connection);
  query.SetSQL(sql);
  query.Open();
  return query.Value(0, 0);
}
}  // namespace

class TestSqliteLayer : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;
  QString Path(const QString& name) const { return FDir.filePath(name); }

 private slots:
  void parameterListHasTheStandardEntries() {
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    // The order counts as well as the content, since the lists are compared entry by entry and
    // Database is later looked up at index 3.
    const QStringList expected{
        "DriverID=SQLite", "BusyTimeout=10000", "CacheSize=10000", "Database=''", "DateTimeFormat=dtfString",
        "Encrypt=enNo", "Extensions=", "ForeignKeys=fkOn", "GUIDFormat=guiString", "JournalMode=jmDelete",
        "LockingMode=lmNormal", "MetaCurCatalog=", "MetaDefCatalog=", "MonitorBy=mbNone", "MonitorByInitial=False",
        "OpenMode=omCreateUTF8", "Password=", "PoolCleanupTimeout=30000", "Pooled=False", "PoolExpireTimeout=90000",
        "PoolMaximumItems=50", "SharedCache=True", "SQLiteAdvanced=auto_vacuum=1;page_size=4096",
        "StringFormat=sfUnicode", "Synchronous=snON", "UserName=''"};
    QCOMPARE(connection.Params(), expected);
    connection.SetDatabase(QStringLiteral("/x/y.db"));
    // Setting the path replaces the entry where it stands: there are still 26 entries, with no
    // second Database at the end.
    QCOMPARE(connection.Params().size(), 26);
    QCOMPARE(connection.Params().at(3), QStringLiteral("Database=/x/y.db"));
    QCOMPARE(connection.Database(), QStringLiteral("/x/y.db"));
    DataModule::ConfigureConnection(nullptr, false);  // ignored
  }

  void missingPathBecomesAnEmptyDatabaseWithNewFileSettings() {
    SqlConnection connection;
    Configure(connection, Path("new.db"));
    connection.Open();
    QVERIFY(QFile::exists(Path("new.db")));
    QFile file(Path("new.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The header string includes its closing NUL, hence the explicit length of 16. Opening a path
    // that does not exist thus already writes the file, unlike opening an empty file that is
    // there.
    QCOMPARE(file.read(16), QByteArray("SQLite format 3\0", 16));
    QCOMPARE(Scalar(connection, "SELECT count(*) FROM sqlite_master"), QStringLiteral("0"));
    QCOMPARE(Scalar(connection, "PRAGMA page_size"), QStringLiteral("4096"));
    // SQLite accepts the page size and this mode freely only while a database is still empty, so
    // they have to be set before anything is written.
    QCOMPARE(Scalar(connection, "PRAGMA auto_vacuum"), QStringLiteral("1"));
    QCOMPARE(Scalar(connection, "PRAGMA encoding"), QStringLiteral("UTF-8"));
    QCOMPARE(Scalar(connection, "PRAGMA foreign_keys"), QStringLiteral("1"));
    // A positive value counts pages; SQLite reads a negative one as KiB.
    QCOMPARE(Scalar(connection, "PRAGMA cache_size"), QStringLiteral("10000"));
    QCOMPARE(Scalar(connection, "PRAGMA synchronous"), QStringLiteral("2"));
    QCOMPARE(Scalar(connection, "PRAGMA journal_mode"), QStringLiteral("delete"));
  }

  void badFilesFailAtOpenWithTheEnginesMessage_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << QByteArray("just some text, long enough to be read as a header of a database file\n")
                          << "file is not a database";
    QTest::newRow("folder") << QByteArray() << "unable to open database file";
  }
  void badFilesFailAtOpenWithTheEnginesMessage() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QString path;
    // Empty content marks the row that uses a folder in place of a file.
    if (content.isEmpty()) {
      path = Path("a-folder");
      QDir().mkpath(path);
    } else {
      path = Path("text.txt");
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    SqlConnection connection;
    Configure(connection, path);
    try {
      connection.Open();
      QFAIL("opened");
    } catch (const SqlError& error) {
      QCOMPARE(error.Message(), message);
    }
    // A failed opening must leave the connection closed, not half open.
    QVERIFY(!connection.IsOpen());
    if (!content.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), content);  // nothing written to it
    }
  }

  void openingAnExistingEmptyFileWritesNothing() {
    // The temporary QFile creates the file with no content and closes it at the end of the
    // statement.
    QFile(Path("empty.db")).open(QIODevice::WriteOnly);
    SqlConnection connection;
    Configure(connection, Path("empty.db"));
    connection.Open();
    // SQLite takes a file of zero bytes as a valid empty database.
    QCOMPARE(QFileInfo(Path("empty.db")).size(), 0);
    // The first table is what writes the file, and the settings chosen at opening must still apply
    // then.
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (a)"));
    QCOMPARE(Scalar(connection, "PRAGMA page_size"), QStringLiteral("4096"));
    QCOMPARE(Scalar(connection, "PRAGMA encoding"), QStringLiteral("UTF-8"));
  }

  void openingKeepsAWalDatabaseInWal() {
    SqlConnection connection;
    Configure(connection, Path("wal.db"));
    // WAL mode is recorded in the database file, so it outlasts the connection. The standard
    // parameters name jmDelete, and reopening must not apply that to a file already in WAL.
    connection.ExecuteDirect(QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE t (a)"));
    connection.Close();
    connection.Open();
    QCOMPARE(Scalar(connection, "PRAGMA journal_mode"), QStringLiteral("wal"));
  }

  // A writer killed in the middle of a transaction that has already spilled
  // pages into the file leaves a database that reopens intact.
  void interruptedWriteLeavesAnIntactDatabase() {
    const QString path = Path("crash.db");
    {
      // The scope closes this connection before the fork, as an SQLite connection must not be
      // carried into a child process.
      SqlConnection connection;
      Configure(connection, path);
      connection.ExecuteDirect(QStringLiteral(
          "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO t SELECT i, printf('%0200d', i) FROM n;"));
    }
    const pid_t child = fork();
    if (child == 0) {
      SqlConnection connection;
      Configure(connection, path);
      // Ten pages of 4096 bytes hold about 40 KB, while the table has 2000 values of 200
      // characters, about 400 KB. The changed pages cannot all stay in the cache and go to the
      // file before any commit.
      connection.SetParamValue(QStringLiteral("CacheSize"), QStringLiteral("10"));
      connection.Open();
      connection.ExecuteDirect(QStringLiteral(
          "BEGIN; UPDATE t SET v = printf('%0300d', id); DELETE FROM t WHERE id % 3 = 0;"));
      // SIGKILL cannot be caught, so no destructor runs and nothing is rolled back. The journal
      // stays beside the file as after a crash.
      kill(getpid(), SIGKILL);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Proves that the child died by the signal and did not leave in an ordinary way.
    QVERIFY(WIFSIGNALED(status));
    SqlConnection connection;
    Configure(connection, path);
    connection.Open();
    QCOMPARE(Scalar(connection, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // Opening rolls the leftover journal back. Had the child's work survived, 666 rows would be
    // gone, leaving 1334, and the longest value would have 300 characters.
    QCOMPARE(Scalar(connection, "SELECT count(*) FROM t"), QStringLiteral("2000"));
    QCOMPARE(Scalar(connection, "SELECT max(length(v)) FROM t"), QStringLiteral("200"));
  }

  void parametersAreBoundAsValues() {
    SqlConnection connection;
    Configure(connection, Path("params.db"));
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (name TEXT, n INTEGER, r REAL, b BLOB)"));
    SqlQuery query(&connection);
    query.SetSQL(QStringLiteral("INSERT INTO t VALUES (:N, :I, :R, :B)"));
    // Pasted into the statement, this text would close the string and drop the table; bound, it is
    // stored and found again unchanged.
    query.BindValue(QStringLiteral(":N"), QStringLiteral("x'); DROP TABLE t; --"));
    query.BindValue(QStringLiteral(":I"), 42);
    query.BindValue(QStringLiteral(":R"), 2.5);
    // The length is given so that the array holds exactly two bytes, which read back as the hex
    // text 01AB.
    query.BindValue(QStringLiteral(":B"), QByteArray("\x01\xAB", 2));
    QCOMPARE(query.Execute(), 1);
    query.SetSQL(QStringLiteral("SELECT name, n, r, b, NULL AS z FROM t WHERE name = :N"));
    query.BindValue(QStringLiteral(":N"), QStringLiteral("x'); DROP TABLE t; --"));
    query.Open();
    QCOMPARE(query.RecordCount(), 1);
    QCOMPARE(query.FieldNames(), (QStringList{"name", "n", "r", "b", "z"}));
    QCOMPARE(query.Value(0, 1), QStringLiteral("42"));
    QCOMPARE(query.Value(0, 2), QStringLiteral("2.5"));
    QCOMPARE(query.Value(0, 3), QStringLiteral("01AB"));
    QVERIFY(query.IsNull(0, 4));
    // Field names are matched without regard to case: NAME finds the field `name`.
    QCOMPARE(query.Value(0, QStringLiteral("NAME")), QStringLiteral("x'); DROP TABLE t; --"));
  }

  void valuesAsText() {
    SqlConnection connection;
    Configure(connection, Path("values.db"));
    SqlQuery query(&connection);
    query.SetSQL(QStringLiteral("SELECT 0.1, 1e300, -7, zeroblob(300), '  padded ', ''"));
    query.Open();
    QCOMPARE(query.Value(0, 0), QStringLiteral("0.1"));
    QCOMPARE(query.Value(0, 1), QStringLiteral("1.0e+300"));
    QCOMPARE(query.Value(0, 2), QStringLiteral("-7"));
    // In full, 300 bytes would be 600 hex digits. The cell stops after 512 digits, that is 256
    // bytes, and ends with an ellipsis.
    QCOMPARE(query.Value(0, 3), QString(512, QLatin1Char('0')) + QChar(0x2026));
    QCOMPARE(query.Value(0, 4), QStringLiteral("  padded "));
    // The flag is kept per column and tells that a value has blanks at its edges.
    QVERIFY(query.Result().hasUntrimmed[4]);
    QVERIFY(!query.Result().hasUntrimmed[0]);
    // An empty string is a value and must stay distinct from NULL.
    QVERIFY(!query.IsNull(0, 5));
    QCOMPARE(query.Result().hasBlob, (std::vector<bool>{false, false, false, true, false, false}));
  }

  // A cell holds only the start of a long BLOB; the whole value is read apart.
  void firstRowValueIsWhole() {
    SqlConnection connection;
    Configure(connection, Path("whole.db"));
    SqlQuery query(&connection);
    // The parameter occurs twice under one name, so a single binding serves both places.
    query.SetSQL(QStringLiteral("-- leading comment\n SELECT randomblob(5000), :T, NULL, 42 WHERE :T IS NOT NULL"));
    query.BindValue(QStringLiteral(":T"), QStringLiteral("上海"));
    const SqlValue blob = query.FirstRowValue(0);
    QVERIFY(blob.isBlob && !blob.isNull);
    QCOMPARE(blob.bytes.size(), 5000);
    const SqlValue text = query.FirstRowValue(1);
    QVERIFY(!text.isBlob && !text.isNull);
    QCOMPARE(QString::fromUtf8(text.bytes), QStringLiteral("上海"));
    QVERIFY(query.FirstRowValue(2).isNull);
    // A number comes as the bytes of its text form, not in binary.
    QCOMPARE(query.FirstRowValue(3).bytes, QByteArray("42"));
    QVERIFY(query.FirstRowValue(9).isNull);  // no such field
    // An invalid QVariant binds NULL, which makes the WHERE condition false. No row and a NULL
    // value give the same answer.
    query.BindValue(QStringLiteral(":T"), QVariant());
    QVERIFY(query.FirstRowValue(0).isNull);  // no row
  }

  void executeRunsEveryStatementAndCountsChangedRows() {
    SqlConnection connection;
    Configure(connection, Path("exec.db"));
    SqlQuery query(&connection);
    query.SetSQL(QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (1), (2); -- note\n"
                                "UPDATE t SET a = a + 1; CREATE TABLE u (b);"));
    // Two rows inserted and two updated make 4; the CREATE statements and the comment add nothing.
    QCOMPARE(query.Execute(), 4);
    query.SetSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
    QVERIFY_THROWS_EXCEPTION(SqlError, query.Execute());
    // The check above covers only the type of the exception, so the statement runs again for its
    // message.
    try {
      query.Execute();
    } catch (const SqlError& error) {
      QCOMPARE(error.Message(), QStringLiteral("no such table: nowhere"));
    }
    // A text with nothing but a comment holds no statement to open, which counts as an error, not
    // as an empty result.
    query.SetSQL(QStringLiteral("-- only a comment"));
    QVERIFY_THROWS_EXCEPTION(SqlError, query.Open());
  }

  // The engine reads a text only up to a NUL: run as it stands, the UPDATE
  // would lose its WHERE clause and the walk over statements never end.
  void aTextHoldingANulIsRefusedWhereItIs() {
    SqlConnection connection;
    Configure(connection, Path("nul.db"));
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, qty INTEGER);"
                                            "INSERT INTO t (qty) VALUES (5), (6)"));
    SqlQuery query(&connection);
    // The part before the NUL has 20 characters, so the message has to name character 21, counted
    // from one.
    const QString text = QStringLiteral("UPDATE t SET qty = 0") + QChar(0) + QStringLiteral(" WHERE id = 1");
    // Gives true only when the run throws and names the position; a run that passes without an
    // error gives false.
    auto refused = [&](const std::function<void()>& run) {
      query.SetSQL(text);
      try {
        run();
      } catch (const SqlError& error) {
        return error.Message().contains(QStringLiteral("第 21 个字符"));
      }
      return false;
    };
    QVERIFY(refused([&] { query.Execute(); }));
    QVERIFY(refused([&] { query.Open(); }));
    query.SetSQL(QStringLiteral("SELECT sum(qty) AS s FROM t"));
    query.Open();
    // 5 and 6 are untouched. An UPDATE cut off at the NUL would have set both rows to 0.
    QCOMPARE(query.Value(0, 0), QStringLiteral("11"));
  }

  void transactions() {
    SqlConnection connection;
    Configure(connection, Path("tx.db"));
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (a)"));
    {
      SqlTransaction transaction(&connection);
      transaction.StartTransaction();
      QVERIFY(transaction.Active());
      connection.ExecuteDirect(QStringLiteral("INSERT INTO t VALUES (1)"));
      transaction.Rollback();
      QVERIFY(!transaction.Active());
      // One transaction object can be started again after a rollback or a commit.
      transaction.StartTransaction();
      connection.ExecuteDirect(QStringLiteral("INSERT INTO t VALUES (2)"));
      transaction.Commit();
      transaction.StartTransaction();
      connection.ExecuteDirect(QStringLiteral("INSERT INTO t VALUES (3)"));
    }  // left open: rolled back
    QVERIFY(!connection.InTransaction());
    // Only 2 was committed: 1 was rolled back by the call and 3 by the destructor.
    QCOMPARE(Scalar(connection, "SELECT group_concat(a) FROM t"), QStringLiteral("2"));
  }

  void lockedDatabaseWaitsThenReportsTheEnginesMessage() {
    SqlConnection writer;
    Configure(writer, Path("locked.db"));
    // The transaction is left open on purpose, so the exclusive lock lasts as long as `writer`.
    writer.ExecuteDirect(QStringLiteral("CREATE TABLE t (a); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)"));
    SqlConnection reader;
    Configure(reader, Path("locked.db"));
    // Shortens the standard wait of 10000 ms, which would hold up the test.
    reader.SetParamValue(QStringLiteral("BusyTimeout"), QStringLiteral("300"));
    QElapsedTimer waited;
    waited.start();
    try {
      reader.Open();
      // The lock may be noticed on opening or on the first read, so both calls are inside the try
      // block.
      Scalar(reader, "SELECT count(*) FROM t");
      QFAIL("read through an exclusive lock");
    } catch (const SqlError& error) {
      QCOMPARE(error.Message(), QStringLiteral("database is locked"));
    }
    // Shows that the reader waited before giving up; the bound lies 50 ms below the timeout as a
    // margin.
    QVERIFY(waited.elapsed() >= 250);
  }

  void catalogueCalls() {
    SqlConnection connection;
    Configure(connection, Path("catalogue.db"));
    // AUTOINCREMENT brings sqlite_sequence into being and ANALYZE brings sqlite_stat1, the two
    // system tables expected below beside sqlite_master. Tables and views are created out of
    // alphabetical order to show that the lists are sorted.
    connection.ExecuteDirect(QStringLiteral(
        "CREATE TABLE b (x); CREATE TABLE \"A t\" (id INTEGER PRIMARY KEY AUTOINCREMENT, n TEXT UNIQUE);"
        "CREATE TABLE c (k1, k2, v, PRIMARY KEY (k2, k1)); CREATE INDEX c_v ON c (v);"
        "CREATE VIEW zv AS SELECT * FROM b; CREATE VIEW av AS SELECT 1 AS one; ANALYZE;"));
    QCOMPARE(SqlCatalogue::UserTableNames(connection), (QStringList{"A t", "b", "c"}));
    QCOMPARE(SqlCatalogue::SystemTableNames(connection),
             (QStringList{"sqlite_master", "sqlite_sequence", "sqlite_stat1"}));
    QCOMPARE(SqlCatalogue::ViewNames(connection), (QStringList{"av", "zv"}));
    QCOMPARE(SqlCatalogue::FieldNames(connection, "A t"), (QStringList{"id", "n"}));
    QCOMPARE(SqlCatalogue::FieldNames(connection, "zv"), (QStringList{"x"}));
    QVERIFY(SqlCatalogue::IndexNames(connection, "c").contains("c_v"));
    // The key fields come in the order of the key, not of the columns: k2 before k1.
    QCOMPARE(SqlCatalogue::PrimaryKeyFieldNames(connection, "c"), (QStringList{"k2", "k1"}));
    QCOMPARE(SqlCatalogue::CatalogNames(connection).first(), QStringLiteral("main"));
    QVERIFY(SqlCatalogue::SchemaNames(connection).isEmpty());
    // An unknown table yields an empty list and no exception.
    QVERIFY(SqlCatalogue::FieldNames(connection, "no such").isEmpty());
  }

  void diagnosticReportTellsUsefulFacts() {
    SqlConnection connection;
    Configure(connection, Path("report.db"));
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (a)"));
    QStringList all;
    // The numbers 0 to 6 are cast to the enumeration, so a part added after them is covered only
    // when this bound is raised.
    for (int part = 0; part < 7; ++part) {
      const QStringList lines = DiagnosticReport(connection, static_cast<DiagnosticPart>(part));
      QVERIFY2(!lines.isEmpty(), qPrintable(QString::number(part)));
      all += lines;
    }
    QVERIFY(DiagnosticReport(connection, DiagnosticPart::AccessLayer).size() >= 5);
    const QString text = all.join('\n');
    for (const QString& fact : {QString::fromUtf8(sqlite3_libversion()), Path("report.db"),
                                QStringLiteral("Page size = 4096"), QStringLiteral("Journal mode = delete"),
                                QStringLiteral("Encoding = UTF-8"), QStringLiteral("In transaction = 否"),
                                QStringLiteral("成功")})
      QVERIFY2(text.contains(fact), qPrintable(fact));
  }

  void backupAndValidate() {
    SqlConnection connection;
    Configure(connection, Path("source.db"));
    connection.ExecuteDirect(QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES ('kept')"));
    SqlServices::BackupDatabase(Path("source.db"), Path("source.backup"));
    // The second run must replace the copy that the first one left.
    SqlServices::BackupDatabase(Path("source.db"), Path("source.backup"));  // over an existing copy
    SqlConnection copy;
    Configure(copy, Path("source.backup"));
    QCOMPARE(Scalar(copy, "SELECT a FROM t"), QStringLiteral("kept"));
    // VACUUM on its own connection while the node's connection stays open.
    connection.ExecuteDirect(QStringLiteral("DELETE FROM t"));
    SqlServices::ValidateDatabase(Path("source.db"));
    // The connection that stayed open must still work after the rebuild and see the deletion.
    QCOMPARE(Scalar(connection, "SELECT count(*) FROM t"), QStringLiteral("0"));
    // SQLite creates files but not folders, so this path cannot be opened.
    QVERIFY_THROWS_EXCEPTION(SqlError, SqlServices::ValidateDatabase(Path("missing-folder/x.db")));
  }
};

TABULON_TEST_MAIN(TestSqliteLayer)
#include "tst_sqlite_layer.moc"
