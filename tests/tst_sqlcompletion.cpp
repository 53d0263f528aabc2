// Reading SQL text for the editor's completion: what is being typed at the
// cursor, the tables a statement names under their aliases, what is
// offered there from a small catalogue, and a database's names read in one
// statement. In the texts, "|" marks the cursor.
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/catalogue/NameCatalogue.h"
#include "data/engine/SqlConnection.h"
#include "data/sqltext/CompletionChoice.h"
#include "data/sqltext/CompletionPlace.h"
#include "data/sqltext/TableAliases.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
// The cursor is an index into the text after the mark has been taken out, so it can equal the
// text's length.
struct Typed {
  QString text;
  qsizetype cursor;
};

// The position of the first mark is also the cursor in the stripped text, since nothing before it
// is removed: "SELECT na|" gives "SELECT na" and 9. Every "|" is removed, so these texts cannot
// contain the SQL operator "||".
Typed AtCursor(const QString& marked) {
  return {QString(marked).remove(QLatin1Char('|')), marked.indexOf(QLatin1Char('|'))};
}

// Writes each reference as schema.table alias and leaves out empty parts, as in "main.c cc" or
// plain "a". Names are not quoted, so table "x y" with alias b reads "x y b".
QStringList Written(const QList<TableReference>& references) {
  QStringList written;
  for (const TableReference& reference : references)
    written.append((reference.Schema.isEmpty() ? QString() : reference.Schema + '.') + reference.Table +
                   (reference.Alias.isEmpty() ? QString() : ' ' + reference.Alias));
  return written;
}

// The catalogue mixes plain names with ones that need quotes when inserted: a name with a blank,
// names beyond ASCII, and a table called like a keyword. The flag after each name marks a view.
NameCatalogue Fixture() {
  NameCatalogue names;
  names.Objects = {{"orders", false, {"id", "customer", "order date"}},
                   {QStringLiteral("订单 明细"), false, {QStringLiteral("编号"), QStringLiteral("金额")}},
                   {"order_totals", true, {"customer", "total"}},
                   {"select", false, {"x"}}};
  return names;
}
}  // namespace

// Each slot with a _data partner runs once for every row of that partner, and the row's name
// appears in the report when a check fails.
class TestSqlCompletion : public QObject {
  Q_OBJECT
 private slots:
  // "-" in `qualifier` stands for no "." before the name.
  void completionPlace_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("open");
    // The prefix is the name as typed so far, without quotes, and is what candidates are matched
    // against. The replaced text is the stretch of source that an accepted entry overwrites,
    // quotes included.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<QString>("qualifier");
    QTest::addColumn<QString>("statement");
    QTest::newRow("a word") << "SELECT na|" << true << "na" << "na" << false << "-" << "SELECT na";
    QTest::newRow("between words") << "SELECT | FROM t" << true << "" << "" << false << "-" << "SELECT  FROM t";
    // For a bare word only the part before the cursor is replaced; "stomer" stays in the text.
    QTest::newRow("inside a word") << "SELECT cu|stomer" << true << "cu" << "cu" << false << "-" << "SELECT customer";
    // Directly after a dot the place is open although no letter has been typed, because the
    // qualifier already narrows the choice.
    QTest::newRow("after an alias") << "SELECT o.| FROM orders o" << true << "" << "" << false << "o"
                                    << "SELECT o. FROM orders o";
    QTest::newRow("alias and letters") << "SELECT o.na|, 1" << true << "na" << "na" << false << "o" << "SELECT o.na, 1";
    QTest::newRow("blanks around the dot") << "SELECT o . na|" << true << "na" << "na" << false << "o"
                                           << "SELECT o . na";
    QTest::newRow("quoted qualifier") << "SELECT \"x y\".c|" << true << "c" << "c" << false << "x y"
                                      << "SELECT \"x y\".c";
    QTest::newRow("bracketed qualifier") << QStringLiteral("SELECT [订单].|") << true << "" << "" << false
                                         << QStringLiteral("订单") << QStringLiteral("SELECT [订单].");
    // Only the name nearest to the cursor becomes the qualifier, so the schema is passed over.
    QTest::newRow("schema and table") << "SELECT main.t.|" << true << "" << "" << false << "t" << "SELECT main.t.";
    // A quote that was never closed still opens a place. The blank belongs to the name, and the
    // opening quote is part of what is replaced.
    QTest::newRow("opening quote") << QStringLiteral("SELECT * FROM \"订单 明|") << true
                                   << QStringLiteral("订单 明") << QStringLiteral("\"订单 明") << true << "-"
                                   << QStringLiteral("SELECT * FROM \"订单 明");
    // In a closed quoted name the whole token is replaced, including the part after the cursor,
    // unlike in a bare word. Otherwise a stray tail and quote would remain.
    QTest::newRow("inside a closed quoted name") << "SELECT \"or|ders\" FROM t" << true << "or" << "\"orders\""
                                                 << true << "-" << "SELECT \"orders\" FROM t";
    // Two quotes inside a quoted name stand for one, so the prefix has a single quote while the
    // replaced source keeps both.
    QTest::newRow("doubled quote") << "SELECT \"a\"\"b|" << true << "a\"b" << "\"a\"\"b" << true << "-"
                                   << "SELECT \"a\"\"b";
    // Semicolons bound the statement on both sides, so names from the neighbouring statements play
    // no part.
    QTest::newRow("the statement under the cursor")
        << "SELECT a FROM t;\nSELECT b.|;\nSELECT c" << true << "" << "" << false << "b" << "SELECT b.";
    QTest::newRow("right before a semicolon") << "SELECT x|; SELECT y" << true << "x" << "x" << false << "-"
                                              << "SELECT x";
    // The line feed ends the comment, so the next line is ordinary SQL again.
    QTest::newRow("after a line comment") << "SELECT 1 -- note\nFR|" << true << "FR" << "FR" << false << "-"
                                          << "SELECT 1 -- note\nFR";
    // From here on the place is closed. The prefix, replaced, quoted and qualifier columns are
    // only fillers in these rows, but the statement is still compared.
    QTest::newRow("in a string") << "SELECT 'ab|c'" << false << "" << "" << false << "-" << "SELECT 'abc'";
    QTest::newRow("in an open string") << "SELECT 'abc|" << false << "" << "" << false << "-" << "SELECT 'abc";
    QTest::newRow("in a line comment") << "SELECT 1 -- na|" << false << "" << "" << false << "-" << "SELECT 1 -- na";
    QTest::newRow("in a block comment") << "SELECT /* na| */ 1" << false << "" << "" << false << "-"
                                        << "SELECT /* na */ 1";
    QTest::newRow("in a number") << "SELECT 12|" << false << "" << "" << false << "-" << "SELECT 12";
    // This dot belongs to a number and so does not introduce a column name.
    QTest::newRow("after a number's dot") << "SELECT 1.|" << false << "" << "" << false << "-" << "SELECT 1.";
    // Behind the closing quote the name is complete, so there is nothing left to finish.
    QTest::newRow("after a closed quoted name") << "SELECT \"done\"|" << false << "" << "" << false << "-"
                                                << "SELECT \"done\"";
  }
  void completionPlace() {
    QFETCH(QString, marked);
    QFETCH(bool, open);
    QFETCH(QString, prefix);
    QFETCH(QString, replaced);
    QFETCH(bool, quoted);
    QFETCH(QString, qualifier);
    QFETCH(QString, statement);
    const Typed typed = AtCursor(marked);
    const CompletionPlace place = ReadCompletionPlace(typed.text, typed.cursor);
    // The statement's range can include surrounding white space, such as the line feed after a
    // semicolon, so it is trimmed before comparing.
    const QString statementText =
        typed.text.mid(place.Statement.Start, place.Statement.End - place.Statement.Start).trimmed();
    QCOMPARE(statementText, statement);
    QCOMPARE(place.Open, open);
    // A closed place promises nothing about its other fields, so they are not examined.
    if (!open) return;
    QCOMPARE(place.Prefix, prefix);
    QCOMPARE(typed.text.mid(place.Start, place.End - place.Start), replaced);
    QCOMPARE(place.Quoted, quoted);
    QCOMPARE(place.Qualified, qualifier != "-");
    // The qualifier is compared only when there is one, because "-" is a marker of the table above
    // and not a value the reader returns.
    if (place.Qualified) QCOMPARE(place.Qualifier, qualifier);
  }

  // Where a list may open unasked, seen from the characters before the
  // cursor alone.
  void endsCompletableWord_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("ends");
    QTest::newRow("two letters") << "SELECT na|" << true;
    // A bare word needs two letters before a list opens by itself. After a dot one letter, or
    // none, is enough.
    QTest::newRow("one letter") << "SELECT n|" << false;
    QTest::newRow("two letters beyond ASCII") << QStringLiteral("FROM 订单|") << true;
    QTest::newRow("a dot") << "SELECT o.|" << true;
    QTest::newRow("a letter after a dot") << "SELECT o.n|" << true;
    QTest::newRow("a blank") << "SELECT na |" << false;
    // The open quote is not taken into account here. Counting back from the cursor stops at the
    // blank, which leaves the single letter b.
    QTest::newRow("one letter after a blank in quotes") << "SELECT \"a b|" << false;
  }
  void endsCompletableWord() {
    QFETCH(QString, marked);
    QFETCH(bool, ends);
    const Typed typed = AtCursor(marked);
    QCOMPARE(EndsCompletableWord(typed.text, typed.cursor), ends);
  }

  void tableReferences_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("references");
    QTest::newRow("bare alias") << "SELECT * FROM orders o" << QStringList{"orders o"};
    QTest::newRow("AS alias") << "SELECT * FROM orders AS o WHERE o.id = 1" << QStringList{"orders o"};
    QTest::newRow("quoted table joined") << "SELECT * FROM a x JOIN \"x y\" b ON b.id = x.id"
                                         << QStringList{"a x", "x y b"};
    QTest::newRow("comma-joined, schema") << "SELECT * FROM a, b bb, main.c AS cc WHERE 1"
                                          << QStringList{"a", "b bb", "main.c cc"};
    // Each table is followed by a keyword just where a bare alias could stand. Taking LEFT,
    // NATURAL or WHERE for an alias would make the list wrong.
    QTest::newRow("no keyword is an alias")
        << "SELECT * FROM a LEFT JOIN b USING (id) NATURAL JOIN c WHERE 1 GROUP BY 1 ORDER BY 1 LIMIT 1"
        << QStringList{"a", "b", "c"};
    QTest::newRow("ON is no alias") << "SELECT * FROM a JOIN b ON a.x = b.x" << QStringList{"a", "b"};
    QTest::newRow("subquery in a condition") << "SELECT * FROM t WHERE x IN (SELECT y FROM u z)"
                                             << QStringList{"t", "u z"};
    // The outer statement's sources come before those of the subquery, so u precedes t although it
    // is written later. The alias s names no table and is not listed.
    QTest::newRow("subquery as a source") << "SELECT * FROM (SELECT * FROM t inner_t) AS s, u"
                                          << QStringList{"u", "t inner_t"};
    // Parentheses around a join do not make it a subquery: its tables are listed, and the alias j
    // of the whole group is dropped.
    QTest::newRow("parenthesised join") << "SELECT * FROM (a JOIN b bb ON a.x = bb.x) j"
                                        << QStringList{"a", "b bb"};
    // The argument list is skipped, so the alias behind it is still found.
    QTest::newRow("table-valued function") << "SELECT * FROM pragma_table_info('t') AS p"
                                           << QStringList{"pragma_table_info p"};
    // Neither INDEXED nor NOT may be read as an alias here.
    QTest::newRow("indexed by") << "SELECT * FROM t INDEXED BY i, u NOT INDEXED" << QStringList{"t", "u"};
    QTest::newRow("update") << "UPDATE OR REPLACE orders AS o SET x = 1" << QStringList{"orders o"};
    // The bracketed column list belongs to the target table and adds no references, while the
    // SELECT that feeds the insert adds its own.
    QTest::newRow("insert") << "INSERT INTO main.t (a, b) SELECT a, b FROM u" << QStringList{"main.t", "u"};
    QTest::newRow("union") << "SELECT a FROM t UNION SELECT b FROM u" << QStringList{"t", "u"};
    // Half-typed statements are the usual input during completion. A source that has no name yet
    // adds no entry, not even an empty one.
    QTest::newRow("open subquery") << "SELECT * FROM (SELECT * FROM" << QStringList{};
    QTest::newRow("schema without a name") << "SELECT * FROM main." << QStringList{};
    QTest::newRow("AS at the end") << "SELECT * FROM t AS" << QStringList{"t"};
  }
  void tableReferences() {
    QFETCH(QString, statement);
    QFETCH(QStringList, references);
    QCOMPARE(Written(TableReferences(statement)), references);
  }

  void tableOfQualifier_data() {
    QTest::addColumn<QString>("qualifier");
    QTest::addColumn<QString>("table");
    // Aliases are compared without regard to case.
    QTest::newRow("an alias") << "O" << "orders";
    QTest::newRow("a table without alias") << "Parts" << "parts";
    // The name items is both a table and the alias of lines. The alias wins, although the table
    // stands earlier in the statement.
    QTest::newRow("an alias before a table's name") << "items" << "lines";
    // A qualifier that matches no reference comes back unchanged, so it can still be tried as a
    // table name.
    QTest::newRow("no reference") << "other" << "other";
  }
  void tableOfQualifier() {
    QFETCH(QString, qualifier);
    QFETCH(QString, table);
    const QList<TableReference> references =
        TableReferences("SELECT * FROM items, parts JOIN orders o ON 1 JOIN lines AS items ON 1");
    QCOMPARE(TableOfQualifier(references, qualifier), table);
  }

  // Tables and views in creation order, each with its columns (generated
  // ones too); a view over a dropped table keeps its name without columns,
  // and the others are read all the same.
  void catalogueRead_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("objects");
    const QString tables = "CREATE TABLE b (x, y AS (x * 2)); CREATE TABLE a (id INTEGER PRIMARY KEY, n TEXT);"
                           "CREATE INDEX a_n ON a (n); CREATE VIEW v AS SELECT n FROM a;";
    QTest::newRow("whole") << tables << QStringList{"b: x y", "a: id n", "view v: n"};
    // SQLite allows the table to be dropped while the view remains, and reading the view's columns
    // then fails. The expected text ends in a blank because the column list is empty.
    QTest::newRow("a view over a dropped table")
        << tables + "CREATE TABLE gone (z); CREATE VIEW broken AS SELECT z FROM gone; DROP TABLE gone;"
        << QStringList{"b: x y", "a: id n", "view v: n", "view broken: "};
  }
  void catalogueRead() {
    QFETCH(QString, sql);
    QFETCH(QStringList, objects);
    QTemporaryDir dir;
    const QString path = dir.filePath("names.db");
    ExecOn(path, sql);
    SqlConnection connection;
    DataModule::ConfigureConnection(&connection, false);
    connection.SetDatabase(path);
    QStringList read;
    // Each object is flattened to one string such as "view v: n", so a single comparison covers
    // the order, the kind and the columns.
    for (const NamedObject& object : NameCatalogue::Read(connection).Objects)
      read.append((object.IsView ? "view " : "") + object.Name + ": " + object.Columns.join(' '));
    QCOMPARE(read, objects);
  }

  void choice_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("entries");
    // Entries are sorted by the bare name, so the quotes around "order date" do not move it to the
    // front. It is quoted because of its blank.
    QTest::newRow("columns of an alias") << "SELECT o.| FROM orders o" << false
                                         << QStringList{"customer", "id", "\"order date\""};
    QTest::newRow("filtered, caseless") << "SELECT o.CU| FROM orders AS o" << false << QStringList{"customer"};
    QTest::newRow("a view's columns") << "SELECT t.| FROM orders o JOIN order_totals t ON t.customer = o.customer"
                                      << false << QStringList{"customer", "total"};
    QTest::newRow("a table by its name") << "SELECT ORDERS.i| FROM orders" << false << QStringList{"id"};
    QTest::newRow("a quoted table's quoted columns")
        << QStringLiteral("SELECT \"订单 明细\".| FROM \"订单 明细\"") << false
        << QStringList{QStringLiteral("\"编号\""), QStringLiteral("\"金额\"")};
    // Behind a schema the tables and views are offered and columns are not. The table named select
    // comes quoted, since it would otherwise be read as a keyword.
    QTest::newRow("schema") << "SELECT * FROM main.|" << false
                            << QStringList{"order_totals", "orders", "\"select\"", QStringLiteral("\"订单 明细\"")};
    // The qualifier q matches neither an alias nor a catalogue name, and keywords are not offered
    // in its place.
    QTest::newRow("unknown qualifier") << "SELECT q.| FROM orders o" << false << QStringList{};
    // This row and the next differ only in the asked flag: one letter is too little for a list
    // that opens unasked, but enough when the user requests it.
    QTest::newRow("one letter waits") << QStringLiteral("SELECT * FROM 订|") << false << QStringList{};
    QTest::newRow("one letter asked") << QStringLiteral("SELECT * FROM 订|") << true
                                      << QStringList{QStringLiteral("\"订单 明细\"")};
    QTest::newRow("two letters") << QStringLiteral("SELECT * FROM 订单|") << false
                                 << QStringList{QStringLiteral("\"订单 明细\"")};
    // Once a quote has been typed, every entry is quoted, even plain names such as orders, and the
    // keyword ORDER is left out.
    QTest::newRow("after an opening quote") << "SELECT * FROM \"or|" << true
                                            << QStringList{"\"order date\"", "\"order_totals\"", "\"orders\""};
    // The column "order date" is offered although the statement names only t, so names without a
    // qualifier are not limited to the statement's tables.
    QTest::newRow("names and keywords") << "SELECT ord| FROM t" << false
                                        << QStringList{"order", "\"order date\"", "order_totals", "orders"};
    // Keywords follow the case of the typed letters, while the table select keeps the case it has
    // in the catalogue.
    QTest::newRow("keywords in the prefix's case") << "SE|" << false << QStringList{"\"select\"", "SELECT", "SET"};
    QTest::newRow("a function") << "SELECT cou|" << false << QStringList{"count"};
    QTest::newRow("a function upper-cased") << "SELECT COU|" << false << QStringList{"COUNT"};
    QTest::newRow("json functions") << "SELECT json_ar|" << false << QStringList{"json_array", "json_array_length"};
    // When the only match is the word already typed, the list stays empty instead of offering what
    // is there.
    QTest::newRow("a finished word") << "SELECT count|" << false << QStringList{};
    // Inside a string nothing is offered, even on request.
    QTest::newRow("in a string") << "SELECT 'or|" << true << QStringList{};
  }
  void choice() {
    QFETCH(QString, marked);
    QFETCH(bool, asked);
    QFETCH(QStringList, entries);
    const Typed typed = AtCursor(marked);
    const CompletionPlace place = ReadCompletionPlace(typed.text, typed.cursor);
    // The place read from the text is passed on together with that same text, because its
    // positions are indexes into it. The order of the entries is compared as well.
    QCOMPARE(ChooseCompletions(typed.text, place, Fixture(), asked).Entries, entries);
  }
};

// As the class with Q_OBJECT is defined in this .cpp file, its moc output is included right after
// this line.
TABULON_TEST_MAIN(TestSqlCompletion)
#include "tst_sqlcompletion.moc"
