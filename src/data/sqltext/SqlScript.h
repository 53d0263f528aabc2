#pragma once
// Reading SQL text the way the engine will: where statements end, which
// word leads a statement once its comments are skipped, the table a
// statement names and the object a CREATE, ALTER or DROP statement touches.
#include <QString>
#include <QList>
#include <QStringList>

namespace SqlScript {
// The text's statements in order, each with its own comments and line
// breaks, without the ";" that ends it; empty statements are dropped.
// Inside CREATE TRIGGER a ";" ends the statement only after the body's END
// (the engine's own completeness rule), so a trigger without its END keeps
// the rest of the text as one statement. One pass, linear in the text.
QStringList SplitStatements(const QString& text);
// Where each statement of the text stands, by the same rules: from the
// character after the ";" before it (0 for the first) to its own ";" (the
// text's end for the last), blanks and comments included; a span for
// every ";", empty statements too.
struct StatementSpan {
  qsizetype Start = 0;
  qsizetype End = 0;
};
QList<StatementSpan> StatementSpans(const QString& text);
// The statement whose span holds the position (a position right before a
// ";" belongs to the statement the ";" ends).
StatementSpan StatementAt(const QString& text, qsizetype position);
// The statement a caret at the position means, trimmed: the one it stands
// in, else the last one before it (the caret after its ";" or on the blank
// lines below it), else the first; Start is -1 when the text holds no
// statement.
StatementSpan StatementForCaret(const QString& text, qsizetype position);
// The statement without the comments and blanks before its first word.
QString SkipLeadingComments(const QString& statement);
// The first word, upper-cased, after leading comments ("" when none, or
// when the statement starts with punctuation or a quoted name).
QString LeadingWord(const QString& statement);
// A table or other object name as the tree shows it: blanks and a trailing
// ";" removed, and a name written whole in quotes ("…", `…`, […], or '…',
// which the engine takes in a name's place) unquoted, a doubled quote
// inside it ("" in "…", `` in `…`, '' in '…') read as one; brackets have
// no escape. Text that is not one quoted name keeps its quotes.
QString PlainName(const QString& name);
// The name written as a quoted identifier: in double quotes, a double quote
// inside it doubled, so any name reads back as itself.
QString QuotedName(const QString& name);
// The name as it is written into SQL the program builds: bare when the
// engine reads it bare as that very name (letters, digits and "_", not
// starting with a digit, no keyword), else QuotedName.
QString IdentifierText(const QString& name);
// Whether two names are one name to the engine: ASCII letters in any case,
// every other character exactly.
bool SameName(const QString& a, const QString& b);

// The table a statement names, read as the engine reads names: the name
// after FROM (SELECT, DELETE; the first FROM outside parentheses), INTO
// (INSERT), UPDATE ("OR …" skipped), or TABLE (CREATE [TEMP|VIRTUAL],
// ALTER, DROP; "IF [NOT] EXISTS" skipped), quoted names whole, as
// PlainName and without its schema. Keywords count only as bare words:
// a "from" in a string literal or a quoted name is no keyword.
QString TableName(const QString& statement);
// The same table as the statement writes it, for texts shown to the user:
// from its first character (a schema included) to the next blank, so that
// punctuation glued to it ("t5;", "t1(a,b)") stays; empty when the
// statement names none.
QString TableNameAsWritten(const QString& statement);

// Lays a CREATE statement out over several lines (carriage-return breaks):
// 15 blanks and the head, then the first parenthesis, each definition
// inside it and its closing parenthesis on lines of their own, indented by
// 30 blanks; what follows that parenthesis stays after it. Only the commas
// between the definitions break a line: the text keeps its meaning (names,
// string literals and comments as written, blanks between words made one).
QString FormatCreateTableText(const QString& statement);

// The condition of a partial index: the text after the WHERE that follows
// the indexed columns of a CREATE INDEX statement, trimmed; empty when the
// statement has none.
QString IndexCondition(const QString& statement);

// The definitions inside a CREATE TABLE statement's parentheses, cut at
// the commas outside any inner parentheses, in order: each one's first
// name (plain, as PlainName reads it; a table constraint's first keyword)
// and its text after that name, from the next word on. Column definitions
// come before the table constraints, so the first one with a column's name
// is that column's.
struct ColumnDefinition {
  QString Name;
  QString Rest;
};
QList<ColumnDefinition> ColumnDefinitions(const QString& statement);

// A column definition's text after its name (ColumnDefinition::Rest) cut
// into the declared type and the constraint clauses, each as written and
// trimmed. A clause begins, outside parentheses, at CONSTRAINT (and takes
// the clause it names), PRIMARY, NOT NULL, NULL, UNIQUE, CHECK, DEFAULT,
// COLLATE, REFERENCES, GENERATED or AS; a word right after SET (a foreign
// key's ON DELETE SET NULL) and AS inside GENERATED ALWAYS AS begin none.
struct ColumnClauses {
  QString Type;
  QStringList Clauses;
};
ColumnClauses ColumnConstraints(const QString& rest);
// The words of a clause, upper-cased, without comments: what the program
// compares a clause by ("NOT NULL", "COLLATE NOCASE").
QStringList ClauseWords(const QString& clause);
// What follows the closing parenthesis of a CREATE TABLE statement's
// definitions (WITHOUT ROWID, STRICT), trimmed; empty when nothing does.
QString TableOptions(const QString& statement);

// What a CREATE statement makes: its kind ("TABLE", "VIEW", "INDEX",
// "TRIGGER"; empty when the text is no CREATE), its plain name, and the
// schema written in front of the name (plain; empty when none is written,
// CREATE TEMP included).
struct CreatedObjectInfo {
  QString Kind;
  QString Name;
  QString Schema;
};
CreatedObjectInfo CreatedObject(const QString& statement);

// What an ALTER TABLE statement does, read word by word across line
// breaks and comments: ALTER TABLE [schema.]name followed by RENAME TO new,
// RENAME [COLUMN] old TO new, ADD [COLUMN] definition or DROP [COLUMN] name.
struct AlterInfo {
  enum Action { None, RenameTable, RenameColumn, AddColumn, DropColumn };
  // None when the text is no ALTER TABLE or not understood; then Table and
  // NewName stay empty too.
  Action Kind = None;
  // The table altered, as PlainName (no schema).
  QString Table;
  // RenameTable: the new table name; RenameColumn: the new column name
  // (PlainName); empty for the other actions.
  QString NewName;
};
AlterInfo AlterAction(const QString& statement);

// What a DROP statement removes: DROP kind [IF EXISTS] [schema.]name.
struct DroppedObjectInfo {
  // "TABLE", "VIEW", "INDEX", "TRIGGER"; empty when the text is no DROP of
  // one of these.
  QString Kind;
  // Whether IF EXISTS is written.
  bool IfExists = false;
  // The schema written in front of the name, as PlainName; empty when none.
  QString Schema;
  // The object's name, as PlainName.
  QString Name;
};
DroppedObjectInfo DroppedObject(const QString& statement);
}  // namespace SqlScript
