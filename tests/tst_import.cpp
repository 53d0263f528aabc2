// CSV files read and imported: encodings, delimiters and header lines found,
// column types found from the whole file, RFC 4180 fields, ragged lines,
// existing tables mapped by name or position, and failures and stops that
// leave the database file as it was. Databases are read back with
// connections of the test's own.
#include <sqlite3.h>

#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/transfer/CsvImport.h"
#include "data/transfer/CsvSource.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

// Writes CSV bytes to a temporary file, lets the import code detect format, names and types,
// imports through an SqlConnection, and compares what SQLite then holds. The tests share one
// temporary folder with a database and a CSV file, plus a progress counter that detection and
// import both write to. The CSV must be on disk before a plan is built, because the plan is
// derived from it. The importing connection is closed before results are read back or the database
// file is compared byte for byte.
Q_DECLARE_METATYPE(TextEncoding)

namespace {
// Every row of a query, each value as "type:text" ("null" for NULL), joined by "|".
QStringList Dump(const QString& path, const QString& sql) {
  // Opened read-only, so reading back cannot create or alter the database. A query that fails to
  // prepare leaves stmt null, sqlite3_step then returns something other than SQLITE_ROW, and the
  // result is an empty list.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
  QStringList rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    QStringList values;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
        values.append(QStringLiteral("null"));
        continue;
      }
      // The type has to be read before sqlite3_column_text below, since that call may convert the
      // value and leave its type undefined. A real 2 therefore shows as "real:2.0" and not as an
      // integer.
      const char* type = sqlite3_column_type(stmt, c) == SQLITE_INTEGER ? "integer"
                         : sqlite3_column_type(stmt, c) == SQLITE_FLOAT ? "real"
                                                                        : "text";
      // Text first, byte count second: sqlite3_column_bytes then gives the length of the UTF-8
      // form just produced.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      values.append(QLatin1String(type) + QLatin1Char(':') + QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)));
    }
    rows.append(values.join(QLatin1Char('|')));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}



QByteArray Gb18030(const QString& text) {
  // GB18030 is not among Qt's built-in encodings, so it is looked up by name and depends on the
  // codecs available to the Qt in use.
  QStringEncoder encoder("GB18030");
  return encoder.encode(text);
}

// Joined without spaces so that the same string can be compared with group_concat(type, ',') over
// the created table's declared types.
QString TypesText(const std::vector<ColumnType>& types) {
  QStringList names;
  for (ColumnType type : types)
    names.append(type == ColumnType::Integer ? QStringLiteral("INTEGER")
                 : type == ColumnType::Real  ? QStringLiteral("REAL")
                                             : QStringLiteral("TEXT"));
  return names.join(QLatin1Char(','));
}

// Calls the connection's Interrupt from inside a statement, as a stop from
// the window's thread does while a row is written.
void InterruptFromInside(sqlite3_context* context, int, sqlite3_value**) {
  // The user data is the SqlConnection given when the function was registered, so that connection
  // must outlive the statements that call it.
  static_cast<SqlConnection*>(sqlite3_user_data(context))->Interrupt();
  sqlite3_result_null(context);
}
}  // namespace

class TestImport : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> FDir;
  // Passed by reference to type detection and to the import. After a successful import it equals
  // the CSV file's size in bytes.
  std::atomic<qint64> FProgress{0};

  QString Db() const { return FDir->filePath(QStringLiteral("import.db")); }
  QString Csv() const { return FDir->filePath(QStringLiteral("data.csv")); }
  // Settings are applied before the database is named and opened. The caller owns the connection
  // and closes it before looking at the file.
  void Open(SqlConnection& connection) {
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(Db());
    connection.Open();
  }
  // The plan of an import of the CSV file into a new table, as detected.
  ImportPlan NewTablePlan(const QString& table) {
    // The format comes first because the names and the types are both read with it. The mapping
    // stays empty, as a plan for a new table needs none here; emptyAsText and fillRagged keep
    // their defaults until the caller sets them.
    ImportPlan plan;
    plan.path = Csv();
    plan.format = DetectCsvFormat(Csv());
    plan.table = table;
    plan.createTable = true;
    plan.names = PreviewCsv(Csv(), plan.format).names;
    plan.types = CsvImport::DetectColumnTypes(Csv(), plan.format, FProgress);
    return plan;
  }

 private slots:
  void init() {
    // QTest calls init before each test function and each data row, so no row sees another's
    // tables. Replacing the pointer deletes the previous folder with its files.
    FDir = std::make_unique<QTemporaryDir>();
    // Gives the database file real content before an import, so the byte comparisons after a
    // failure have something to compare.
    ExecOn(Db(), QStringLiteral("CREATE TABLE kept (id INTEGER PRIMARY KEY, note TEXT); "
                                "INSERT INTO kept (note) VALUES ('before');"));
  }

  void importsIntoNewTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("emptyAsText");
    QTest::addColumn<bool>("fillRagged");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("rows");
    // The price column holds 1.5 and 2, so it becomes REAL and the 2 reads back as real:2.0.
    const QString fruit = QStringLiteral("名称,数量,价格\n苹果,3,1.5\n梨,10,2\n");
    const QStringList fruitNames{QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("价格")};
    const QStringList fruitRows{QStringLiteral("text:苹果|integer:3|real:1.5"), QStringLiteral("text:梨|integer:10|real:2.0")};
    QTest::newRow("UTF-8") << fruit.toUtf8() << TextEncoding::Utf8 << "," << true << false << false << fruitNames
                           << "TEXT,INTEGER,REAL" << fruitRows;
    // The copy QString(fruit) is needed because replace changes the string in place and fruit is
    // const.
    QTest::newRow("UTF-8 with a BOM, CRLF") << "\xEF\xBB\xBF" + QString(fruit).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8()
                                            << TextEncoding::Utf8Bom << "," << true << false << false << fruitNames
                                            << "TEXT,INTEGER,REAL" << fruitRows;
    QTest::newRow("GB18030") << Gb18030(fruit) << TextEncoding::Gb18030 << "," << true << false << false << fruitNames
                             << "TEXT,INTEGER,REAL" << fruitRows;
    // The comma occurs inside one field only, while the semicolon splits all three lines into two
    // fields, so "x,y" stays whole.
    QTest::newRow("semicolons") << QByteArray("a;b\n1;x,y\n2;z\n") << TextEncoding::Utf8 << ";" << true << false
                                << false << QStringList{"a", "b"} << "INTEGER,TEXT"
                                << QStringList{"integer:1|text:x,y", "integer:2|text:z"};
    // With tab as the delimiter, "1,5" is a single field; a decimal comma is not taken as a
    // number, hence TEXT.
    QTest::newRow("tab") << QByteArray("a\tb\n1,5\t2\n") << TextEncoding::Utf8 << "\t" << true << false << false
                         << QStringList{"a", "b"} << "TEXT,INTEGER" << QStringList{"text:1,5|integer:2"};
    // Repeated names get a numeric suffix, compared without regard to case as SQLite does with
    // column names: id, id_2, then ID becomes ID_3. The empty third name is built from its
    // position, and " name " loses its spaces.
    QTest::newRow("duplicate and empty names")
        << QByteArray("id,id,,ID, name \n1,2,3,4,5\n") << TextEncoding::Utf8 << "," << true << false << false
        << QStringList{"id", "id_2", "column_3", "ID_3", "name"} << "INTEGER,INTEGER,INTEGER,INTEGER,INTEGER"
        << QStringList{"integer:1|integer:2|integer:3|integer:4|integer:5"};
    // One value can turn a whole column into TEXT. 00123 would lose its zeros as a number, and
    // 9999999999999999999 exceeds the 64-bit maximum 9223372036854775807, so the plain 0 and 1
    // below them are stored as text too. The minimum -9223372036854775808 still fits INTEGER.
    QTest::newRow("codes and long numbers")
        << QByteArray("code,big,fits,over\n00123,12345678901234567890,1234567890123456789,9999999999999999999\n"
                      "0,98765432109876543210,-9223372036854775808,1\n")
        << TextEncoding::Utf8 << "," << true << false << false << QStringList{"code", "big", "fits", "over"}
        << "TEXT,TEXT,INTEGER,TEXT"
        << QStringList{"text:00123|text:12345678901234567890|integer:1234567890123456789|text:9999999999999999999",
                       "text:0|text:98765432109876543210|integer:-9223372036854775808|text:1"};
    // Empty fields have no say in the type: y is REAL from 2.5 and 1e3 alone, and z, with no
    // values, falls back to TEXT.
    QTest::newRow("reals, empty fields NULL")
        << QByteArray("x,y,z\n1,2.5,\n-3,1e3,\n0.25,,\n") << TextEncoding::Utf8 << "," << true << false << false
        << QStringList{"x", "y", "z"} << "REAL,REAL,TEXT"
        << QStringList{"real:1.0|real:2.5|null", "real:-3.0|real:1000.0|null", "real:0.25|null|null"};
    // Column a is still typed INTEGER from its single 1. The empty string is kept as text there
    // because SQLite's INTEGER affinity does not convert text that is not a number.
    QTest::newRow("empty fields as empty text")
        << QByteArray("a,b\n,x\n1,\n") << TextEncoding::Utf8 << "," << true << true << false << QStringList{"a", "b"}
        << "INTEGER,TEXT" << QStringList{"text:|text:x", "integer:1|text:"};
    // Doubled quotes become one, and line breaks inside quotes are kept exactly, LF or CRLF. The
    // blank line at the end adds no row.
    QTest::newRow("quoted fields")
        << QByteArray("name,note\n\"Smith, J\",\"said \"\"hi\"\"\"\r\n\"two\nlines\",\"a\r\nb\"\r\n\n")
        << TextEncoding::Utf8 << "," << true << false << false << QStringList{"name", "note"} << "TEXT,TEXT"
        << QStringList{"text:Smith, J|text:said \"hi\"", "text:two\nlines|text:a\r\nb"};
    // The last line has no line break and must still count as a row.
    QTest::newRow("no header") << QByteArray("1,x\n2,y") << TextEncoding::Utf8 << "," << false << false << false
                               << QStringList{"column_1", "column_2"} << "INTEGER,TEXT"
                               << QStringList{"integer:1|text:x", "integer:2|text:y"};
    // The short line gets NULL for c; the long one loses its 6. Type detection accepts both lines,
    // and c is INTEGER from the 5.
    QTest::newRow("ragged lines filled and cut")
        << QByteArray("a,b,c\n1,2\n3,4,5,6\n") << TextEncoding::Utf8 << "," << true << false << true
        << QStringList{"a", "b", "c"} << "INTEGER,INTEGER,INTEGER"
        << QStringList{"integer:1|integer:2|null", "integer:3|integer:4|integer:5"};
  }
  void importsIntoNewTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, delimiter);
    QFETCH(bool, header);
    QFETCH(bool, emptyAsText);
    QFETCH(bool, fillRagged);
    QFETCH(QStringList, names);
    QFETCH(QString, types);
    QFETCH(QStringList, rows);
    WriteFile(Csv(), bytes);
    const CsvFormat format = DetectCsvFormat(Csv());
    QCOMPARE(format.encoding, encoding);
    QCOMPARE(QString(format.delimiter), delimiter);
    QCOMPARE(format.header, header);

    ImportPlan plan = NewTablePlan(QStringLiteral("导入"));
    // These two are set after detection, which does not take them, so the types come out the same
    // whichever way they are set.
    plan.emptyAsText = emptyAsText;
    plan.fillRagged = fillRagged;
    QCOMPARE(plan.names, names);
    QCOMPARE(TypesText(plan.types), types);
    SqlConnection connection;
    Open(connection);
    QCOMPARE(CsvImport::Import(connection, plan, FProgress), rows.size());
    QCOMPARE(FProgress.load(), QFileInfo(Csv()).size());
    connection.Close();
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT * FROM \"导入\" ORDER BY rowid")), rows);
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT group_concat(type, ',') FROM pragma_table_info('导入')")),
             QStringList{QStringLiteral("text:") + types});
  }

  // Fields, lines and GB18030 characters (two and four bytes) that straddle
  // the blocks the file is read in, and a preview that stops after its rows.
  void readsAcrossBlocks() {
    QString text = QStringLiteral("序号,内容\n");
    constexpr int kRows = 150000;
    // Rows divisible by 1000 hold a quoted line break, doubled quotes, a character outside the BMP
    // (four bytes in GB18030) and a CRLF ending, which gives 150 such rows spread through the
    // file.
    for (int row = 1; row <= kRows; ++row)
      text += row % 1000 == 0 ? QStringLiteral("%1,\"第%1行\n续𠀀，\"\"引\"\"\"\r\n").arg(row)
                              : QStringLiteral("%1,中文内容%1\n").arg(row);
    WriteFile(Csv(), Gb18030(text));
    // Guards the test itself: a shorter text might fit in too few blocks to exercise the
    // boundaries.
    QVERIFY(QFileInfo(Csv()).size() > 2 * 1024 * 1024);
    const ImportPlan plan = NewTablePlan(QStringLiteral("big"));
    QCOMPARE(plan.format.encoding, TextEncoding::Gb18030);
    QCOMPARE(TypesText(plan.types), QStringLiteral("INTEGER,TEXT"));
    const CsvPreview preview = PreviewCsv(Csv(), plan.format, 5);
    QCOMPARE(preview.rows.size(), 5);
    QCOMPARE(preview.rows.at(4), (QStringList{"5", QStringLiteral("中文内容5")}));
    SqlConnection connection;
    Open(connection);
    QCOMPARE(CsvImport::Import(connection, plan, FProgress), kRows);
    connection.Close();
    // Rowids of a new table count up from 1 in insertion order, so 150000 matches show that no row
    // was lost, repeated or moved.
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT count(*), sum(\"序号\" = rowid) FROM big")),
             QStringList{"integer:150000|integer:150000"});
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT \"内容\" FROM big WHERE rowid IN (149999, 150000)")),
             (QStringList{QStringLiteral("text:中文内容149999"), QStringLiteral("text:第150000行\n续𠀀，\"引\"")}));
  }

  // A line with too few fields stops the import before anything is written
  // and names the file's line (a quoted line break counts as a line).
  void raggedLineNamed() {
    WriteFile(Csv(), "a,b\n1,\"x\ny\"\n2\n3,4\n");
    const QByteArray before = FileBytes(Db());
    const ImportPlan plan = NewTablePlan(QStringLiteral("ragged"));
    SqlConnection connection;
    Open(connection);
    try {
      CsvImport::Import(connection, plan, FProgress);
      QFAIL("the ragged line was imported");
    } catch (const ImportError& error) {
      QCOMPARE(error.line, 4);
      QCOMPARE(error.message, QStringLiteral("第 4 行：有 1 个字段，应为 2 个"));
    }
    QVERIFY(!connection.InTransaction());
    connection.Close();
    QCOMPARE(FileBytes(Db()), before);
  }

  void importsIntoExistingTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<std::vector<int>>("mapping");
    QTest::addColumn<QStringList>("rows");
    // The mapping has one entry per file column: the index of the table column it goes to, or -1
    // to leave it out. AGE matches age at 2 despite its case, extra has no match, and name goes to
    // 1. With id unmapped, SQLite assigns 1 and 2.
    QTest::newRow("by name") << QByteArray("AGE,extra,name\n30,zz,张三\n,yy,李四\n") << true
                             << std::vector<int>{2, -1, 1}
                             << QStringList{QStringLiteral("integer:1|text:张三|integer:30"),
                                            QStringLiteral("integer:2|text:李四|null")};
    // Here the table's declared type decides: 041 goes into an INTEGER column and reads back as
    // 41, whereas a new table would keep such a code as TEXT.
    QTest::newRow("by position") << QByteArray("7,王五,041\n8,赵六,42\n") << false << std::vector<int>{0, 1, 2}
                                 << QStringList{QStringLiteral("integer:7|text:王五|integer:41"),
                                                QStringLiteral("integer:8|text:赵六|integer:42")};
  }
  void importsIntoExistingTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, byName);
    QFETCH(std::vector<int>, mapping);
    QFETCH(QStringList, rows);
    // SQLite refuses inserts into a generated column, so tag must be missing from the columns
    // offered for mapping.
    ExecOn(Db(), QStringLiteral("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, age INTEGER, "
                                "tag TEXT GENERATED ALWAYS AS ('#' || id))"));
    WriteFile(Csv(), bytes);
    ImportPlan plan;
    plan.path = Csv();
    plan.format = DetectCsvFormat(Csv());
    QCOMPARE(plan.format.header, byName);
    plan.table = QStringLiteral("people");
    SqlConnection connection;
    Open(connection);
    const QStringList columns = CsvImport::TableColumns(connection, plan.table);
    QCOMPARE(columns, (QStringList{"id", "name", "age"}));
    const CsvPreview preview = PreviewCsv(Csv(), plan.format);
    // Without a header the preview's names are made up, such as column_1, so the header flag
    // selects matching by position instead.
    plan.mapping = CsvImport::MatchColumns(preview.names, columns, plan.format.header);
    QCOMPARE(plan.mapping, mapping);
    QCOMPARE(CsvImport::Import(connection, plan, FProgress), rows.size());
    connection.Close();
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT id, name, age FROM people ORDER BY id")), rows);
  }

  // A constraint failure names its line; a stop (inside a row's insert, or
  // asked before the rows) throws the engine's error. Either way the
  // database file is byte for byte what it was.
  void failureOrStopLeavesFileAsItWas_data() {
    QTest::addColumn<bool>("createTable");
    QTest::addColumn<QString>("seam");
    QTest::addColumn<qint64>("line");
    // A line of -1 in the rows below means that no line is named and an SqlError is expected in
    // place of an ImportError.
    QTest::newRow("constraint") << false << "" << qint64(3001);
    QTest::newRow("stop inside a row") << false << "trigger" << qint64(-1);
    QTest::newRow("stop into a new table") << true << "before" << qint64(-1);
  }
  void failureOrStopLeavesFileAsItWas() {
    QFETCH(bool, createTable);
    QFETCH(QString, seam);
    QFETCH(qint64, line);
    ExecOn(Db(), QStringLiteral("CREATE TABLE codes (id INTEGER PRIMARY KEY, code TEXT UNIQUE); "
                                "INSERT INTO codes VALUES (1, 'taken');"));
    QByteArray text = "id,code\n";
    for (int row = 2; row <= 20000; ++row)
      text += QByteArray::number(row) + ',' + (row == 3001 ? QByteArray("taken") : "c" + QByteArray::number(row)) + '\n';
    WriteFile(Csv(), text);
    const QByteArray before = FileBytes(Db());

    ImportPlan plan = createTable ? NewTablePlan(QStringLiteral("fresh")) : ImportPlan();
    if (!createTable) {
      plan.path = Csv();
      plan.format = DetectCsvFormat(Csv());
      plan.table = QStringLiteral("codes");
      plan.mapping = {0, 1};
    }
    SqlConnection connection;
    Open(connection);
    if (seam == QLatin1String("trigger")) {
      // Functions belong to one SQLite connection, so this one is registered on the handle that
      // will run the inserts.
      sqlite3_create_function(connection.Handle(), "interrupt_here", 0, SQLITE_UTF8, &connection,
                              InterruptFromInside, nullptr, nullptr);
      // A TEMP trigger lives outside the main database, so creating it leaves the file's bytes
      // alone. It fires at id 2500, before the duplicate at 3001 can raise its own error.
      connection.ExecuteDirect(QStringLiteral("CREATE TEMP TRIGGER seam AFTER INSERT ON main.codes "
                                              "WHEN new.id = 2500 BEGIN SELECT interrupt_here(); END"));
    } else if (seam == QLatin1String("before")) {
      // No statement is running yet, and sqlite3_interrupt by itself does not affect statements
      // started later; the test expects the request to hold until the import meets it.
      connection.Interrupt();
    }
    try {
      CsvImport::Import(connection, plan, FProgress);
      QFAIL("the import went through");
    } catch (const ImportError& error) {
      QCOMPARE(error.line, line);
      QVERIFY2(error.message.startsWith(QStringLiteral("第 3001 行：UNIQUE constraint failed: codes.code")),
               qPrintable(error.message));
    } catch (const SqlError&) {
      // Fails for the constraint row, whose expected line is 3001, so an engine error cannot stand
      // in for the one that names the line.
      QCOMPARE(line, qint64(-1));
      QVERIFY(connection.Interrupted());
    }
    // Checked before Close, which would itself roll back an open transaction and hide one left
    // behind.
    QVERIFY(!connection.InTransaction());
    connection.Close();
    QCOMPARE(FileBytes(Db()), before);
    QCOMPARE(Dump(Db(), QStringLiteral("SELECT count(*) FROM codes")), QStringList{"integer:1"});
  }
};

TABULON_TEST_MAIN(TestImport)
#include "tst_import.moc"
