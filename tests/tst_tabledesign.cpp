// A new table's design: the field record and its grid row, the statement
// lines and statements built from the design, the faults found before they
// run, and what the engine makes of the statements.
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/design/TableDesign.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "support/TestMain.h"

using namespace TableDesign;
using Fields = QList<FieldDefinition>;
using Indexes = QList<IndexDefinition>;

// Checks a table design on three levels: how a field record turns into grid cells and back, which
// text lines a design yields, and what a real SQLite database makes of them. Small helpers build
// field and index records, and the data functions feed them to the test slots row by row. The text
// tests need no database; designProblems and engineMakesTheDesign run the generated statements in
// order, each data row on a database file of its own. The declarations here let lists of both
// records travel through the test data columns.
Q_DECLARE_METATYPE(FieldDefinition)
Q_DECLARE_METATYPE(IndexDefinition)

namespace {
// A field as the editor saves it; the flags are letters: K key, A auto
// increment, N not null, U unique, C the case mark.
FieldDefinition Field(const QString& name, const QString& type, const QString& flags = {}, const QString& size = {},
                      const QString& defaultValue = {}) {
  FieldDefinition field;
  field.FieldName = name;
  field.FieldType = type;
  field.FieldSize = size;
  // Each letter is looked up on its own, so the order in the flags text does not matter. The
  // lookup is case sensitive: "KAN" sets key, auto increment and not null, while "kan" would set
  // nothing.
  field.KeyField = flags.contains(u'K');
  field.AutoIncField = flags.contains(u'A');
  field.NotNull = flags.contains(u'N');
  field.OnlyValue = flags.contains(u'U');
  field.CaseSensitivity = flags.contains(u'C');
  field.DefaultValue = defaultValue;
  return field;
}

// Columns keep the order given here, and the order matters: the index lines and the engine's index
// both list the columns in this order, not in the order of the table's fields.
IndexDefinition Index(const QString& name, const QStringList& columns, bool unique = false) {
  IndexDefinition index;
  index.Name = name;
  index.Unique = unique;
  index.Columns = columns;
  return index;
}

// The worked example: an auto-incremented key and a unique text field.
Fields PersonFields() {
  // The default is given without quotes, as a user would type it; the quotes in DEFAULT 'none' are
  // added when the lines are built. Many expected texts below depend on these two fields, so a
  // change here changes them too.
  return {Field("ID", "INTEGER", "KAN"), Field("NAME", "NVARCHAR", "UC", "50", "none")};
}

// The first column of each row a query answers for one table, the table
// bound as :T.
QStringList RowsFor(SqlConnection& connection, const QString& sql, const QString& table) {
  SqlQuery query(&connection);
  query.Prepare(sql, {{":T", table}});
  query.Open();
  QStringList rows;
  // Only column 0 is read, so a query that wants several values for each row has to join them into
  // one text itself.
  for (int row = 0; row < query.RecordCount(); ++row) rows.append(query.Value(row, 0));
  return rows;
}
}  // namespace

// A slot with a partner ending in _data runs once for each row of that partner. The rows share the
// temporary directory and the counter, but no connection and no database file.
class TestTableDesign : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;
  // Never set back, so a number is not used twice while this object lives.
  int FDatabases = 0;

  // A connection to a database file of its own, created on first use.
  void UseNewDatabase(SqlConnection& connection) {
    DataModule::ConfigureConnection(&connection, false);
    // The counter is raised before it is used, giving design1.db, design2.db and so on. Many data
    // rows create a table named t; in a shared file the second of them would fail because the
    // table exists, and the engine's answer would say nothing about the design.
    connection.SetDatabase(FDir.filePath(QStringLiteral("design%1.db").arg(++FDatabases)));
  }

 private slots:
  void newRecord_data() {
    // The enum travels as an int and is cast back in the test, so it needs no metatype of its own.
    QTest::addColumn<int>("databaseType");
    QTest::addColumn<QStringList>("types");
    // The comparison covers the order of the types as well as their names. MS SQL expects a
    // shorter list and MySQL an empty one.
    QTest::newRow("SQLite") << int(DatabaseType::dtSQLite)
                            << QStringList{"INTEGER", "NVARCHAR", "TEXT", "BLOB", "REAL", "NUMERIC"};
    QTest::newRow("MS SQL") << int(DatabaseType::dtMSSQL) << QStringList{"INTEGER", "BLOB"};
    QTest::newRow("MySQL") << int(DatabaseType::dtMYSql) << QStringList{};
  }
  void newRecord() {
    QFETCH(int, databaseType);
    QFETCH(QStringList, types);
    const FieldDefinition field(static_cast<DatabaseType>(databaseType));
    QCOMPARE(field.EditType, FieldEditType::etNone);
    QCOMPARE(field.FieldTypeArray, types);
    // A fresh record already gives all nine cells: three empty texts, five flags written as
    // "False" rather than left empty, and an empty default.
    QCOMPARE(field.RowCells(), (QStringList{"", "", "", "False", "False", "False", "False", "False", ""}));
  }

  // The flags alternate, True False True False True in the first half and the opposite in the
  // second. Two neighbouring columns that changed places would show, and so would a flag stuck at
  // one value.
  void eachValueHasItsColumn() {
    FieldDefinition saved;
    saved.FieldName = "n";
    saved.FieldType = "NVARCHAR";
    saved.FieldSize = "8";
    saved.KeyField = true;
    saved.NotNull = true;
    saved.CaseSensitivity = true;
    saved.DefaultValue = "d";
    QCOMPARE(saved.RowCells(), (QStringList{"n", "NVARCHAR", "8", "True", "False", "True", "False", "True", "d"}));

    FieldDefinition read;
    read.ReadRow({"m", "TEXT", "", "False", "True", "False", "True", "False", ""});
    QCOMPARE(read.FieldName, QStringLiteral("m"));
    QCOMPARE(read.FieldType, QStringLiteral("TEXT"));
    QVERIFY(!read.KeyField);
    QVERIFY(read.AutoIncField);
    QVERIFY(!read.NotNull);
    QVERIFY(read.OnlyValue);
    QVERIFY(!read.CaseSensitivity);
  }

  // Modify reads the selected row into a fresh record and saving writes it
  // back: the flags come back as "True" or "False", the texts unchanged.
  void rowToRecordAndBack_data() {
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("saved");
    const QStringList keyRow{"ID", "INTEGER", "", "True", "True", "True", "False", "False", ""};
    // A row in the form that saving writes must come back identical, so opening and saving a field
    // without a change leaves the grid as it was.
    QTest::newRow("saved row unchanged") << keyRow << keyRow;
    QTest::newRow("texts kept with their blanks")
        << QStringList{" my name ", "nvarchar", " 10 ", "False", "False", "False", "False", "False", " 'x' "}
        << QStringList{" my name ", "nvarchar", " 10 ", "False", "False", "False", "False", "False", " 'x' "};
    // Flags are trimmed and compared without regard to letter case: " FALSE " and "tRuE " are both
    // understood and come back in the standard spelling. The text cells of the row above get no
    // such treatment.
    QTest::newRow("any letter case, blanks around")
        << QStringList{"a", "TEXT", "", "true", " FALSE ", "TRUE", "false", "tRuE ", ""}
        << QStringList{"a", "TEXT", "", "True", "False", "True", "False", "True", ""};
    // A flag that reads as a number is true unless its value is zero. "-2" and "2.5" give True,
    // while "0.0" gives False although its text differs from "0".
    QTest::newRow("numbers: zero is false")
        << QStringList{"a", "TEXT", "", "1", "0", "-2", "0.0", "2.5", ""}
        << QStringList{"a", "TEXT", "", "True", "False", "True", "False", "True", ""};
    // The whole text has to be a number or one of the two words. "1x" is not read as 1, and "yes",
    // "T" and "on" are not taken as true.
    QTest::newRow("other texts are false")
        << QStringList{"a", "TEXT", "", "yes", "", "T", "1x", "on", ""}
        << QStringList{"a", "TEXT", "", "False", "False", "False", "False", "False", ""};
    // A row may be shorter than nine cells. With two given, the other seven are filled in: an
    // empty size, five False flags and an empty default.
    QTest::newRow("missing cells are empty")
        << QStringList{"a", "REAL"}
        << QStringList{"a", "REAL", "", "False", "False", "False", "False", "False", ""};
  }
  void rowToRecordAndBack() {
    QFETCH(QStringList, row);
    QFETCH(QStringList, saved);
    FieldDefinition field(DatabaseType::dtSQLite);
    // The edit type and the type list are not part of a row, so both are set before reading and
    // must still be there afterwards. A ReadRow that reset the whole record would fail here.
    field.EditType = FieldEditType::etEdit;
    field.ReadRow(row);
    QCOMPARE(field.EditType, FieldEditType::etEdit);
    QCOMPARE(field.FieldTypeArray, FieldDefinition::SQLiteFieldTypes());
    QCOMPARE(field.RowCells(), saved);
  }

  // The lines are compared exactly, blanks included. Each clause brings its own blanks, which
  // explains the double blanks between clauses and the blank before a comma after a clause. A
  // field with only name and type gets its comma directly, as in " n INTEGER, ".
  void createTableLines_data() {
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Indexes>("indexes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("worked example") << "Person" << PersonFields() << Indexes{}
                                    << QStringList{" CREATE TABLE Person ( ",
                                                   " ID INTEGER NOT NULL  PRIMARY KEY  AUTOINCREMENT , ",
                                                   " NAME NVARCHAR (50)  DEFAULT 'none'  UNIQUE  COLLATE NOCASE ",
                                                   " ); "};
    // The type is compared without regard to letter case when deciding on the size, but is written
    // as it was typed.
    QTest::newRow("lower-case nvarchar keeps its type")
        << "t" << Fields{Field("x", "nvarchar", "", "10")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " x nvarchar (10) ", " ); "};
    QTest::newRow("size only for NVARCHAR")
        << "t" << Fields{Field("n", "INTEGER", "", "10"), Field("s", "TEXT", "", "10")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " n INTEGER, ", " s TEXT", " ); "};
    // Blanks around the numbers and the comma are dropped, so " 10 , 2 " becomes (10,2).
    QTest::newRow("two-part size without its blanks")
        << "t" << Fields{Field("p", "NVARCHAR", "", " 10 , 2 ")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " p NVARCHAR (10,2) ", " ); "};
    // A size stands in the statement without quotes, so a text that is no number is left out as a
    // whole. It is not shortened to its leading 10.
    QTest::newRow("size that is no number left out")
        << "t" << Fields{Field("p", "NVARCHAR", "", "10); DROP TABLE x; --"), Field("q", "NVARCHAR", "")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " p NVARCHAR, ", " q NVARCHAR", " ); "};
    // Even a number is written as a quoted text. On an INTEGER column the engine's type affinity
    // turns '0' back into the number 0 when a row is stored.
    QTest::newRow("default 0 in quotes")
        << "t" << Fields{Field("n", "INTEGER", "", "", "0")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " n INTEGER DEFAULT '0' ", " ); "};
    QTest::newRow("quote in a default doubled")
        << "t" << Fields{Field("s", "TEXT", "N", "", "it's")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " s TEXT NOT NULL  DEFAULT 'it''s' ", " ); "};
    // These four words are recognised after trimming and in any letter case, then written trimmed
    // but in the case typed. In quotes, current_timestamp would be stored as that word instead of
    // the time of the insert.
    QTest::newRow("engine's own defaults bare")
        << "t"
        << Fields{Field("at", "TEXT", "", "", " current_timestamp "), Field("d", "TEXT", "", "", "Current_Date"),
                  Field("tm", "TEXT", "", "", "CURRENT_TIME"), Field("v", "TEXT", "", "", "NULL")}
        << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " at TEXT DEFAULT current_timestamp , ",
                       " d TEXT DEFAULT Current_Date , ", " tm TEXT DEFAULT CURRENT_TIME , ", " v TEXT DEFAULT NULL ",
                       " ); "};
    // Only an empty default means no default: two blanks are a value and are kept. A special word
    // counts only as the whole text, so "NULL value" is quoted like any other.
    QTest::newRow("defaults that are values")
        << "t" << Fields{Field("a", "TEXT", "", "", "  "), Field("b", "TEXT", "", "", "NULL value")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " a TEXT DEFAULT '  ' , ", " b TEXT DEFAULT 'NULL value' ", " ); "};
    QTest::newRow("only the case mark, then the last row")
        << "t" << Fields{Field("a", "TEXT", "C"), Field("b", "TEXT")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " a TEXT COLLATE NOCASE , ", " b TEXT", " ); "};
    QTest::newRow("single row without comma")
        << "t" << Fields{Field("a", "TEXT", "NU")} << Indexes{}
        << QStringList{" CREATE TABLE t ( ", " a TEXT NOT NULL  UNIQUE ", " ); "};
    // A name is quoted if it is a reserved word, contains a blank, a quote or a letter outside
    // ASCII, or starts with a digit; _ok1 stays bare. A quote inside is doubled, so a"b becomes
    // "a""b". Table, field, index and index column names follow the same rule.
    QTest::newRow("names that need quotes")
        << "order"
        << Fields{Field("my col", "TEXT"), Field("1abc", "TEXT"), Field("a\"b", "TEXT"), Field("名称", "TEXT"),
                  Field("_ok1", "TEXT")}
        << Indexes{Index("index", {"my col", "_ok1"})}
        << QStringList{" CREATE TABLE \"order\" ( ", " \"my col\" TEXT, ", " \"1abc\" TEXT, ", " \"a\"\"b\" TEXT, ",
                       " \"名称\" TEXT, ", " _ok1 TEXT", " ); ",
                       " CREATE INDEX \"index\" ON \"order\" ( \"my col\", _ok1 ); "};
    // Trimming the field name as well would create a column other than the one designed. Its outer
    // blanks are kept, and they in turn make the quotes necessary.
    QTest::newRow("table name trimmed, field name not")
        << "  Person  " << Fields{Field(" id ", "INTEGER", "K")} << Indexes{}
        << QStringList{" CREATE TABLE Person ( ", " \" id \" INTEGER PRIMARY KEY ", " ); "};
    // With two key fields the clause moves from the field lines to a line of its own before the
    // closing bracket. The last field, c, then needs a comma, which it would not have with a
    // single key.
    QTest::newRow("key of several fields")
        << "Pair" << Fields{Field("a", "INTEGER", "KN"), Field("key part", "TEXT", "K"), Field("c", "TEXT")}
        << Indexes{}
        << QStringList{" CREATE TABLE Pair ( ", " a INTEGER NOT NULL , ", " \"key part\" TEXT, ", " c TEXT, ",
                       " PRIMARY KEY ( a, \"key part\" ) ", " ); "};
    // The field part becomes one empty line, so the box still shows the frame of the statement.
    // The engine does not accept this text; designProblems has the matching fault.
    QTest::newRow("no fields") << "t" << Fields{} << Indexes{}
                               << QStringList{" CREATE TABLE t ( ", "", " ); "};
    QTest::newRow("indexes")
        << "Person" << PersonFields()
        << Indexes{Index("ix_name", {"NAME"}), Index("ux name id", {"NAME", "ID"}, true)}
        << QStringList{" CREATE TABLE Person ( ", " ID INTEGER NOT NULL  PRIMARY KEY  AUTOINCREMENT , ",
                       " NAME NVARCHAR (50)  DEFAULT 'none'  UNIQUE  COLLATE NOCASE ", " ); ",
                       " CREATE INDEX ix_name ON Person ( NAME ); ",
                       " CREATE UNIQUE INDEX \"ux name id\" ON Person ( NAME, ID ); "};
  }
  void createTableLines() {
    QFETCH(QString, tableName);
    QFETCH(Fields, fields);
    QFETCH(Indexes, indexes);
    QFETCH(QStringList, lines);
    QCOMPARE(CreateTableLines(tableName, fields, indexes), lines);
  }

  // What runs is what the box shows: the CREATE TABLE lines joined by line
  // breaks, then each index line.
  void statementsAreTheShownLines() {
    // Each list entry holds one complete statement, so the callers below can hand them to the
    // connection one at a time. The index statements come after the table they refer to.
    const QStringList statements =
        CreateTableStatements("Person", PersonFields(), {Index("ix_name", {"NAME"}), Index("ux", {"ID"}, true)});
    QCOMPARE(statements, (QStringList{" CREATE TABLE Person ( \n"
                                      " ID INTEGER NOT NULL  PRIMARY KEY  AUTOINCREMENT , \n"
                                      " NAME NVARCHAR (50)  DEFAULT 'none'  UNIQUE  COLLATE NOCASE \n"
                                      " ); ",
                                      " CREATE INDEX ix_name ON Person ( NAME ); ",
                                      " CREATE UNIQUE INDEX ux ON Person ( ID ); "}));
  }

  // Each case also records whether the engine itself refuses the statements;
  // where it does not, the fault is one the designer refuses on its own.
  void designProblems_data() {
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Indexes>("indexes");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("engineRefuses");
    const Fields ab{Field("a", "INTEGER"), Field("b", "TEXT")};
    // The index names its column "name" while the field is "NAME", so this row also shows that
    // columns are matched without regard to ASCII letter case.
    QTest::newRow("fine") << "Person" << PersonFields() << Indexes{Index("ix", {"name"})} << QStringList{} << false;
    QTest::newRow("table name of blanks") << "  " << ab << Indexes{} << QStringList{" 数据表名称不能为空 "} << false;
    QTest::newRow("reserved table name")
        << "SQLITE_t" << ab << Indexes{}
        << QStringList{" 数据表名称 <SQLITE_t> 以 sqlite_ 开头, 这样的名称由数据库引擎保留 "} << true;
    QTest::newRow("no fields") << "t" << Fields{} << Indexes{} << QStringList{" 数据表至少要有一个字段 "} << true;
    // Unnamed fields are reported by position, counted from one. A name of blanks counts as empty
    // here, yet to the engine "" and "  " are two valid, different column names.
    QTest::newRow("empty field names")
        << "t" << Fields{Field("a", "INTEGER"), Field("", "TEXT"), Field("  ", "TEXT")} << Indexes{}
        << QStringList{" 第 2 个字段 的字段名称不能为空 ", " 第 3 个字段 的字段名称不能为空 "} << false;
    // Three equal names give one message, not two. It shows the first repetition as typed, here
    // <NAME>.
    QTest::newRow("names equal in ASCII letter case")
        << "t" << Fields{Field("Name", "TEXT"), Field("NAME", "TEXT"), Field("name", "TEXT")} << Indexes{}
        << QStringList{" 字段名称 <NAME> 重复 "} << true;
    // SQLite folds only ASCII letters when it compares names, so these are two columns. Folding
    // with full Unicode rules would refuse a design that the engine accepts.
    QTest::newRow("other letters differ in case")
        << "t" << Fields{Field("Ä", "TEXT"), Field("ä", "TEXT")} << Indexes{} << QStringList{} << false;
    // Auto increment needs a field that is the only key and has the type INTEGER. This row and the
    // next two each break one part of that rule: the type, the single key, and the key itself.
    QTest::newRow("auto increment on a text key")
        << "t" << Fields{Field("a", "TEXT", "KA")} << Indexes{}
        << QStringList{" 字段 <a> 不能自动递增: 只有类型为 INTEGER 的唯一主键字段才能自动递增 "} << true;
    QTest::newRow("auto increment in a key of two fields")
        << "t" << Fields{Field("a", "INTEGER", "KA"), Field("b", "INTEGER", "K")} << Indexes{}
        << QStringList{" 字段 <a> 不能自动递增: 只有类型为 INTEGER 的唯一主键字段才能自动递增 "} << true;
    QTest::newRow("auto increment without key")
        << "t" << Fields{Field("a", "INTEGER", "A")} << Indexes{}
        << QStringList{" 字段 <a> 不能自动递增: 只有类型为 INTEGER 的唯一主键字段才能自动递增 "} << true;
    // The type is trimmed and compared without regard to letter case before the rule is applied.
    QTest::newRow("auto increment on a lower-case integer key")
        << "t" << Fields{Field("a", " integer ", "KA")} << Indexes{} << QStringList{} << false;
    QTest::newRow("NVARCHAR without size")
        << "t" << Fields{Field("s", "NVARCHAR", "", "  ")} << Indexes{}
        << QStringList{" 字段 <s> 的类型为 NVARCHAR, 必须输入字段大小 "} << false;
    // The forms refused are three parts, a sign, a part missing after the comma, and digits
    // outside ASCII. The engine accepts all four designs because the generated lines leave such
    // sizes out, so without this check the size would vanish unnoticed.
    QTest::newRow("sizes that are no numbers")
        << "t"
        << Fields{Field("s", "nvarchar", "", "1,2,3"), Field("t", "NVARCHAR", "", "-5"),
                  Field("u", "NVARCHAR", "", "10,"), Field("v", "NVARCHAR", "", "١٠")}
        << Indexes{}
        << QStringList{" 字段 <s> 的字段大小 <1,2,3> 无效, 应为一个数字或以逗号分开的两个数字 ",
                       " 字段 <t> 的字段大小 <-5> 无效, 应为一个数字或以逗号分开的两个数字 ",
                       " 字段 <u> 的字段大小 <10,> 无效, 应为一个数字或以逗号分开的两个数字 ",
                       " 字段 <v> 的字段大小 <١٠> 无效, 应为一个数字或以逗号分开的两个数字 "}
        << false;
    QTest::newRow("size of another type not read")
        << "t" << Fields{Field("n", "INTEGER", "", "abc")} << Indexes{} << QStringList{} << false;
    QTest::newRow("index without a name")
        << "t" << ab << Indexes{Index("", {"a"})} << QStringList{" 第 1 个索引 的索引名称不能为空 "} << false;
    QTest::newRow("index without columns")
        << "t" << ab << Indexes{Index("ix", {})} << QStringList{" 索引 <ix> 没有索引字段 "} << true;
    // Only the column that is missing is named; a exists and brings no message.
    QTest::newRow("index on a column that is no field")
        << "t" << ab << Indexes{Index("ix", {"a", "c"})} << QStringList{" 索引 <ix> 的字段 <c> 不是数据表的字段 "}
        << true;
    QTest::newRow("index column in another letter case")
        << "t" << ab << Indexes{Index("ix", {"B", "A"})} << QStringList{} << false;
    QTest::newRow("two indexes with one name")
        << "t" << ab << Indexes{Index("ix", {"a"}), Index("IX", {"b"})} << QStringList{" 索引名称 <IX> 重复 "}
        << true;
    // Tables and indexes share one set of names in SQLite. The table name is trimmed before the
    // comparison, so " t " and "T" clash.
    QTest::newRow("index named like the table")
        << " t " << ab << Indexes{Index("T", {"a"})} << QStringList{" 索引名称 <T> 与数据表名称相同 "} << true;
    QTest::newRow("reserved index name")
        << "t" << ab << Indexes{Index("sqlite_ix", {"a"})}
        << QStringList{" 索引名称 <sqlite_ix> 以 sqlite_ 开头, 这样的名称由数据库引擎保留 "} << true;
    // The first field has a text key with auto increment. The second repeats the name and lacks a
    // size, and its two faults come in that order. The index fault follows last.
    QTest::newRow("several faults, table first, then fields in order")
        << "" << Fields{Field("a", "TEXT", "KA"), Field("a", "NVARCHAR")} << Indexes{Index("ix", {})}
        << QStringList{" 数据表名称不能为空 ", " 字段 <a> 不能自动递增: 只有类型为 INTEGER 的唯一主键字段才能自动递增 ",
                       " 字段名称 <a> 重复 ", " 字段 <a> 的类型为 NVARCHAR, 必须输入字段大小 ",
                       " 索引 <ix> 没有索引字段 "}
        << true;
  }
  void designProblems() {
    QFETCH(QString, tableName);
    QFETCH(Fields, fields);
    QFETCH(Indexes, indexes);
    QFETCH(QStringList, problems);
    QFETCH(bool, engineRefuses);
    QCOMPARE(DesignProblems(tableName, fields, indexes), problems);

    // The statements are run even when faults were found, since CreateTableStatements does not
    // check the design itself. This shows which faults the engine would have caught.
    SqlConnection connection;
    UseNewDatabase(connection);
    bool refused = false;
    try {
      // The first refusal leaves the loop, so later statements are not tried. For an index fault
      // the table has already been created by then, and the case still counts as refused.
      for (const QString& statement : CreateTableStatements(tableName, fields, indexes))
        connection.ExecuteOne(statement);
    } catch (const SqlError&) {
      refused = true;
    }
    QCOMPARE(refused, engineRefuses);
  }

  // The statements run one by one on a real database; the table, its key
  // and its indexes read back as designed.
  void engineMakesTheDesign_data() {
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Indexes>("indexes");
    QTest::addColumn<QString>("createdName");
    // name|declared type|not null|default|position in the key
    QTest::addColumn<QStringList>("columns");
    // name|unique|origin|columns with their collation
    QTest::addColumn<QStringList>("indexList");
    // UNIQUE makes the engine add an index of its own, with origin u and the column's NOCASE
    // collation. The key ID brings none, because a single INTEGER PRIMARY KEY is the row id
    // itself.
    QTest::newRow("worked example")
        << "Person" << PersonFields() << Indexes{} << "Person"
        << QStringList{"ID|INTEGER|1||1", "NAME|NVARCHAR (50)|0|'none'|0"}
        << QStringList{"sqlite_autoindex_Person_1|1|u|NAME NOCASE"};
    // The composite key gets an automatic index with origin pk in field order, while the designed
    // index keeps its own order, 名称 first. 名称 is a key part without the not null mark, and SQLite
    // reports it as nullable.
    QTest::newRow("key of several fields, indexes, quoted names")
        << "order"
        << Fields{Field("my col", "INTEGER", "KN"), Field("名称", "NVARCHAR", "K", " 20 , 0 "),
                  Field("a\"b", "TEXT", "", "", "it's"), Field("at", "TEXT", "", "", "current_timestamp"),
                  Field("1abc", "REAL", "", "", "0")}
        << Indexes{Index("index", {"名称", "my col"}, true), Index("ix a\"b", {"a\"b"})} << "order"
        << QStringList{"my col|INTEGER|1||1", "名称|NVARCHAR (20,0)|0||2", "a\"b|TEXT|0|'it''s'|0",
                       "at|TEXT|0|current_timestamp|0", "1abc|REAL|0|'0'|0"}
        << QStringList{"index|1|c|名称 BINARY,my col BINARY", "ix a\"b|0|c|a\"b BINARY",
                       "sqlite_autoindex_order_1|1|pk|my col BINARY,名称 BINARY"};
    QTest::newRow("blanks around the names")
        << "  spaced  " << Fields{Field(" id ", "INTEGER", "KA"), Field("v", "TEXT", "", "", "NULL")} << Indexes{}
        << "spaced" << QStringList{" id |INTEGER|0||1", "v|TEXT|0|NULL|0"} << QStringList{};
  }
  void engineMakesTheDesign() {
    QFETCH(QString, tableName);
    QFETCH(Fields, fields);
    QFETCH(Indexes, indexes);
    QFETCH(QString, createdName);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, indexList);
    // Checked first, so that a design the designer itself would refuse is reported as such and not
    // as an engine error. The second call only supplies the text for the failure.
    QVERIFY2(DesignProblems(tableName, fields, indexes).isEmpty(),
             qPrintable(DesignProblems(tableName, fields, indexes).join('|')));

    SqlConnection connection;
    UseNewDatabase(connection);
    try {
      for (const QString& statement : CreateTableStatements(tableName, fields, indexes))
        connection.ExecuteOne(statement);
    } catch (const SqlError& error) {
      QFAIL(qPrintable(error.Message()));
    }
    QCOMPARE(RowsFor(connection,
                     "SELECT name || '|' || type || '|' || \"notnull\" || '|' || ifnull(dflt_value, '') || '|' || pk "
                     "FROM pragma_table_info(:T) ORDER BY cid",
                     createdName),
             columns);
    QCOMPARE(RowsFor(connection,
                     "SELECT l.name || '|' || l.\"unique\" || '|' || l.origin || '|' || "
                     "(SELECT group_concat(c, ',') FROM (SELECT name || ' ' || coll AS c "
                     "FROM pragma_index_xinfo(l.name) WHERE key ORDER BY seqno)) "
                     "FROM pragma_index_list(:T) AS l ORDER BY l.name",
                     createdName),
             indexList);
  }
};

TABULON_TEST_MAIN(TestTableDesign)
#include "tst_tabledesign.moc"
