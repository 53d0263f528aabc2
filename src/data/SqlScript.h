#pragma once
// Reading SQL text the way the engine will: where statements end, which
// word leads a statement once its comments are skipped, and the object a
// CREATE statement makes.
#include <QString>
#include <QStringList>

namespace SqlScript {
// The text's statements in order, each with its own comments and line
// breaks, without the ";" that ends it; empty statements are dropped.
QStringList SplitStatements(const QString& text);
// The statement without the comments and blanks before its first word.
QString SkipLeadingComments(const QString& statement);
// The first word, upper-cased, after leading comments ("" when none).
QString LeadingWord(const QString& statement);
// A table or other object name as the tree shows it: blanks, a trailing
// ";" and identifier quotes ("…", […], `…`) removed.
QString PlainName(const QString& name);

// The table a statement names, read as the engine reads names: the name
// after FROM (SELECT, DELETE), INTO (INSERT), UPDATE, or TABLE (CREATE,
// ALTER, DROP; "IF [NOT] EXISTS" skipped), quoted names whole, as PlainName.
QString TableName(const QString& statement);
// The same table as the statement writes it, for texts shown to the user:
// from its first character to the next blank, so that punctuation glued to
// it ("t5;", "t1(a,b)") stays; empty when the statement names none.
QString TableNameAsWritten(const QString& statement);

// Lays a CREATE statement out over several lines (carriage-return breaks):
// one line for the head, then one line per column inside the first
// parenthesis, indented by 30 blanks.
QString FormatCreateTableText(const QString& statement);

// What a CREATE statement makes: its kind ("TABLE", "VIEW", "INDEX",
// "TRIGGER"; empty when the text is no CREATE) and its plain name.
struct CreatedObjectInfo {
  QString Kind;
  QString Name;
};
CreatedObjectInfo CreatedObject(const QString& statement);
}  // namespace SqlScript
