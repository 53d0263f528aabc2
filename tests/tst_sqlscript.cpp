// Reading SQL text: statements, leading words, names, and the objects
// CREATE, ALTER and DROP statements touch.
#include <QTest>

#include "data/sqltext/SqlScript.h"
#include "support/TestMain.h"

using namespace SqlScript;

// Each check is a pair of slots: the one ending in _data fills a table of named rows, and Qt Test
// runs the slot of the same name once for each row, where QFETCH reads the columns by name and
// type. The functions under test take plain strings and hand back strings, lists or small structs,
// so no database or window is needed and no slot depends on what another left behind. A new case
// is normally just a new row; a renamed or retyped column must change in both slots of its pair.
class TestSqlScript : public QObject {
  Q_OBJECT
 private slots:
  // The expected pieces come without surrounding blanks and without the semicolon that ended them.
  // The rows are about telling that semicolon from one that is only part of a string, a name, a
  // comment or a trigger body.
  void splitStatements_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("one") << "SELECT 1" << QStringList{"SELECT 1"};
    QTest::newRow("two with blanks") << " INSERT INTO t VALUES (1);\n INSERT INTO t VALUES (2); "
                                     << QStringList{"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"};
    // All four ways of quoting hide a semicolon here: double quotes, single quotes, brackets and
    // backticks. Only the one after the closing parenthesis splits, which leaves two statements.
    QTest::newRow("semicolons in strings and names")
        << "INSERT INTO \"a;b\" VALUES ('x;y', [c;d], `e;f`); SELECT 2"
        << QStringList{"INSERT INTO \"a;b\" VALUES ('x;y', [c;d], `e;f`)", "SELECT 2"};
    // A comment stays with the statement that follows it, so the first piece starts at "-- a; b".
    // Neither the empty stretch between the two semicolons nor the closing comment makes a piece
    // of its own.
    QTest::newRow("comments") << "-- a; b\nSELECT 1; /* c; d */ SELECT 2;; -- end"
                              << QStringList{"-- a; b\nSELECT 1", "/* c; d */ SELECT 2"};
    QTest::newRow("only comments") << "-- nothing\n/* at all */" << QStringList{};
    // The semicolons after "a = 1" and after "u" belong to the body. The split comes at the one
    // after END, and END itself stays in the trigger's text.
    QTest::newRow("trigger body") << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; DELETE FROM u; END; SELECT 3"
                                  << QStringList{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; DELETE FROM u; END",
                                                 "SELECT 3"};
    // The two quotes in "it''s" are one escaped quote, so the literal goes on and the semicolon
    // before "fine" is still inside it.
    QTest::newRow("quote doubled") << "SELECT 'it''s; fine'; SELECT 4" << QStringList{"SELECT 'it''s; fine'", "SELECT 4"};
    // Only an END right after a ";" closes a trigger body; CASE … END does not.
    QTest::newRow("CASE END inside a trigger")
        << "CREATE TRIGGER tr AFTER UPDATE ON t BEGIN UPDATE t SET a = CASE WHEN 1 THEN 2 END; END; SELECT 5"
        << QStringList{"CREATE TRIGGER tr AFTER UPDATE ON t BEGIN UPDATE t SET a = CASE WHEN 1 THEN 2 END; END",
                       "SELECT 5"};
    // TEMP may stand between CREATE and TRIGGER, and keywords count in lower case too. The comment
    // after "end" comes before the closing semicolon, so it remains part of the trigger's text.
    QTest::newRow("temp trigger, comment before the semicolon")
        << "create temp trigger tr after insert on t begin\n delete from u; end -- done\n; select 6"
        << QStringList{"create temp trigger tr after insert on t begin\n delete from u; end -- done", "select 6"};
    // A quoted "END" right after a semicolon stands just where the closing keyword would. Compared
    // by its letters alone it would end the trigger too early and split off "SELECT 2" as a
    // statement.
    QTest::newRow("quoted END is a name") << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; \"END\"; SELECT 2; END; SELECT 7"
                                          << QStringList{"CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; \"END\"; SELECT 2; END",
                                                         "SELECT 7"};
    // BEGIN opens a body only within a CREATE TRIGGER. Here it is a statement of its own, as is
    // END, and the name trigger_log must not pass for the keyword TRIGGER, or the semicolons up to
    // END would stop splitting.
    QTest::newRow("transaction is no trigger")
        << "BEGIN; CREATE TABLE trigger_log (a); INSERT INTO trigger_log VALUES (1); END; SELECT 8"
        << QStringList{"BEGIN", "CREATE TABLE trigger_log (a)", "INSERT INTO trigger_log VALUES (1)", "END", "SELECT 8"};

    QString inserts;
    QStringList insertStatements;
    // The text and the expected list are built side by side: the text has a semicolon and a line
    // feed after each INSERT, the list has neither. Both rows below share them.
    for (int k = 0; k < 16000; ++k) {
      inserts += QStringLiteral("INSERT INTO t VALUES (%1);\n").arg(k);
      insertStatements << QStringLiteral("INSERT INTO t VALUES (%1)").arg(k);
    }
    // Without its END the trigger takes the rest; the engine reports it.
    const QString unterminated = "CREATE TRIGGER tr AFTER INSERT ON t BEGIN\n  INSERT INTO u VALUES (0);\n" + inserts;
    // The whole text is one statement, so its last semicolon counts as part of the open body and
    // stays. Only the final line feed goes, which is why the expected value is the trimmed text
    // and not a text cut at a semicolon.
    QTest::newRow("trigger without END keeps the rest") << unterminated << QStringList{unterminated.trimmed()};
    const QString trigger = "CREATE TRIGGER tr AFTER INSERT ON t BEGIN\n  INSERT INTO u VALUES (0);\n  DELETE FROM v;\nEND";
    // Once END has closed the body, semicolons split again: the trigger and the 16000 inserts make
    // 16001 pieces.
    QTest::newRow("many statements after a trigger") << trigger + ";\n" + inserts
                                                     << QStringList{trigger} + insertStatements;
  }
  void splitStatements() {
    QFETCH(QString, text);
    QFETCH(QStringList, statements);
    QCOMPARE(SplitStatements(text), statements);
  }

  // The caret is marked by "|" in the text.
  void statementAtTheCaret_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statement");
    QTest::newRow("inside the second") << "SELECT 1;\nSELECT| 2;\nSELECT 3" << "SELECT 2";
    // A caret that touches the semicolon from behind still belongs to the statement it ends, not
    // to the one that follows on the same line.
    QTest::newRow("right after its semicolon") << "SELECT 1;| SELECT 2" << "SELECT 1";
    // Between two statements the one above wins, even when blank lines separate it from the caret.
    QTest::newRow("on a blank line below") << "SELECT 1;\n\n|\nSELECT 2" << "SELECT 1";
    // With nothing above the caret the first statement is taken. It starts at its leading comment,
    // without the blanks in front of it.
    QTest::newRow("before the first") << "  |  -- c\nSELECT 1; SELECT 2" << "-- c\nSELECT 1";
    QTest::newRow("after the last") << "SELECT 1; SELECT 2;\n|" << "SELECT 2";
    // The caret stands right after a semicolon inside the body, and the answer is the whole
    // trigger, not the DELETE alone. The caret follows the same boundaries as the splitting does.
    QTest::newRow("inside a trigger body")
        << "SELECT 0; CREATE TRIGGER tr AFTER INSERT ON t BEGIN DELETE FROM u;| END; SELECT 9"
        << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN DELETE FROM u; END";
    QTest::newRow("semicolon in a string") << "SELECT 'a;|b'; SELECT 2" << "SELECT 'a;b'";
    QTest::newRow("no statement") << "-- only| a comment" << "";
  }
  void statementAtTheCaret() {
    QFETCH(QString, text);
    QFETCH(QString, statement);
    // Taking the marker out leaves the caret as the offset of the character that followed it: in
    // "SELECT 1;| SELECT 2" it is 9, the blank after the semicolon. Each row needs exactly one
    // marker, since only the first "|" is found and removed.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    const StatementSpan span = StatementForCaret(text, caret);
    // The span holds offsets into the text without the marker, with End one past the last
    // character. A negative Start means no statement, and it is checked first so that it never
    // reaches mid() as a position.
    QCOMPARE(span.Start < 0 ? QString() : text.mid(span.Start, span.End - span.Start), statement);
  }

  // The word comes back in upper case however it was written, so callers can compare it with one
  // spelling. The word also ends at the first character that cannot belong to it, as the "*" in
  // "SELECT*FROM" shows.
  void leadingWordSkipsComments_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << "select * from t" << "SELECT";
    QTest::newRow("line comment") << "-- first\n  update t set a = 1" << "UPDATE";
    QTest::newRow("block comment") << "/* x */delete from t" << "DELETE";
    QTest::newRow("only a comment") << "-- nothing" << "";
    QTest::newRow("parenthesis") << "(SELECT 1)" << "";
    QTest::newRow("glued punctuation") << "SELECT*FROM t" << "SELECT";
    QTest::newRow("quoted name") << "\"select\" x" << "";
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
    // The semicolon has to come off before the brackets are looked at, as the text would otherwise
    // not end in "]".
    QTest::newRow("brackets") << "[订单];" << "订单";
    QTest::newRow("backticks") << " `x` " << "x";
    // A quote without its partner is no quoting, so the text comes back unchanged.
    QTest::newRow("unbalanced") << "\"x" << "\"x";
    QTest::newRow("doubled double quote") << "\"q\"\"t\"" << "q\"t";
    QTest::newRow("doubled backtick") << "`a``b`;" << "a`b";
    // The outer quotes go first, then each doubled quote left inside becomes one: eight characters
    // shrink to the four of "hi" with its quotes.
    QTest::newRow("doubled quotes at the ends") << "\"\"\"hi\"\"\"" << "\"hi\"";
    // Doubling escapes only the quote character that encloses the name. Between brackets the two
    // double quotes are ordinary characters and both stay.
    QTest::newRow("brackets have no escape") << "[a\"\"b]" << "a\"\"b";
    QTest::newRow("string literal as a name") << "'it''s'" << "it's";
    // The text ends in a quote, but that quote is the second half of a doubled one, so the name is
    // never closed and nothing is stripped.
    QTest::newRow("ends inside a doubled quote") << "\"a\"\"" << "\"a\"\"";
    // Looking only at the first and last character would take this for one quoted name. The quote
    // after "a" already closes the first name, so the text is left as it is.
    QTest::newRow("two quoted names") << "\"a\".\"b\"" << "\"a\".\"b\"";
  }
  void plainName() {
    QFETCH(QString, name);
    QFETCH(QString, plain);
    QCOMPARE(PlainName(name), plain);
  }

  // The name is returned bare: quotes undone, schema dropped, and cut where the name ends even if
  // a parenthesis follows without a blank.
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
    QTest::newRow("function call") << "SELECT count(*) FROM t" << "t";
    QTest::newRow("qualified columns") << "SELECT t.a, t.b FROM t WHERE t.a > 1" << "t";
    QTest::newRow("alias and schema") << "SELECT max(a) AS m FROM main.t" << "t";
    QTest::newRow("quoted with a blank") << "SELECT * FROM \"a b\"" << "a b";
    QTest::newRow("lines") << "select *\nfrom\n  t" << "t";
    // Both comments contain the word "from" followed by another name. Only the real FROM counts,
    // and a carriage return, line feed and tab separate it from its table.
    QTest::newRow("comments between") << "SELECT a\n-- from x\n/* from y */ FROM\r\n\tt" << "t";
    // The word "from" stands here as a literal, as a quoted name and as a bracketed alias before
    // the keyword itself appears. None of the three may be taken for it.
    QTest::newRow("from in a literal and a quoted name") << "SELECT 'from', \"from\" AS [from] FROM t" << "t";
    // The first FROM in the text lies inside parentheses and names u. The table wanted is that of
    // the outer SELECT, so nested text has to be passed over.
    QTest::newRow("subquery in the columns") << "SELECT (SELECT max(a) FROM u) AS m FROM t" << "t";
    QTest::newRow("subquery as the source") << "SELECT * FROM (SELECT * FROM u)" << "";
    QTest::newRow("quoted schema") << "DELETE FROM \"main\".\"t t\" WHERE 1" << "t t";
    QTest::newRow("doubled quotes glued") << "CREATE TABLE \"say \"\"hi\"\"\"(a)" << "say \"hi\"";
    // OR REPLACE stands between the verb and the table, so the word right after UPDATE is not
    // always the name.
    QTest::newRow("update or replace") << "UPDATE OR REPLACE t SET a = 1" << "t";
    QTest::newRow("insert or replace") << "INSERT OR REPLACE INTO main.[o d] VALUES (1)" << "o d";
    QTest::newRow("create index names no table") << "CREATE INDEX i ON t (a)" << "";
  }
  void tableName() {
    QFETCH(QString, statement);
    QFETCH(QString, name);
    QCOMPARE(TableName(statement), name);
  }

  // Unlike TableName, this reading hands out the word after the keyword just as it stands, up to
  // the next blank: quotes, schema, semicolon and a glued column list remain. Several statements
  // appear in both tables with different answers, so the two functions cannot replace each other.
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
    // The word after the first FROM is taken without asking whether it is a keyword itself.
    QTest::newRow("keyword twice") << "SELECT * FROM FROM t" << "FROM";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("function call") << "SELECT count(*) FROM t WHERE 1" << "t";
    QTest::newRow("schema kept") << "SELECT a FROM main.t WHERE 1" << "main.t";
    // Quotes do not hold the word together here, so the name is cut at its inner blank; TableName
    // gives the full name for the same statement.
    QTest::newRow("quoted, to the blank") << "SELECT * FROM \"a b\"" << "\"a";
  }
  void tableNameAsWritten() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(TableNameAsWritten(statement), expected);
  }

  // Only the commas between the table's definitions break a line: what
  // stands inside a definition's parentheses, a string literal, a quoted
  // name or a comment reads as it was written.
  void formatCreateTableText_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("lines");
    const QString indent(30, QLatin1Char(' '));
    const QString lead(15, QLatin1Char(' '));
    // The text before the body goes in at 15 blanks, the parentheses and definitions at 30. A
    // blank after a comma is kept, so the second column starts one place further right than the
    // first.
    QTest::newRow("two columns") << "CREATE TABLE [T] (ID INTEGER, NAME TEXT)"
                                 << QStringList{lead + "CREATE TABLE [T] ", indent + "(", indent + "ID INTEGER,",
                                                indent + " NAME TEXT", indent + ")"};
    QTest::newRow("precision and scale") << "CREATE TABLE t (a NUMERIC(10,2))"
                                         << QStringList{lead + "CREATE TABLE t ", indent + "(", indent + "a NUMERIC(10,2)",
                                                        indent + ")"};
    // Two kinds of blanks meet here: the line feed and two blanks before "d" shrink to one blank,
    // while the two blanks inside the literal 'a,b  c' stay. The commas in the CHECK, the literal,
    // the quoted name and the key break no line.
    QTest::newRow("check, default, key, quoted name")
        << "CREATE TABLE t (s TEXT CHECK (s IN ('a','b')),\n  d TEXT DEFAULT 'a,b  c', \"x,y\" INT,\n  PRIMARY KEY (s, d))"
        << QStringList{lead + "CREATE TABLE t ", indent + "(", indent + "s TEXT CHECK (s IN ('a','b')),",
                       indent + " d TEXT DEFAULT 'a,b  c',", indent + " \"x,y\" INT,", indent + " PRIMARY KEY (s, d)",
                       indent + ")"};
    // The line break after "-- first, of two" has to survive, or column b would become part of the
    // comment. The comma within each comment breaks nothing.
    QTest::newRow("comments") << "CREATE TABLE t (a INT, -- first, of two\n b /* the, second */ TEXT)"
                              << QStringList{lead + "CREATE TABLE t ", indent + "(", indent + "a INT,", indent + " -- first, of two",
                                             indent + "b /* the, second */ TEXT", indent + ")"};
    QTest::newRow("after the body") << "CREATE TABLE w (k PRIMARY KEY, v) WITHOUT ROWID"
                                    << QStringList{lead + "CREATE TABLE w ", indent + "(", indent + "k PRIMARY KEY,",
                                                   indent + " v", indent + ") WITHOUT ROWID"};
  }
  void formatCreateTableText() {
    QFETCH(QString, statement);
    QFETCH(QStringList, lines);
    // The lines are joined by a bare carriage return, character 13. A line feed beside it would
    // stay in the pieces and make the comparison fail.
    QCOMPARE(FormatCreateTableText(statement).split(QChar(13)), lines);
  }

  void createdObject_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("name");
    QTest::newRow("table") << "CREATE TABLE t (ID INTEGER)" << "TABLE" << "" << "t";
    QTest::newRow("glued parenthesis") << "create table t(a)" << "TABLE" << "" << "t";
    QTest::newRow("if not exists") << "CREATE TABLE IF NOT EXISTS t3 (x)" << "TABLE" << "" << "t3";
    QTest::newRow("temp, quoted") << "CREATE TEMP TABLE \"my t\" (x)" << "TABLE" << "" << "my t";
    QTest::newRow("schema") << "CREATE TABLE main.[顾客] (x)" << "TABLE" << "main" << "顾客";
    QTest::newRow("view") << "CREATE VIEW v AS SELECT 1" << "VIEW" << "" << "v";
    // UNIQUE is passed over on the way to the kind, and the name is that of the index, not of the
    // table after ON.
    QTest::newRow("unique index") << "CREATE UNIQUE INDEX i1 ON t4 (x)" << "INDEX" << "" << "i1";
    QTest::newRow("trigger") << "CREATE TRIGGER IF NOT EXISTS tr AFTER INSERT ON t BEGIN SELECT 1; END"
                             << "TRIGGER" << "" << "tr";
    QTest::newRow("not a create") << "DROP TABLE t" << "" << "" << "";
    QTest::newRow("doubled quotes glued") << "CREATE TABLE \"say \"\"hi\"\"\"(a)" << "TABLE" << "" << "say \"hi\"";
    QTest::newRow("quoted schema and name") << "CREATE VIEW \"main\".\"v \"\"1\"\"\" AS SELECT 1" << "VIEW" << "main"
                                            << "v \"1\"";
    // TEMP before the kind is a modifier, but here "temp" stands before a dot and is therefore the
    // schema.
    QTest::newRow("if not exists, schema") << "CREATE INDEX IF NOT EXISTS temp.i ON t(a)" << "INDEX" << "temp" << "i";
    // Comments and line breaks may stand between any two words, and blanks around the dot do not
    // part the schema from the name.
    QTest::newRow("over lines and comments") << "CREATE /* c */ TABLE\n-- x\nmain . y(a)" << "TABLE" << "main" << "y";
  }
  void createdObject() {
    QFETCH(QString, statement);
    QFETCH(QString, kind);
    QFETCH(QString, schema);
    QFETCH(QString, name);
    const CreatedObjectInfo object = CreatedObject(statement);
    QCOMPARE(object.Kind, kind);
    QCOMPARE(object.Schema, schema);
    QCOMPARE(object.Name, name);
  }

  void alterAction_data() {
    QTest::addColumn<QString>("statement");
    // The kind travels as a plain int: the rows cast the enumerator, and the test casts the result
    // before comparing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("newName");
    QTest::newRow("rename over lines") << "ALTER TABLE t5 RENAME\nTO t6" << int(AlterInfo::RenameTable) << "t5" << "t6";
    QTest::newRow("quoted names") << "ALTER TABLE \"a\"\"b\" RENAME TO [c d]" << int(AlterInfo::RenameTable) << "a\"b"
                                  << "c d";
    // A string literal is accepted as the new name, and its doubled quote is undone: 'n''m'
    // becomes n'm.
    QTest::newRow("schema, comments, literal name")
        << "alter table main.t /* x */ rename -- y\n to 'n''m'" << int(AlterInfo::RenameTable) << "t" << "n'm";
    QTest::newRow("rename column") << "ALTER TABLE t RENAME COLUMN a TO b" << int(AlterInfo::RenameColumn) << "t" << "b";
    // COLUMN may be left out, so the word after RENAME decides: TO means the table is renamed,
    // anything else is a column. NewName then holds the new name of the column, while Table still
    // names the table.
    QTest::newRow("rename column, keyword left out") << "ALTER TABLE t RENAME a TO \"b c\""
                                                     << int(AlterInfo::RenameColumn) << "t" << "b c";
    // The first "COLUMN" is the keyword and the second is the column's name. Skipping every such
    // word would lose the old name.
    QTest::newRow("column named column") << "ALTER TABLE t RENAME COLUMN column TO y" << int(AlterInfo::RenameColumn)
                                         << "t" << "y";
    // The words RENAME TO are only the content of a default value, so searching the text for them
    // would report the wrong kind.
    QTest::newRow("add column, RENAME TO in a default")
        << "ALTER TABLE t ADD COLUMN c TEXT DEFAULT 'RENAME TO x'" << int(AlterInfo::AddColumn) << "t" << "";
    QTest::newRow("add, keyword left out") << "ALTER TABLE [t] ADD c" << int(AlterInfo::AddColumn) << "t" << "";
    QTest::newRow("drop column") << "ALTER TABLE \"main\".t DROP COLUMN c" << int(AlterInfo::DropColumn) << "t" << "";
    // Here and in the next two rows the statement lacks a part it needs, and the kind is None
    // rather than a half-filled answer.
    QTest::newRow("rename without a name") << "ALTER TABLE t RENAME TO" << int(AlterInfo::None) << "" << "";
    QTest::newRow("rename column without TO") << "ALTER TABLE t RENAME COLUMN a b" << int(AlterInfo::None) << "" << "";
    QTest::newRow("add without a column") << "ALTER TABLE t ADD COLUMN" << int(AlterInfo::None) << "" << "";
    QTest::newRow("not an alter") << "SELECT 'ALTER TABLE t RENAME TO u'" << int(AlterInfo::None) << "" << "";
  }
  void alterAction() {
    QFETCH(QString, statement);
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, newName);
    const AlterInfo alter = AlterAction(statement);
    QCOMPARE(int(alter.Kind), kind);
    QCOMPARE(alter.Table, table);
    QCOMPARE(alter.NewName, newName);
  }

  void droppedObject_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ifExists");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("name");
    QTest::newRow("table") << "DROP TABLE t" << "TABLE" << false << "" << "t";
    // IF EXISTS is reported as a flag of its own and kept out of the name, and the closing
    // semicolon does not stick to "t5".
    QTest::newRow("if exists, schema, semicolon") << "drop table if exists main.t5;" << "TABLE" << true << "main" << "t5";
    QTest::newRow("quoted") << "DROP VIEW \"temp\".\"v \"\"x\"\"\"" << "VIEW" << false << "temp" << "v \"x\"";
    QTest::newRow("over lines") << "DROP\n/* c */ INDEX\n  i1" << "INDEX" << false << "" << "i1";
    QTest::newRow("trigger") << "DROP TRIGGER IF EXISTS [tr]" << "TRIGGER" << true << "" << "tr";
    QTest::newRow("not a drop") << "DELETE FROM t" << "" << false << "" << "";
    QTest::newRow("column drop") << "ALTER TABLE t DROP COLUMN c" << "" << false << "" << "";
  }
  void droppedObject() {
    QFETCH(QString, statement);
    QFETCH(QString, kind);
    QFETCH(bool, ifExists);
    QFETCH(QString, schema);
    QFETCH(QString, name);
    const DroppedObjectInfo object = DroppedObject(statement);
    QCOMPARE(object.Kind, kind);
    QCOMPARE(object.IfExists, ifExists);
    QCOMPARE(object.Schema, schema);
    QCOMPARE(object.Name, name);
  }
};

// The class is declared in a source file and has Q_OBJECT, so the output of moc has to be included
// after it; without that include its meta-object would be undefined at link time.
TABULON_TEST_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
