/*
 * Reads SQL text with a small hand-written scanner instead of a full parser. SkipBlanksAndComments
 * and TakeWord are the base: they move an index through the text, and LocateTableName, LeadingWord
 * and CreatedObject are built on them. SplitStatements makes its own pass character by character
 * and turns to CreatedObject and the engine only for triggers. The functions keep no state between
 * calls and report missing parts as empty values, not as errors.
 */
#include "data/SqlScript.h"

#include <sqlite3.h>

#include "base/TextUtils.h"

namespace {
// Covers the space and every control character below it, so tabs and both kinds of line break
// count as blanks.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Index of the first character after blanks and comments from `from`.
qsizetype SkipBlanksAndComments(const QString& text, qsizetype from) {
  qsizetype i = from;
  while (i < text.size()) {
    if (IsBlank(text.at(i))) {
      ++i;
    } else if (text.mid(i, 2) == QLatin1String("--")) {
      // Only a line feed ends a line comment; without one the comment reaches the end of the text.
      const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
      i = end < 0 ? text.size() : end + 1;
    } else if (text.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? text.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// The next identifier or word at `i` (quoted forms included), moving i past it.
QString TakeWord(const QString& text, qsizetype& i) {
  i = SkipBlanksAndComments(text, i);
  if (i >= text.size()) return {};
  const QChar open = text.at(i);
  // A bracket closes with its counterpart, the other quote characters with themselves. For an
  // unquoted word this value is not used.
  const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
  if (open == QLatin1Char('"') || open == QLatin1Char('`') || open == QLatin1Char('[')) {
    const qsizetype end = text.indexOf(close, i + 1);
    const qsizetype stop = end < 0 ? text.size() : end + 1;
    const QString word = text.mid(i, stop - i);
    i = stop;
    return word;
  }
  const qsizetype start = i;
  // Stopping at these characters separates "main" from "t1" in "main.t1" and "t1" from its column
  // list in "t1(a)". When the word would begin with one of them the result is empty and i stays
  // put, which ends the loops of the callers.
  while (i < text.size() && !IsBlank(text.at(i)) && text.at(i) != QLatin1Char('(') &&
         text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char('.'))
    ++i;
  return text.mid(start, i - start);
}
// Where the table a statement names stands: Start at its first word (a
// schema included), NameStart at the name itself, End after it; Start is
// -1 when the statement names none. The name follows FROM (SELECT, DELETE),
// INTO (INSERT), UPDATE, or TABLE (CREATE, ALTER, DROP; "IF [NOT] EXISTS"
// skipped).
struct TableNameSpan {
  qsizetype Start = -1;
  qsizetype NameStart = -1;
  qsizetype End = -1;
};

TableNameSpan LocateTableName(const QString& statement) {
  static const struct {
    const char* start;
    const char* keyword;
  } kKeywords[] = {{"SELECT", "FROM"},   {"DELETE", "FROM"},  {"INSERT", "INTO"}, {"UPDATE", "UPDATE"},
                   {"CREATE", "TABLE"}, {"ALTER", "TABLE"}, {"DROP", "TABLE"}};
  qsizetype first = 0;
  const QString lead = TakeWord(statement, first).toUpper();
  for (const auto& entry : kKeywords) {
    if (lead != QLatin1String(entry.start)) continue;
    // The scan starts again at the first word, because for UPDATE the leading word is itself the
    // keyword in front of the name.
    qsizetype i = 0;
    for (QString word = TakeWord(statement, i); !word.isEmpty(); word = TakeWord(statement, i)) {
      if (word.compare(QLatin1String(entry.keyword), Qt::CaseInsensitive) != 0) continue;
      TableNameSpan span;
      span.Start = SkipBlanksAndComments(statement, i);
      QString name = TakeWord(statement, i);
      // In "DROP TABLE IF EXISTS t" the word after IF is EXISTS already; with NOT one more word is
      // taken. Either way i then stands behind EXISTS, so Start has to be set again.
      if (name.compare(QLatin1String("IF"), Qt::CaseInsensitive) == 0) {
        name = TakeWord(statement, i);
        if (name.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0) name = TakeWord(statement, i);
        span.Start = SkipBlanksAndComments(statement, i);
        name = TakeWord(statement, i);  // the word after EXISTS
      }
      if (name.isEmpty()) return {};
      span.NameStart = span.Start;
      const qsizetype dot = SkipBlanksAndComments(statement, i);
      // A dot means the word just read was a schema. Start stays on it while NameStart moves on:
      // "DELETE FROM main.t1" gives Start 12, NameStart 17 and End 19.
      if (dot < statement.size() && statement.at(dot) == QLatin1Char('.')) {
        i = dot + 1;
        span.NameStart = SkipBlanksAndComments(statement, i);
        TakeWord(statement, i);
      }
      span.End = i;
      return span;
    }
    // Each leading word has one entry in the table, so no later entry could match.
    return {};
  }
  return {};
}
}  // namespace

namespace SqlScript {

QStringList SplitStatements(const QString& text) {
  QStringList statements;
  auto finish = [&statements](const QString& piece) {
    const QString statement = piece.trimmed();
    // A piece made of comments alone is dropped, but comments in front of a real statement stay
    // with it.
    if (!SkipLeadingComments(statement).isEmpty()) statements.append(statement);
  };
  // One pass over the text, tracking strings, quoted names and comments;
  // a ";" outside them ends a statement, except inside a trigger's body,
  // which the engine's own completeness test decides.
  qsizetype start = 0;
  // Holds the character that will close the current string or quoted name; null means the scan is
  // outside of both.
  QChar quote;
  bool lineComment = false;
  bool blockComment = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (lineComment) {
      lineComment = c != QLatin1Char('\n');
    } else if (blockComment) {
      if (c == QLatin1Char('*') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('/')) {
        blockComment = false;
        ++i;
      }
    } else if (!quote.isNull()) {
      // A doubled quote needs no case of its own: in 'it''s; x' the first of the pair closes the
      // string and the second opens it again, so the semicolon stays inside.
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
      quote = c;
    } else if (c == QLatin1Char('[')) {
      quote = QLatin1Char(']');
    } else if (c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('-')) {
      lineComment = true;
    } else if (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
      blockComment = true;
      // Steps over the star so that it cannot be taken for the start of the closing mark.
      ++i;
    } else if (c == QLatin1Char(';')) {
      const QString piece = text.mid(start, i - start);
      // For a trigger sqlite3_complete asks for a final "; END;". In "CREATE TRIGGER a AFTER
      // INSERT ON t BEGIN DELETE FROM u; END;" the first semicolon fails this test, and since
      // start is left alone the piece grows up to the second one.
      if (CreatedObject(piece).Kind == QLatin1String("TRIGGER") &&
          !sqlite3_complete((piece + QLatin1Char(';')).toUtf8().constData()))
        continue;
      finish(piece);
      start = i + 1;
    }
  }
  // The last statement may come without a semicolon.
  finish(text.mid(start));
  return statements;
}

QString SkipLeadingComments(const QString& statement) {
  return statement.mid(SkipBlanksAndComments(statement, 0));
}

QString LeadingWord(const QString& statement) {
  qsizetype i = 0;
  return TakeWord(statement, i).toUpper();
}

// Blanks are trimmed again once the semicolon is gone, since the quotes must be the outermost
// characters to be recognised: "[t1] ;" becomes "[t1]" and then "t1". The length test keeps a lone
// quote character from counting as a pair.
QString PlainName(const QString& name) {
  QString plain = name.trimmed();
  while (plain.endsWith(QLatin1Char(';'))) plain.chop(1);
  plain = plain.trimmed();
  if (plain.size() >= 2) {
    const QChar first = plain.front();
    const QChar last = plain.back();
    if ((first == QLatin1Char('"') && last == QLatin1Char('"')) || (first == QLatin1Char('`') && last == QLatin1Char('`')) ||
        (first == QLatin1Char('[') && last == QLatin1Char(']')))
      plain = plain.mid(1, plain.size() - 2);
  }
  return plain;
}

QString TableName(const QString& statement) {
  const TableNameSpan span = LocateTableName(statement);
  // Starts at NameStart, so a schema is left out here, while TableNameAsWritten keeps it.
  return span.Start < 0 ? QString() : PlainName(statement.mid(span.NameStart, span.End - span.NameStart));
}

QString TableNameAsWritten(const QString& statement) {
  const TableNameSpan span = LocateTableName(statement);
  if (span.Start < 0) return QString();
  qsizetype end = span.Start;
  while (end < statement.size() && !IsBlank(statement.at(end))) ++end;
  return statement.mid(span.Start, end - span.Start);
}

QString FormatCreateTableText(const QString& statement) {
  const QString indent(30, QLatin1Char(' '));
  const QChar lineBreak(13);
  QString source = statement;
  source.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
  const QString t = TextUtils::TrimControl(TextUtils::CollapseWhitespace(source));

  QString out(15, QLatin1Char(' '));
  bool seenParenthesis = false;
  for (QChar c : t) {
    // Only the first parenthesis opens the column block; later ones, as in NVARCHAR(30), are
    // copied where they stand.
    if (c == QLatin1Char('(') && !seenParenthesis) {
      out += lineBreak + indent + QLatin1Char('(') + lineBreak + indent;
      seenParenthesis = true;
    } else if (c == QLatin1Char(',')) {
      out += QLatin1Char(',') + lineBreak + indent;
    } else {
      out += c;
    }
  }
  // Takes the last character for the closing parenthesis and writes it again on a line of its own.
  // The statement therefore has to end with that parenthesis, without a semicolon or table options
  // behind it.
  out.chop(1);
  out += lineBreak + indent + QLatin1Char(')');
  return out;
}

CreatedObjectInfo CreatedObject(const QString& statement) {
  qsizetype i = 0;
  if (TakeWord(statement, i).toUpper() != QLatin1String("CREATE")) return {};
  QString word = TakeWord(statement, i).toUpper();
  // Skips the words that may stand between CREATE and the kind, so that CREATE TEMP TRIGGER also
  // counts as a TRIGGER, which SplitStatements depends on.
  while (word == QLatin1String("TEMP") || word == QLatin1String("TEMPORARY") || word == QLatin1String("UNIQUE") ||
         word == QLatin1String("VIRTUAL"))
    word = TakeWord(statement, i).toUpper();
  CreatedObjectInfo object;
  object.Kind = word;
  // Looks ahead on a copy of the index; i moves only if IF is really there, otherwise the word
  // just read is the name and has to be read again. "CREATE TABLE IF NOT EXISTS main.[t1](a)"
  // gives the kind TABLE and the name t1.
  qsizetype afterIf = i;
  if (TakeWord(statement, afterIf).toUpper() == QLatin1String("IF")) {
    TakeWord(statement, afterIf);  // NOT
    TakeWord(statement, afterIf);  // EXISTS
    i = afterIf;
  }
  QString name = TakeWord(statement, i);
  // A schema in front of the name: main.t, "main"."t".
  const qsizetype dot = SkipBlanksAndComments(statement, i);
  if (dot < statement.size() && statement.at(dot) == QLatin1Char('.')) {
    i = dot + 1;
    name = TakeWord(statement, i);
  }
  object.Name = PlainName(name);
  return object;
}

}  // namespace SqlScript
