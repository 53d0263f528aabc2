/*
 * Cuts SQL text into statements and picks names, columns, clauses and table options out of a
 * single statement, without running it. The readers step from token to token, each step starting
 * at the Stop of the one before, so a keyword or ";" inside a string, quoted name or comment is
 * not taken for a real one. StatementSpans does the cutting; SplitStatements, StatementAt and
 * StatementForCaret only choose from or trim its spans. Names found in a statement come back
 * through PlainName, which removes their quotes. No state is kept between calls, and a statement
 * that doesn't fit is answered with empty or -1 values, not with an exception.
 */
#include "data/sqltext/SqlScript.h"

#include <sqlite3.h>

#include <QStringView>
#include <algorithm>

#include "base/TextUtils.h"
#include "data/sqltext/SqlTokens.h"

namespace {
using namespace SqlTokens;

QString PlainText(const QString& text, const Token& token) {
  return SqlScript::PlainName(TokenText(text, token).toString());
}

// The position after "IF [NOT] EXISTS" when those words stand at `from`;
// `from` itself otherwise.
qsizetype SkipIfExists(const QString& text, qsizetype from) {
  Token token = NextToken(text, from);
  // IF alone is not enough: in "CREATE TABLE if(a)" the word after it is "(", so `from` comes back
  // unchanged and the caller reads "if" as the table's name.
  if (!IsKeyword(text, token, "IF")) return from;
  token = NextToken(text, token.Stop);
  if (IsKeyword(text, token, "NOT")) token = NextToken(text, token.Stop);
  return IsKeyword(text, token, "EXISTS") ? token.Stop : from;
}

// Where the table a statement names stands: Start at its first token (a
// schema included), NameStart at the name itself, End after it; Start is
// -1 when the statement names none.
struct TableNameSpan {
  // All three are offsets into the statement. For "DELETE FROM main.t1" they are 12, 17 and 19;
  // without a schema Start and NameStart are equal. The -1 defaults make a bare "return {}" mean
  // that no table was found.
  qsizetype Start = -1;
  qsizetype NameStart = -1;
  qsizetype End = -1;
};

// Works in two steps: the leading word decides where the name should stand and moves `i` there,
// then the shared tail skips IF [NOT] EXISTS and reads the possibly qualified name. A new kind of
// statement needs only its own branch that sets `i`.
TableNameSpan LocateTableName(const QString& statement) {
  const Token lead = NextToken(statement, 0);
  qsizetype i = lead.Stop;
  const bool isInsert = IsKeyword(statement, lead, "INSERT");
  if (isInsert || IsKeyword(statement, lead, "SELECT") || IsKeyword(statement, lead, "DELETE")) {
    // The first FROM (INTO) outside parentheses: a subquery in the column
    // list has a FROM of its own.
    const char* keyword = isInsert ? "INTO" : "FROM";
    int depth = 0;
    for (Token token = NextToken(statement, i);; token = NextToken(statement, token.Stop)) {
      if (token.Kind == Token::End) return {};
      if (IsSymbol(statement, token, u'(')) {
        ++depth;
      } else if (IsSymbol(statement, token, u')')) {
        // A stray ")" must not take the depth below zero, or a later FROM at the outer level would
        // no longer be seen at depth 0.
        if (depth > 0) --depth;
      } else if (depth == 0 && IsKeyword(statement, token, keyword)) {
        // In "SELECT (SELECT max(a) FROM t2) FROM t1" the first FROM is met at depth 1 and passed
        // over; the second is met at depth 0, so reading goes on at t1.
        i = token.Stop;
        break;
      }
    }
  } else if (IsKeyword(statement, lead, "UPDATE")) {
    const Token next = NextToken(statement, i);
    // Two words are skipped here, OR and the conflict action after it; `next` is OR, and the token
    // after it supplies the new position.
    if (IsKeyword(statement, next, "OR")) i = NextToken(statement, next.Stop).Stop;  // UPDATE OR REPLACE …
  } else if (IsKeyword(statement, lead, "CREATE") || IsKeyword(statement, lead, "ALTER") ||
             IsKeyword(statement, lead, "DROP")) {
    Token token = NextToken(statement, i);
    if (IsKeyword(statement, lead, "CREATE"))
      while (IsKeyword(statement, token, "TEMP") || IsKeyword(statement, token, "TEMPORARY") ||
             IsKeyword(statement, token, "VIRTUAL"))
        token = NextToken(statement, token.Stop);
    // CREATE INDEX, DROP VIEW and the like end here: only statements on a TABLE are answered.
    if (!IsKeyword(statement, token, "TABLE")) return {};
    i = token.Stop;
  } else {
    return {};
  }
  const QualifiedName name = ReadQualifiedName(statement, SkipIfExists(statement, i));
  if (name.First.Kind == Token::End) return {};
  TableNameSpan span;
  span.Start = name.First.Start;
  span.NameStart = name.Name.Start;
  span.End = name.Name.Stop;
  return span;
}

// Where a statement stands for the engine's completeness rule
// (sqlite3_complete): a ";" ends the statement except inside a CREATE
// TRIGGER body, where only the ";" after an END that itself follows a ";"
// does. EXPLAIN in front of CREATE counts as the engine counts it.
enum class SplitState { Start, Normal, Explain, Create, Trigger, Semicolon, End };

// Moves the state on by one token that is not a ";"; StatementSpans handles the ";" itself, since
// that is where a span may end. Words that don't matter to the rule count as Other.
SplitState NextSplitState(SplitState state, const QString& text, const Token& token) {
  enum Word { Other, Explain, Create, Temp, Trigger, End } word = Other;
  if (IsKeyword(text, token, "EXPLAIN"))
    word = Explain;
  else if (IsKeyword(text, token, "CREATE"))
    word = Create;
  else if (IsKeyword(text, token, "TEMP") || IsKeyword(text, token, "TEMPORARY"))
    word = Temp;
  else if (IsKeyword(text, token, "TRIGGER"))
    word = Trigger;
  else if (IsKeyword(text, token, "END"))
    word = End;
  switch (state) {
    case SplitState::Start:
      // Only the first words of a statement can lead to Trigger. Once a statement is Normal it
      // stays so until its ";", so a later word "trigger" or "create" changes nothing.
      return word == Explain ? SplitState::Explain : word == Create ? SplitState::Create : SplitState::Normal;
    case SplitState::Normal:
      return SplitState::Normal;
    case SplitState::Explain:
      // Other words keep the state, so that "EXPLAIN QUERY PLAN CREATE TRIGGER" still reaches
      // Create and then Trigger.
      return word == Other ? SplitState::Explain : word == Create ? SplitState::Create : SplitState::Normal;
    case SplitState::Create:
      return word == Temp ? SplitState::Create : word == Trigger ? SplitState::Trigger : SplitState::Normal;
    case SplitState::Semicolon:
      // END counts only straight after a ";". The END of a CASE expression comes while the state
      // is Trigger and leaves it there, so it doesn't close the body.
      return word == End ? SplitState::End : SplitState::Trigger;
    case SplitState::Trigger:
    case SplitState::End:
      // Any word after END takes the state back to Trigger, so the next ";" is again one inside
      // the body.
      return SplitState::Trigger;
  }
  return SplitState::Normal;
}
}  // namespace

namespace SqlScript {

QStringList SplitStatements(const QString& text) {
  QStringList statements;
  for (const StatementSpan& span : StatementSpans(text)) {
    const QString statement = text.mid(span.Start, span.End - span.Start).trimmed();
    // The emptiness test looks past comments, but the statement is stored with them; a piece made
    // only of comments is dropped.
    if (!SkipLeadingComments(statement).isEmpty()) statements.append(statement);
  }
  return statements;
}

// For "CREATE TRIGGER r ... BEGIN DELETE FROM t; END;" the state is Trigger at the first ";",
// which makes it Semicolon and adds no span. END then makes it End, and the second ";" closes the
// span.
QList<StatementSpan> StatementSpans(const QString& text) {
  QList<StatementSpan> spans;
  // One pass over the tokens, so that strings, quoted names and comments
  // hide their ";"; the trigger state is carried along instead of asking
  // the engine about the whole piece at every ";".
  qsizetype start = 0;
  SplitState state = SplitState::Start;
  for (Token token = NextToken(text, 0); token.Kind != Token::End; token = NextToken(text, token.Stop)) {
    if (!IsSymbol(text, token, u';')) {
      state = NextSplitState(state, text, token);
    } else if (state == SplitState::Trigger || state == SplitState::Semicolon) {
      state = SplitState::Semicolon;
    } else {
      spans.append({start, token.Start});
      start = token.Stop;
      state = SplitState::Start;
    }
  }
  // The text after the last ";" is added even when it is empty, so the list holds at least one
  // span; StatementAt relies on this when it calls last(). "a;b" gives {0,1} and {2,3}, and "a;"
  // gives {0,1} and {2,2}.
  spans.append({start, text.size()});
  return spans;
}

StatementSpan StatementAt(const QString& text, qsizetype position) {
  const QList<StatementSpan> spans = StatementSpans(text);
  for (const StatementSpan& span : spans)
    if (position <= span.End) return span;
  return spans.last();
}

// In "SELECT 1;", two line feeds and "SELECT 2" the trimmed spans are {0,8} and {11,19}. A caret
// at 10 is past the first and before the second, so the first is returned; a caret at 11 gets the
// second.
StatementSpan StatementForCaret(const QString& text, qsizetype position) {
  // The caret after a statement's ";" or on the blank lines below it still
  // means that statement; before the first one it means the first.
  StatementSpan found{-1, -1};
  for (StatementSpan span : StatementSpans(text)) {
    while (span.Start < span.End && text.at(span.Start).isSpace()) ++span.Start;
    while (span.End > span.Start && text.at(span.End - 1).isSpace()) --span.End;
    // Skips spans with nothing but blanks and comments. The skip reads the whole text and can run
    // past the trimmed end of this span, hence ">=" and not "==".
    if (SkipBlanksAndComments(text, span.Start) >= span.End) continue;
    // `found` must be set before this may stop the loop; otherwise a caret in front of the first
    // statement would find none.
    if (span.Start > position && found.Start >= 0) break;
    found = span;
    if (position <= span.End) break;
  }
  return found;
}

QString SkipLeadingComments(const QString& statement) {
  return statement.mid(SkipBlanksAndComments(statement, 0));
}

QString LeadingWord(const QString& statement) {
  const Token token = NextToken(statement, 0);
  return token.Kind == Token::Word ? TokenText(statement, token).toString().toUpper() : QString();
}

QString QuotedName(const QString& name) {
  // replace() changes the string it is called on, so it works on a copy. The name a"b becomes
  // "a""b".
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString IdentifierText(const QString& name) {
  // An empty name is not plain either and gets its quotes.
  bool plain = !name.isEmpty() && !(name.front() >= u'0' && name.front() <= u'9');
  for (const QChar c : name) plain = plain && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_');
  if (plain) {
    // By now the name is known to be ASCII, so each character is one byte and the byte count
    // passed on is right. The check returns non-zero for a keyword, and such a name, "order" for
    // instance, is written in quotes.
    const QByteArray word = name.toLatin1();
    plain = sqlite3_keyword_check(word.constData(), static_cast<int>(word.size())) == 0;
  }
  return plain ? name : QuotedName(name);
}


bool SameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  // Only A to Z are folded, by adding 32 ("A" is 65, "a" is 97). QChar::toLower would also fold
  // letters such as "Ä", which the engine keeps apart from "ä" in names.
  auto lower = [](QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; };
  for (qsizetype i = 0; i < a.size(); ++i)
    if (lower(a.at(i)) != lower(b.at(i))) return false;
  return true;
}

QString PlainName(const QString& name) {
  QString plain = name.trimmed();
  while (plain.endsWith(u';')) plain.chop(1);
  // Trimmed a second time because removing the ";" can bare a blank: "t1 ;" becomes "t1 " and then
  // "t1".
  plain = plain.trimmed();
  if (plain.isEmpty()) return plain;
  const Token token = NextToken(plain, 0);
  const bool quoted = token.Kind == Token::QuotedName || token.Kind == Token::String;
  // The quotes come off only when one closed quoted token covers the whole text. "a"."b" starts
  // with a quoted token too, but that token stops at 3, so the text is returned with its quotes.
  if (!quoted || token.Start != 0 || !token.Closed || token.Stop != plain.size()) return plain;
  const QChar open = plain.front();
  QString inner = plain.mid(1, plain.size() - 2);
  // `open` is also the closing character here, so two of them in a row stand for one: "a""b" gives
  // a"b.
  if (open != u'[') inner.replace(QString(2, open), QString(open));
  return inner;
}

QString TableName(const QString& statement) {
  const TableNameSpan span = LocateTableName(statement);
  // Cuts from NameStart and not Start, which leaves out the schema: "main.t1" gives "t1".
  return span.Start < 0 ? QString() : PlainName(statement.mid(span.NameStart, span.End - span.NameStart));
}

QString TableNameAsWritten(const QString& statement) {
  const TableNameSpan span = LocateTableName(statement);
  if (span.Start < 0) return QString();
  qsizetype end = span.Start;
  while (end < statement.size() && !IsBlank(statement.at(end))) ++end;
  return statement.mid(span.Start, end - span.Start);
}

namespace {
// The blanks and comments between two tokens of a statement being laid
// out: no gap stays none, blanks become one blank, and comments are kept,
// each after one blank, a line comment still ending its line.
QString LaidOutGap(const QString& gap, QChar lineBreak, const QString& indent) {
  if (gap.isEmpty()) return QString();
  QString comments;
  bool endsInLineComment = false;
  for (qsizetype i = 0; i < gap.size();) {
    if (IsBlank(gap.at(i))) {
      ++i;
      continue;
    }
    // Between two tokens anything but a blank belongs to a comment.
    const bool lineComment = gap.at(i) == u'-';
    const qsizetype end = lineComment ? gap.indexOf(u'\n', i) : gap.indexOf(QLatin1String("*/"), i + 2);
    // A comment without an end takes the rest of the gap. A line comment stops before its line
    // feed, which the next round skips as a blank; a block comment's stop includes its two closing
    // characters.
    const qsizetype stop = end < 0 ? gap.size() : (lineComment ? end : end + 2);
    QString comment = gap.mid(i, stop - i);
    if (!lineComment) comment.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    comments += QLatin1Char(' ') + TextUtils::TrimControl(comment);
    endsInLineComment = lineComment;
    i = stop;
  }
  return endsInLineComment ? comments + lineBreak + indent : comments + QLatin1Char(' ');
}
}  // namespace

// Only the statement's own punctuation is read: names, string literals and
// the parentheses and commas inside a definition pass through as written.
QString FormatCreateTableText(const QString& statement) {
  const QString indent(30, QLatin1Char(' '));
  const QChar lineBreak(13);
  // `place` only moves forward, so just the first parenthesis opens the laid-out body. Parentheses
  // after the body, as in a CHECK written there, are copied like any other token.
  enum { BeforeBody, InBody, AfterBody } place = BeforeBody;
  int depth = 0;
  QString out(15, QLatin1Char(' '));
  qsizetype stop = 0;
  for (Token token = NextToken(statement, 0); token.Kind != Token::End; token = NextToken(statement, stop)) {
    if (stop > 0) out += LaidOutGap(statement.mid(stop, token.Start - stop), lineBreak, indent);
    stop = token.Stop;
    if (IsSymbol(statement, token, u'(')) {
      ++depth;
      if (place == BeforeBody) {
        place = InBody;
        out += lineBreak + indent + QLatin1Char('(') + lineBreak + indent;
        // The parenthesis is already in `out`; without the continue the common line at the end of
        // the loop would write it again.
        continue;
      }
    } else if (IsSymbol(statement, token, u')')) {
      --depth;
      // The closing parenthesis of DECIMAL(10,2) brings the depth from 2 to 1 and is simply
      // copied; the one that reaches 0 ends the body.
      if (place == InBody && depth == 0) {
        place = AfterBody;
        out += lineBreak + indent + QLatin1Char(')');
        continue;
      }
    } else if (place == InBody && depth == 1 && IsSymbol(statement, token, u',')) {
      out += QLatin1Char(',') + lineBreak + indent;
      continue;
    }
    out += TokenText(statement, token);
  }
  return out;
}

QString IndexCondition(const QString& statement) {
  int depth = 0;
  for (Token token = NextToken(statement, 0); token.Kind != Token::End; token = NextToken(statement, token.Stop)) {
    if (IsSymbol(statement, token, u'(')) ++depth;
    else if (IsSymbol(statement, token, u')')) --depth;
    else if (depth == 0 && IsKeyword(statement, token, "WHERE"))
      return TextUtils::TrimControl(statement.mid(token.Stop));
  }
  return QString();
}

// With "(a INT, b DECIMAL(10,2))" the comma after INT is met at depth 1 and closes "a" with "INT".
// The comma in (10,2) is at depth 2 and is passed over, and the last parenthesis, reaching depth
// 0, closes "b" with "DECIMAL(10,2)".
QList<ColumnDefinition> ColumnDefinitions(const QString& statement) {
  QList<ColumnDefinition> definitions;
  Token token = NextToken(statement, 0);
  while (token.Kind != Token::End && !IsSymbol(statement, token, u'(')) token = NextToken(statement, token.Stop);
  qsizetype start = token.Stop;
  int depth = token.Kind == Token::End ? 0 : 1;
  while (depth > 0) {
    token = NextToken(statement, token.Stop);
    // The text ended inside the parentheses: the definitions already cut are kept, the unfinished
    // one is not added.
    if (token.Kind == Token::End) break;
    if (IsSymbol(statement, token, u'(')) ++depth;
    if (IsSymbol(statement, token, u')')) --depth;
    if (depth > 1 || (depth == 1 && !IsSymbol(statement, token, u','))) continue;
    const Token name = NextToken(statement, start);
    // An empty piece, as between the commas of "a,,b", has no name of its own, so nothing is added
    // for it.
    if (IsName(name) && name.Start < token.Start) {
      // The lower of the two positions keeps the length below from going negative when nothing
      // follows the name.
      const qsizetype rest = std::min(SkipBlanksAndComments(statement, name.Stop), token.Start);
      definitions.append({PlainText(statement, name), statement.mid(rest, token.Start - rest).trimmed()});
    }
    start = token.Stop;
  }
  return definitions;
}

// "VARCHAR(20) NOT NULL DEFAULT 0" gives the type "VARCHAR(20)" and the clauses "NOT NULL" and
// "DEFAULT 0". Each keyword that starts a clause first closes what came before it, so a clause
// runs up to the next start or the end of the text.
ColumnClauses ColumnConstraints(const QString& rest) {
  ColumnClauses result;
  qsizetype clauseStart = -1;
  bool inGenerated = false;
  // After CONSTRAINT, its name and the keyword that follows belong to it.
  int named = 0;
  Token previous;
  auto close = [&](qsizetype at) {
    // Until a first clause has begun, the text so far is the declared type. It may be empty, as
    // columns need no type.
    if (clauseStart < 0) {
      result.Type = rest.left(at).trimmed();
      return;
    }
    const QString text = rest.mid(clauseStart, at - clauseStart).trimmed();
    if (!text.isEmpty()) result.Clauses.append(text);
  };
  int depth = 0;
  for (Token token = NextToken(rest, 0); token.Kind != Token::End; token = NextToken(rest, token.Stop)) {
    if (IsSymbol(rest, token, u'(')) ++depth;
    if (IsSymbol(rest, token, u')')) --depth;
    bool starts = false;
    if (named > 0) {
      --named;
    } else if (depth == 0 && token.Kind == Token::Word && !IsKeyword(rest, previous, "SET")) {
      for (const char* keyword : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "DEFAULT", "COLLATE", "REFERENCES",
                                  "GENERATED"})
        starts = starts || IsKeyword(rest, token, keyword);
      starts = starts || (IsKeyword(rest, token, "AS") && !inGenerated);
      // This NULL belongs to the clause already open in NOT NULL and DEFAULT NULL; anywhere else
      // it is a clause by itself.
      starts = starts || (IsKeyword(rest, token, "NULL") && !IsKeyword(rest, previous, "NOT") &&
                          !IsKeyword(rest, previous, "DEFAULT"));
      // Looks one token ahead, because NOT also occurs in NOT DEFERRABLE, which belongs to the
      // REFERENCES clause before it.
      starts = starts || (IsKeyword(rest, token, "NOT") && IsKeyword(rest, NextToken(rest, token.Stop), "NULL"));
    }
    if (starts) {
      close(token.Start);
      clauseStart = token.Start;
      inGenerated = IsKeyword(rest, token, "GENERATED");
      // Set after the countdown above, so the two tokens counted are the ones that follow: in
      // "CONSTRAINT c1 UNIQUE" both c1 and UNIQUE stay in the clause.
      if (IsKeyword(rest, token, "CONSTRAINT")) named = 2;
    }
    previous = token;
  }
  // Closes the last clause, or makes the whole text the type when no clause was found.
  close(rest.size());
  return result;
}

QStringList ClauseWords(const QString& clause) {
  QStringList words;
  for (Token token = NextToken(clause, 0); token.Kind != Token::End; token = NextToken(clause, token.Stop))
    words.append(TokenText(clause, token).toString().toUpper());
  return words;
}

QString TableOptions(const QString& statement) {
  Token token = NextToken(statement, 0);
  while (token.Kind != Token::End && !IsSymbol(statement, token, u'(')) token = NextToken(statement, token.Stop);
  int depth = token.Kind == Token::End ? 0 : 1;
  while (depth > 0) {
    token = NextToken(statement, token.Stop);
    // The definitions never close, so nothing can be said to follow them.
    if (token.Kind == Token::End) return QString();
    if (IsSymbol(statement, token, u'(')) ++depth;
    if (IsSymbol(statement, token, u')')) --depth;
  }
  QString options = statement.mid(token.Stop).trimmed();
  if (options.endsWith(QLatin1Char(';'))) options.chop(1);
  return options.trimmed();
}

CreatedObjectInfo CreatedObject(const QString& statement) {
  Token token = NextToken(statement, 0);
  if (!IsKeyword(statement, token, "CREATE")) return {};
  token = NextToken(statement, token.Stop);
  while (IsKeyword(statement, token, "TEMP") || IsKeyword(statement, token, "TEMPORARY") ||
         IsKeyword(statement, token, "UNIQUE") || IsKeyword(statement, token, "VIRTUAL"))
    token = NextToken(statement, token.Stop);
  if (token.Kind != Token::Word) return {};
  CreatedObjectInfo object;
  object.Kind = TokenText(statement, token).toString().toUpper();
  const QualifiedName name = ReadQualifiedName(statement, SkipIfExists(statement, token.Stop));
  // The kind is already known here, so it is returned with an empty name; callers must be ready
  // for a Kind without a Name.
  if (name.First.Kind == Token::End) return object;
  object.Name = PlainText(statement, name.Name);
  if (name.HasSchema()) object.Schema = PlainText(statement, name.First);
  return object;
}

AlterInfo AlterAction(const QString& statement) {
  Token token = NextToken(statement, 0);
  if (!IsKeyword(statement, token, "ALTER")) return {};
  token = NextToken(statement, token.Stop);
  if (!IsKeyword(statement, token, "TABLE")) return {};
  // The schema is read but not kept; only table.Name goes into the result.
  const QualifiedName table = ReadQualifiedName(statement, token.Stop);
  if (table.Name.Kind == Token::End) return {};
  // Right after RENAME, ADD and DROP the engine always reads COLUMN as the
  // keyword, never as a column's name.
  auto afterColumn = [&statement](const Token& action) {
    const Token next = NextToken(statement, action.Stop);
    return IsKeyword(statement, next, "COLUMN") ? NextToken(statement, next.Stop) : next;
  };
  AlterInfo alter;
  alter.Table = PlainText(statement, table.Name);
  const Token action = NextToken(statement, table.Stop);
  if (IsKeyword(statement, action, "RENAME")) {
    const Token next = NextToken(statement, action.Stop);
    Token newName;
    // TO is tested first: "RENAME TO b" renames the table, while in "RENAME a TO b" the word after
    // RENAME is the column.
    if (IsKeyword(statement, next, "TO")) {
      alter.Kind = AlterInfo::RenameTable;
      newName = NextToken(statement, next.Stop);
    } else {
      const Token column = afterColumn(action);
      const Token to = NextToken(statement, column.Stop);
      // Returns a fresh, empty result and not `alter`, whose Table is already filled, so that None
      // never comes with a table name.
      if (!IsName(column) || !IsKeyword(statement, to, "TO")) return {};
      alter.Kind = AlterInfo::RenameColumn;
      newName = NextToken(statement, to.Stop);
    }
    if (!IsName(newName)) return {};
    alter.NewName = PlainText(statement, newName);
    return alter;
  }
  const bool add = IsKeyword(statement, action, "ADD");
  if (!add && !IsKeyword(statement, action, "DROP")) return {};
  if (!IsName(afterColumn(action))) return {};
  alter.Kind = add ? AlterInfo::AddColumn : AlterInfo::DropColumn;
  return alter;
}

DroppedObjectInfo DroppedObject(const QString& statement) {
  Token token = NextToken(statement, 0);
  if (!IsKeyword(statement, token, "DROP")) return {};
  token = NextToken(statement, token.Stop);
  DroppedObjectInfo object;
  for (const char* kind : {"TABLE", "VIEW", "INDEX", "TRIGGER"})
    if (IsKeyword(statement, token, kind)) object.Kind = QLatin1String(kind);
  if (object.Kind.isEmpty()) return {};
  const qsizetype afterIf = SkipIfExists(statement, token.Stop);
  // SkipIfExists returns the position it was given when the words are missing, so a changed
  // position tells that they were there.
  object.IfExists = afterIf != token.Stop;
  const QualifiedName name = ReadQualifiedName(statement, afterIf);
  if (name.First.Kind == Token::End) return object;
  object.Name = PlainText(statement, name.Name);
  if (name.HasSchema()) object.Schema = PlainText(statement, name.First);
  return object;
}

}  // namespace SqlScript
