// Reading SQL text: statements, leading words, names and created objects.
#include <QTest>

#include "data/SqlScript.h"
#include "support/TestMain.h"

using namespace SqlScript;

class TestSqlScript : public QObject {
  Q_OBJECT
 private slots:
  void splitStatements_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("one") << "SELECT 1" << QStringList{"SELECT 1"};
    QTest::newRow("two with blanks") << " INSERT INTO t VALUES (1);\n INSERT INTO t VALUES (2); "
                                     << QStringList{"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"};
    QTest::newRow("semicolons in strings and names")
        << "INSERT INTO \"a;b\" VALUES ('x;y', [c;d], `e;f`); SELECT 2"
        << QStringList{"INSERT INTO \"a;b\" VALUES ('x;y', [c;d], `e;f`)", "SELECT 2"};
    QTest::newRow("comments") << "-- a; b\nSELECT 1; /* c; d */ SELECT 2;; -- end"
                              << QStringList{"-- a; b\nSELECT 1", "/* c; d */ SELECT 2"};
    QTest::newRow("only comments") << "-- nothing\n/* at all */" << QStringList{};
    QTest::newRow("trigger body") << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; DELETE FROM u; END; SELECT 3"
                                  << QStringList{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; DELETE FROM u; END",
                                                 "SELECT 3"};
    QTest::newRow("quote doubled") << "SELECT 'it''s; fine'; SELECT 4" << QStringList{"SELECT 'it''s; fine'", "SELECT 4"};
  }
  void splitStatements() {
    QFETCH(QString, text);
    QFETCH(QStringList, statements);
    QCOMPARE(SplitStatements(text), statements);
  }

  void leadingWordSkipsComments_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << "select * from t" << "SELECT";
    QTest::newRow("line comment") << "-- first\n  update t set a = 1" << "UPDATE";
    QTest::newRow("block comment") << "/* x */delete from t" << "DELETE";
    QTest::newRow("only a comment") << "-- nothing" << "";
    QTest::newRow("parenthesis") << "(SELECT 1)" << "";
  }
  void leadingWordSkipsComments() {
    QFETCH(QString, statement);
    QFETCH(QString, word);
    QCOMPARE(LeadingWord(statement), word);
  }

  void plainName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plain");
    QTest::newRow("semicolon") << "t5;" << "t5";
    QTest::newRow("double quotes") << "\"my table\"" << "my table";
    QTest::newRow("brackets") << "[订单];" << "订单";
    QTest::newRow("backticks") << " `x` " << "x";
    QTest::newRow("unbalanced") << "\"x" << "\"x";
  }
  void plainName() {
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QCOMPARE(PlainName(name), plain);
  }

  void tableName_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("name");
    QTest::newRow("select") << "select * from \"my table\" where 1" << "my table";
    QTest::newRow("insert glued") << "INSERT INTO t1(a,b) VALUES(1,2)" << "t1";
    QTest::newRow("update") << "UPDATE [订单] SET a = 1" << "订单";
    QTest::newRow("drop if exists") << "DROP TABLE IF EXISTS main.t5" << "t5";
    QTest::newRow("alter") << "ALTER TABLE `x y` RENAME TO z" << "x y";
    QTest::newRow("create if not exists") << "CREATE TABLE IF NOT EXISTS t3 (x)" << "t3";
    QTest::newRow("drop view") << "DROP VIEW v" << "";
    QTest::newRow("pragma") << "PRAGMA table_info(t)" << "";
  }
  void tableName() {
    QFETCH(QString, statement);
    QFETCH(QString, name);
    QCOMPARE(TableName(statement), name);
  }

  void tableNameAsWritten_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("select") << "SELECT * FROM Orders WHERE id > 5" << "Orders";
    QTest::newRow("lower case, lines") << "select *\r\nfrom\r\n  Orders\nwhere id > 5" << "Orders";
    QTest::newRow("insert") << "INSERT INTO t1 (a, b) VALUES (1, 2)" << "t1";
    QTest::newRow("insert glued") << "INSERT INTO t1(a,b) VALUES(1,2)" << "t1(a,b)";
    QTest::newRow("update") << "UPDATE t2 SET a = 1" << "t2";
    QTest::newRow("delete") << "  delete from t8 where 1" << "t8";
    QTest::newRow("create if not exists") << "CREATE TABLE IF NOT EXISTS t3 (x)" << "t3";
    QTest::newRow("create index") << "CREATE INDEX i1 ON t4 (x)" << "";
    QTest::newRow("drop keeps semicolon") << "DROP TABLE t5;" << "t5;";
    QTest::newRow("alter") << "ALTER TABLE t6 RENAME TO t7" << "t6";
    QTest::newRow("nothing after keyword") << "SELECT a FROM" << "";
    QTest::newRow("pragma") << "PRAGMA table_info(t)" << "";
    QTest::newRow("not a keyword") << "SELECTED x FROM y" << "";
    QTest::newRow("keyword twice") << "SELECT * FROM FROM t" << "FROM";
    QTest::newRow("empty") << "" << "";
  }
  void tableNameAsWritten() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(TableNameAsWritten(statement), expected);
  }

  void formatCreateTableText() {
    const QString indent(30, QLatin1Char(' '));
    const QString lead(15, QLatin1Char(' '));
    const QChar cr(13);
    QCOMPARE(FormatCreateTableText(QStringLiteral("CREATE TABLE [T] (ID INTEGER, NAME TEXT)")),
             lead + "CREATE TABLE T " + cr + indent + "(" + cr + indent + "ID INTEGER," + cr + indent +
                 " NAME TEXT" + cr + indent + ")");
    // Only the first parenthesis opens the column block; every comma breaks.
    QCOMPARE(FormatCreateTableText(QStringLiteral("CREATE TABLE t (a NUMERIC(10,2))")),
             lead + "CREATE TABLE t " + cr + indent + "(" + cr + indent + "a NUMERIC(10," + cr + indent + "2)" + cr +
                 indent + ")");
    QCOMPARE(FormatCreateTableText(QString()), QString(14, QLatin1Char(' ')) + cr + indent + ")");
  }

  void createdObject_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("table") << "CREATE TABLE t (ID INTEGER)" << "TABLE" << "t";
    QTest::newRow("glued parenthesis") << "create table t(a)" << "TABLE" << "t";
    QTest::newRow("if not exists") << "CREATE TABLE IF NOT EXISTS t3 (x)" << "TABLE" << "t3";
    QTest::newRow("temp, quoted") << "CREATE TEMP TABLE \"my t\" (x)" << "TABLE" << "my t";
    QTest::newRow("schema") << "CREATE TABLE main.[顾客] (x)" << "TABLE" << "顾客";
    QTest::newRow("view") << "CREATE VIEW v AS SELECT 1" << "VIEW" << "v";
    QTest::newRow("unique index") << "CREATE UNIQUE INDEX i1 ON t4 (x)" << "INDEX" << "i1";
    QTest::newRow("trigger") << "CREATE TRIGGER IF NOT EXISTS tr AFTER INSERT ON t BEGIN SELECT 1; END"
                             << "TRIGGER" << "tr";
    QTest::newRow("not a create") << "DROP TABLE t" << "" << "";
  }
  void createdObject() {
    QFETCH(QString, statement);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const CreatedObjectInfo object = CreatedObject(statement);
    QCOMPARE(object.Kind, kind);
    QCOMPARE(object.Name, name);
  }
};

TABULON_TEST_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
