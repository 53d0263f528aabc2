// The data export: every format read back by an independent reader (Python's
// csv, json, sqlite3 and openpyxl modules), the encodings byte by byte at the
// file's start, a stop and failures leaving the previous file, and the SQL
// dump of a database replayed by the sqlite3 shell and compared with it.
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/transfer/DataExport.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

// Fills a small database once with awkward values, exports it in several formats and checks each
// file against the stored rows, which stay in memory as the expected result. A file goes through a
// Python script that turns it into JSON, and a value-by-value comparison then allows for what each
// format can express. The tests share one connection and one progress counter, so a test that
// interrupts the connection clears the interrupt before it ends, and the counter is zeroed
// wherever its value matters. The database dump is tested on its own database, which is rebuilt by
// the sqlite3 shell and compared by column type and bytes.
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(TextEncoding)

namespace {
// Reads an exported file as its format's usual reader does and prints
// {"header": [...], "rows": [[...]], "sheet": ..., "bold": ...} as JSON.
const char kReader[] = R"PY(
import csv, json, sqlite3, sys
fmt, path, enc, delim = sys.argv[1:5]
out = {}
if fmt in ('csv', 'tsv'):
    with open(path, encoding=enc, newline='') as f:
        rows = list(csv.reader(f, delimiter=delim))
    out['header'], out['rows'] = rows[0], rows[1:]
elif fmt == 'json':
    with open(path, encoding='utf-8') as f:
        data = json.load(f)
    out['header'] = list(data[0].keys())
    out['rows'] = [list(o.values()) for o in data]
elif fmt == 'sql':
    db = sqlite3.connect(':memory:')
    db.execute(sys.argv[5])
    with open(path, encoding='utf-8', newline='') as f:
        db.executescript(f.read())
    cur = db.execute('SELECT * FROM "客户"')
    out['header'] = [d[0] for d in cur.description]
    out['rows'] = [[v.hex().upper() if isinstance(v, bytes) else v for v in r] for r in cur]
elif fmt == 'sheets':
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    out['sheets'] = book.sheetnames
    out['last'] = [list(r) for r in book.worksheets[-1].iter_rows(values_only=True)]
else:
    import openpyxl, re
    # Excel writes a control character in a cell as _xHHHH_ and reads it back so.
    def cell(v):
        return re.sub('_x([0-9A-F]{4})_', lambda m: chr(int(m.group(1), 16)), v) if isinstance(v, str) else v
    ws = openpyxl.load_workbook(path).worksheets[0]
    rows = [[cell(v) for v in r] for r in ws.iter_rows(values_only=True)]
    out['header'], out['rows'] = rows[0], rows[1:]
    out['sheet'], out['bold'] = ws.title, bool(ws.cell(1, 1).font.b)
print(json.dumps(out))
)PY";

// Used twice: it creates the source table, and the reader runs it before replaying an SQL export,
// because such an export holds only INSERT statements. The column order must match the values in
// FRows.
const char kCreate[] = "CREATE TABLE \"客户\"(\"编号\" INTEGER, \"名称\" TEXT, \"数值\" REAL, \"数据\" BLOB, \"代码\" TEXT)";

// `reading` is the format's name in kReader ("csv", "json", "sheets", ...).
QJsonObject ReadBack(const QString& reading, const QString& path, const QString& encoding = QString(),
                     QChar delimiter = QChar(u',')) {
  // A script that fails prints nothing to standard output, so the result is an empty object and
  // the caller's comparisons fail; the Python error goes to the test log.
  QProcess python;
  // With -c, Python puts "-c" in sys.argv[0], so the script finds these values from index 1 and
  // the CREATE statement at index 5. An unused encoding is still passed as an empty argument to
  // keep the later ones in place.
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReader), reading, path,
                                                    encoding, QString(delimiter), QString::fromUtf8(kCreate)});
  // No time limit, since reading a workbook of a million rows takes a while.
  python.waitForFinished(-1);
  const QByteArray output = python.readAllStandardOutput();
  if (python.exitCode() != 0) qWarning().noquote() << python.readAllStandardError();
  return QJsonDocument::fromJson(output).object();
}

// Whether the reader's value is the stored one as the format writes it.
bool Matches(ExportFormat format, const QVariant& stored, const QJsonValue& read, const QString& nullText) {
  // CSV and TSV carry no types, so their reader returns every value as text; the other formats
  // return numbers and nulls as such.
  const bool delimited = format == ExportFormat::Csv || format == ExportFormat::Tsv;
  // A delimited file can show NULL only as the agreed text, while the other formats must give a
  // real null, not an empty string.
  if (stored.isNull()) return delimited ? read.toString() == nullText : read.isNull();
  if (stored.typeId() == QMetaType::QByteArray) {
    const QByteArray bytes = stored.toByteArray();
    // JSON carries a BLOB as Base64, the others as upper-case hex: the bytes 00 FF 10 are expected
    // as "AP8Q" in JSON and as "00FF10" elsewhere. For SQL the script itself makes the hex from
    // the bytes it read.
    return read.toString() == QString::fromLatin1(format == ExportFormat::Json ? bytes.toBase64() : bytes.toHex().toUpper());
  }
  // The isString check catches codes turned into numbers: "00123" read back as 123 fails here
  // instead of passing as a similar value.
  if (stored.typeId() == QMetaType::QString) return read.isString() && read.toString() == stored.toString();
  // The comparison is exact, with no tolerance, so the export must write enough digits for 0.1 or
  // -2.5e-7 to parse to the same double.
  if (delimited) return read.isString() && read.toString().toDouble() == stored.toDouble();
  return read.isDouble() && read.toDouble() == stored.toDouble();
}



// Each column of each row, its type and bytes, as one line per row.
QStringList TableRows(const QString& path, const QString& table) {
  // Uses the SQLite library directly, so the comparison does not depend on the engine classes
  // under test. The table name goes between double quotes, so the caller must already have doubled
  // any quote inside it.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  // Rows are compared by position, so both files must return them in the same order.
  const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8();
  QStringList rows;
  // An error message takes the place of the rows; the statement is then null and the loop below is
  // skipped.
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) rows << QString::fromUtf8(sqlite3_errmsg(db));
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
    QString row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      // The type is read before the value, because sqlite3_column_text may convert the column and
      // the type is undefined after that.
      const int type = sqlite3_column_type(stmt, c);
      // A BLOB is fetched as it is, everything else as SQLite's text for it. The length asked for
      // afterwards belongs to that same form.
      const auto* bytes = static_cast<const char*>(type == SQLITE_BLOB ? sqlite3_column_blob(stmt, c)
                                                                        : static_cast<const void*>(sqlite3_column_text(stmt, c)));
      // The integers 1, 5 and 10 give "1:31|1:35|1:3130|", and a NULL gives "5:|". The type number
      // keeps the integer 5 apart from the text '5', and hex keeps invalid UTF-8 comparable.
      row += QStringLiteral("%1:%2|").arg(type).arg(QString::fromLatin1(QByteArray(bytes, sqlite3_column_bytes(stmt, c)).toHex()));
    }
    rows << row;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

QStringList SchemaTexts(const QString& path) {
  // Sorting by name makes the result independent of the order in which the objects were created.
  return RecordsOf(path, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name"));
}
}  // namespace

// Qt Test runs initTestCase first, so every test finds the source table filled. The tests only
// read from that table, and its five rows must stay as they are for the later ones.
class TestExport : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;
  // An interrupt stays pending on this connection until ResetInterrupt, so a test that leaves one
  // behind would make the next export fail.
  SqlConnection FConnection;
  // Atomic because the stopping thread polls it while the export counts rows on the test's thread.
  std::atomic<qint64> FProgress{0};
  const QString FCustomers = QStringLiteral("客户");
  // The rows of 客户 as stored.
  QList<QVariantList> FRows;

  QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

 private slots:
  void initTestCase() {
    const QString db = Path("source.db");
    ExecOn(db, QString::fromUtf8(kCreate));
    DataModule::ConfigureConnection(&FConnection, false);
    FConnection.SetDatabase(db);
    FConnection.Open();
    // Each row aims at something a format could lose: a comma, quotes, both kinds of line break,
    // leading and trailing blanks, the other delimiters, a zero byte in a BLOB, leading zeros, and
    // a code of 18 digits that a double cannot hold exactly.
    FRows = {
        {1, QStringLiteral("a,b"), 0.1, QByteArray::fromHex("00FF10"), QVariant()},
        {2, QStringLiteral("说 \"你好\""), 1e300, QVariant(), QStringLiteral("00123")},
        {3, QStringLiteral("第一行\n第二行\r\n第三行"), -2.5e-7, QByteArray::fromHex("CAFE"),
         QStringLiteral("123456789012345678")},
        {4, QStringLiteral("  前导空格"), 2.0, QVariant(), QStringLiteral("中文值")},
        {5, QStringLiteral("尾随空格 "), 12345.678, QVariant(), QStringLiteral("a;b\tc|d")},
    };
    SqlStatement insert(FConnection, QStringLiteral("INSERT INTO \"客户\" VALUES(?, ?, ?, ?, ?)"));
    for (const QVariantList& row : FRows) {
      // SQL parameters count from 1, the list from 0.
      for (int c = 0; c < row.size(); ++c) insert.Bind(c + 1, row[c]);
      insert.Run();
    }
  }

  // "start" holds the exact first bytes of the file, "readerEncoding" the Python codec that reads
  // it. A null delimiter leaves the one preset in ExportOptions.
  void formatsReadBack_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QString>("nullText");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("readerEncoding");
    // The tests bind :FROM to 1, which selects all five rows and also shows that parameters reach
    // the query. The order matches FRows.
    const QString all = QStringLiteral("SELECT * FROM \"客户\" WHERE \"编号\" >= :FROM ORDER BY \"编号\"");
    const QStringList names = {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数值"), QStringLiteral("数据"),
                               QStringLiteral("代码")};
    // The utf-8-sig codec drops the byte order mark; with plain utf-8 it would stick to the first
    // column name.
    QTest::newRow("CSV, UTF-8 with BOM") << ExportFormat::Csv << TextEncoding::Utf8Bom << QChar(u',') << QString() << all
                                         << names << QByteArray("\xEF\xBB\xBF" "编号,") << "utf-8-sig";
    QTest::newRow("CSV, UTF-8, semicolons, NULL text")
        << ExportFormat::Csv << TextEncoding::Utf8 << QChar(u';') << QStringLiteral("(空)") << all << names
        << QStringLiteral("编号;").toUtf8() << "utf-8";
    // The expected bytes are the first column name in GB18030, two bytes a character, followed by
    // the comma 2C; nothing comes before them.
    QTest::newRow("CSV, GB18030") << ExportFormat::Csv << TextEncoding::Gb18030 << QChar(u',') << QString() << all << names
                                  << QByteArray::fromHex("b1e0bac52c") << "gb18030";
    QTest::newRow("TSV") << ExportFormat::Tsv << TextEncoding::Utf8 << QChar(u'\t') << QStringLiteral("\\N") << all
                         << names << QStringLiteral("编号\t").toUtf8() << "utf-8";
    // Keys in a JSON object must differ, so the second 名称 is expected as 名称_2. The file starts
    // with the bracket although a byte order mark is asked for.
    QTest::newRow("JSON, a name twice")
        << ExportFormat::Json << TextEncoding::Utf8Bom << QChar() << QString()
        << QStringLiteral("SELECT *, \"名称\" FROM \"客户\" WHERE \"编号\" >= :FROM ORDER BY \"编号\"")
        << names + QStringList{QStringLiteral("名称_2")} << QStringLiteral("[\n{\"编号\":1,").toUtf8() << "";
    // An XLSX file is a ZIP archive, and these four bytes open its first entry.
    QTest::newRow("XLSX") << ExportFormat::Xlsx << TextEncoding::Utf8Bom << QChar() << QString() << all << names
                          << QByteArray("PK\x03\x04") << "";
    QTest::newRow("SQL") << ExportFormat::Sql << TextEncoding::Utf8Bom << QChar() << QString() << all << names
                         << QStringLiteral("INSERT INTO \"客户\"(\"编号\",").toUtf8() << "";
  }

  // Each format read back as written: names, texts with delimiters, quotes,
  // line breaks and blanks, NULL, REALs equal, BLOBs, codes staying texts.
  void formatsReadBack() {
    QFETCH(ExportFormat, format);
    QFETCH(TextEncoding, encoding);
    QFETCH(QChar, delimiter);
    QFETCH(QString, nullText);
    QFETCH(QString, select);
    QFETCH(QStringList, header);
    QFETCH(QByteArray, start);
    QFETCH(QString, readerEncoding);
    ExportOptions options;
    options.format = format;
    options.encoding = encoding;
    if (!delimiter.isNull()) options.delimiter = delimiter;
    options.nullText = nullText;
    options.name = FCustomers;
    // Indexed by the ExportFormat value, so the order must follow that enum. Each name serves both
    // as the file extension and as the script's format name; "xlsx" has no branch of its own there
    // and falls to the last one.
    static const char* const kNames[] = {"csv", "tsv", "json", "xlsx", "sql"};
    const QString formatName = QLatin1String(kNames[static_cast<int>(format)]);
    const QString path = Path("导出.") + formatName;
    FProgress = 0;
    const ExportResult result =
        DataExport::ExportQuery(FConnection, select, {{QStringLiteral(":FROM"), 1}}, path, options, FProgress);
    QCOMPARE(result.rows, FRows.size());
    QCOMPARE(FProgress.load(), FRows.size());
    QCOMPARE(result.sheets, 1);
    // The export writes to this neighbouring name first, so a finished export must leave none
    // behind.
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
    QCOMPARE(FileBytes(path).left(start.size()), start);

    const QJsonObject read = ReadBack(formatName, path, readerEncoding, delimiter);
    QStringList readHeader;
    for (const QJsonValue& name : read.value(QStringLiteral("header")).toArray()) readHeader << name.toString();
    QCOMPARE(readHeader, header);
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    // The header is not counted as a row. The loop below walks the stored columns, so the repeated
    // JSON column is checked by its name only.
    QCOMPARE(rows.size(), FRows.size());
    for (int r = 0; r < FRows.size(); ++r)
      for (int c = 0; c < FRows[r].size(); ++c)
        QVERIFY2(Matches(format, FRows[r][c], rows[r].toArray()[c], nullText),
                 qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(
                     QString::fromUtf8(QJsonDocument(rows[r].toArray()).toJson(QJsonDocument::Compact)))));
    if (format == ExportFormat::Xlsx) {
      QCOMPARE(read.value(QStringLiteral("sheet")).toString(), FCustomers);
      QVERIFY(read.value(QStringLiteral("bold")).toBool());
    }
  }

  // Past 1 048 575 data rows the rows go on on a second sheet; the sheets
  // are named after the table as Excel allows (no []:*?/\ characters, 31 characters).
  void xlsxContinuesOnFurtherSheets() {
    // A sheet holds 1 048 576 rows, one of them the header, so 1 048 576 data rows leave exactly
    // one for the second sheet.
    ExportOptions options;
    options.format = ExportFormat::Xlsx;
    // 34 characters long with seven forbidden ones, so the name needs both replacing and cutting.
    options.name = QStringLiteral("订单[2024]:全部/客户*明细?汇总\\表格数据导出结果总览与附录");
    const QString path = Path("多表.xlsx");
    const ExportResult result = DataExport::ExportQuery(
        FConnection,
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1048576) "
                       "SELECT x FROM c"),
        {}, path, options, FProgress);
    QCOMPARE(result.rows, 1048576);
    QCOMPARE(result.sheets, 2);
    const QJsonObject read = ReadBack(QStringLiteral("sheets"), path);
    // Both names are exactly 31 characters: the second keeps 27 of the table's name to make room
    // for the four of " (2)".
    QCOMPARE(read.value(QStringLiteral("sheets")).toArray(),
             QJsonArray({QStringLiteral("订单_2024__全部_客户_明细_汇总_表格数据导出结果总览"),
                         QStringLiteral("订单_2024__全部_客户_明细_汇总_表格数据导出 (2)")}));
    // The second sheet repeats the header above its single row.
    QCOMPARE(read.value(QStringLiteral("last")).toArray(),
             QJsonArray({QJsonArray({QStringLiteral("x")}), QJsonArray({1048576})}));
  }

  void stopAndFailureKeepPreviousFile_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("stop");
    // This query has no end of its own, so only the interrupt can finish the export.
    const QString endless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x, 'text' FROM c");
    QTest::newRow("CSV stopped") << ExportFormat::Csv << endless << true;
    QTest::newRow("XLSX stopped") << ExportFormat::Xlsx << endless << true;
    // An integer overflow in the 150 000th row, after a megabyte was written.
    QTest::newRow("CSV failing row")
        << ExportFormat::Csv
        << QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000) "
                          "SELECT x, CASE WHEN x = 150000 THEN abs(-9223372036854775807 - 1) ELSE x END FROM c")
        << false;
  }

  // A stop from another thread and a failing statement throw the engine's
  // error and leave the previous file as it was, with no partial file.
  void stopAndFailureKeepPreviousFile() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, select);
    QFETCH(bool, stop);
    const QString path = Path("previous.out");
    WriteFile(path, "previous");
    ExportOptions options;
    options.format = format;
    // Must come before the thread starts: a count left by an earlier test could already exceed
    // 5000, and the stop would then come before the export had begun.
    FProgress = 0;
    std::thread stopper;
    // Waiting for 5000 rows puts the stop in the middle of the export, when there is partial
    // output to discard.
    if (stop)
      stopper = std::thread([this] {
        while (FProgress < 5000) std::this_thread::yield();
        FConnection.Interrupt();
      });
    bool thrown = false;
    try {
      DataExport::ExportQuery(FConnection, select, {}, path, options, FProgress);
    } catch (const SqlError& error) {
      thrown = true;
      // Checks both directions: a stop must report SQLITE_INTERRUPT, and a failing row must report
      // some other code.
      QCOMPARE(error.Code() == SQLITE_INTERRUPT, stop);
    }
    // Join before the reset, so that the interrupt cannot arrive after it and stay pending for the
    // next test.
    if (stopper.joinable()) stopper.join();
    FConnection.ResetInterrupt();
    QVERIFY(thrown);
    // Shows that rows had been exported before the error, so the previous file outlived a real
    // attempt.
    QVERIFY(FProgress > 0);
    QCOMPARE(FileBytes(path), QByteArray("previous"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
  }

  // A dump stopped before it began leaves the previous file and no
  // transaction open on the connection.
  void dumpStoppedKeepsPreviousFile() {
    const QString path = Path("previous.sql");
    WriteFile(path, "previous");
    // Interrupted while nothing runs: the dump must notice the pending stop by itself.
    FConnection.Interrupt();
    QVERIFY_THROWS_EXCEPTION(SqlError, DataExport::DumpDatabase(FConnection, path, FProgress));
    FConnection.ResetInterrupt();
    QVERIFY(!FConnection.InTransaction());
    QCOMPARE(FileBytes(path), QByteArray("previous"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
  }

  // A folder that cannot be written fails before any row, naming the file.
  void unwritableFolderFails() {
    QString path = QStringLiteral("/proc/tabulon-export.csv");
    QTemporaryDir folder;
    // Root ignores permission bits, so for root the path lies in /proc, where no file can be
    // created. Other users get a folder they can enter and read but not write.
    if (geteuid() != 0) {
      path = folder.filePath(QStringLiteral("out.csv"));
      WriteFile(path, "previous");
      QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    FProgress = 0;
    try {
      DataExport::ExportQuery(FConnection, QStringLiteral("SELECT * FROM \"客户\""), {}, path, ExportOptions(), FProgress);
      QFAIL("the export did not fail");
    } catch (const SqlError& error) {
      QVERIFY2(error.Message().contains(path + QStringLiteral(".partial")), qPrintable(error.Message()));
    }
    QCOMPARE(FProgress.load(), 0);
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
    if (geteuid() != 0) QCOMPARE(FileBytes(path), QByteArray("previous"));
    // Write permission is needed again for the temporary folder to be removed with its contents.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // A statement that would change the database is refused before it runs.
  void statementThatWritesIsRefused() {
    const QString path = Path("refused.csv");
    // RETURNING makes the DELETE yield rows like a query, so having result columns is not enough
    // for a statement to be accepted.
    QVERIFY_THROWS_EXCEPTION(SqlError, DataExport::ExportQuery(FConnection, QStringLiteral("DELETE FROM \"客户\" RETURNING *"),
                                                              {}, path, ExportOptions(), FProgress));
    QCOMPARE(RowsOf(FConnection.Database(), QStringLiteral("SELECT count(*) FROM \"客户\"")), QStringList{QStringLiteral("5")});
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".partial")));
  }

  // Text that is not valid UTF-8 keeps its bytes in a plain UTF-8 export.
  void invalidUtf8KeepsItsBytes() {
    // With no byte order mark and no header, the file holds nothing but the value and its line
    // end.
    ExportOptions options;
    options.encoding = TextEncoding::Utf8;
    options.header = false;
    const QString path = Path("bytes.csv");
    DataExport::ExportQuery(FConnection, QStringLiteral("SELECT CAST(X'FF41FE' AS TEXT)"), {}, path, options, FProgress);
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    QCOMPARE(FileBytes(path), QByteArray("\xFF" "A\xFE\r\n"));
  }

  // The dump replayed by the sqlite3 shell into an empty file gives the same
  // schema texts and the same rows, the AUTOINCREMENT counter included.
  void dumpReplaysIntoEmptyFile() {
    const QString original = Path("原始.db");
    // Names contain blanks and a quote, and the values include invalid UTF-8 and an empty BLOB.
    // The generated column must be left out of the INSERTs, since SQLite rejects a value for it.
    // Deleting id 4 leaves the counter at 4 while the highest id is 3, so it cannot be derived
    // from the rows. The trigger on inserts would add three rows to the second table if the replay
    // created it before the data.
    ExecOn(original, QStringLiteral(
        "CREATE TABLE \"订单 表\"(id INTEGER PRIMARY KEY AUTOINCREMENT, \"客户\" TEXT, amount REAL, doc BLOB);"
        "CREATE TABLE \"明细\"\"项\"(order_id INTEGER REFERENCES \"订单 表\"(id), qty INTEGER, "
        "  total INTEGER GENERATED ALWAYS AS (qty * 2) STORED);"
        "INSERT INTO \"订单 表\"(\"客户\", amount, doc) VALUES ('张三', 0.1, X'0001'), ('it''s', 1e300, NULL), "
        "  (CAST(X'FF41' AS TEXT), -2.5e-7, X''), ('多行\n文本', 3.0, NULL);"
        "DELETE FROM \"订单 表\" WHERE id = 4;"
        "INSERT INTO \"明细\"\"项\"(order_id, qty) VALUES (1, 5), (2, NULL);"
        "CREATE INDEX \"按 客户\" ON \"订单 表\"(\"客户\" DESC);"
        "CREATE VIEW \"大单\" AS SELECT * FROM \"订单 表\" WHERE amount > 1;"
        "CREATE TRIGGER \"记录\" AFTER INSERT ON \"订单 表\" BEGIN INSERT INTO \"明细\"\"项\"(order_id, qty) VALUES (new.id, 0); END;"
        "CREATE TRIGGER \"视图插入\" INSTEAD OF INSERT ON \"大单\" BEGIN SELECT 1; END;"));
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(original);
    connection.Open();
    const QString dump = Path("dump.sql");
    FProgress = 0;
    const ExportResult result = DataExport::DumpDatabase(connection, dump, FProgress);
    // Three rows remain in the first table and two are in the second; the counter table is not
    // included.
    QCOMPARE(result.rows, 5);
    QCOMPARE(FProgress.load(), 5);
    QVERIFY(!connection.InTransaction());
    QVERIFY(FileBytes(dump).startsWith("PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n"));

    const QString replay = Path("重放.db");
    QProcess shell;
    shell.setStandardInputFile(dump);
    // With -bail the shell stops at the first failing statement instead of carrying on with the
    // rest.
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), replay});
    QVERIFY(shell.waitForFinished(-1));
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(SchemaTexts(replay), SchemaTexts(original));
    for (const char* table : {"订单 表", "明细\"项", "sqlite_sequence"}) {
      // TableRows puts the name between double quotes, so the quote inside 明细"项 is doubled here.
      const QString name = QString::fromUtf8(table).replace(QLatin1Char('"'), QLatin1String("\"\""));
      QCOMPARE(TableRows(replay, name), TableRows(original, name));
      // Two empty results would also compare equal, so the original must have rows.
      QVERIFY(!TableRows(original, name).isEmpty());
    }
  }
};

TABULON_TEST_MAIN(TestExport)
#include "tst_export.moc"
