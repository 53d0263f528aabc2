#include "data/sqltext/SqlScript.h"

#include <sqlite3.h>

#include <QStringView>
#include <algorithm>

#include "base/TextUtils.h"

namespace {
bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Characters the engine reads as part of a word: ASCII letters and digits,
// "_", "$" and every character beyond ASCII.
bool IsWordChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= 0x80 || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
         u == u'_' || u == u'$';
}

// Index of the first character after blanks and comments from `from`. A
// comment the text ends inside runs to the end.
qsizetype SkipBlanksAndComments(const QString& text, qsizetype from) {
  qsizetype i = from;
  const qsizetype size = text.size();
  while (i < size) {
    const QChar c = text.at(i);
    const QChar next = i + 1 < size ? text.at(i + 1) : QChar();
    if (IsBlank(c)) {
      ++i;
    } else if (c == u'-' && next == u'-') {
      const qsizetype end = text.indexOf(u'\n', i + 2);
      i = end < 0 ? size : end + 1;
    } else if (c == u'/' && next == u'*') {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? size : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// One token of SQL text: a word (keyword, bare name or number), a quoted
// name ("…", `…`, […]), a string literal ('…'), or one character of
// punctuation or an operator. Start..Stop covers the token's characters.
struct Token {
  enum Type { End, Word, QuotedName, String, Symbol };
  Type Kind = End;
  qsizetype Start = 0;
  qsizetype Stop = 0;
  // False for a quoted name or string literal the text ends inside.
  bool Closed = true;
};

// The token at `from` or after the blanks and comments there; Kind is End
// at the end of the text. Inside "…", `…` and '…' a doubled quote stands
// for one and does not end the token; brackets have no escape.
Token NextToken(const QString& text, qsizetype from) {
  Token token;
  token.Start = SkipBlanksAndComments(text, from);
  token.Stop = token.Start;
  if (token.Start >= text.size()) return token;
  const QChar c = text.at(token.Start);
  qsizetype i = token.Start + 1;
  if (c == u'"' || c == u'`' || c == u'\'' || c == u'[') {
    token.Kind = c == u'\'' ? Token::String : Token::QuotedName;
    const QChar close = c == u'[' ? QChar(u']') : c;
    token.Closed = false;
    while (i < text.size()) {
      const qsizetype end = text.indexOf(close, i);
      if (end < 0) {
        i = text.size();
        break;
      }
      i = end + 1;
      if (c != u'[' && i < text.size() && text.at(i) == close) {
        ++i;  // a doubled quote
        continue;
      }
      token.Closed = true;
      break;
    }
  } else if (IsWordChar(c)) {
    token.Kind = Token::Word;
    while (i < text.size() && IsWordChar(text.at(i))) ++i;
  } else {
    token.Kind = Token::Symbol;
  }
  token.Stop = i;
  return token;
}

QStringView TokenText(const QString& text, const Token& token) {
  return QStringView(text).mid(token.Start, token.Stop - token.Start);
}

// Keywords count only as bare words, in any letter case.
bool IsKeyword(const QString& text, const Token& token, const char* keyword) {
  return token.Kind == Token::Word &&
         TokenText(text, token).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool IsSymbol(const QString& text, const Token& token, char16_t symbol) {
  return token.Kind == Token::Symbol && text.at(token.Start) == symbol;
}

// The engine takes a bare word, a quoted name or a string literal where
// it expects a name.
bool IsName(const Token& token) {
  return token.Kind == Token::Word || token.Kind == Token::QuotedName || token.Kind == Token::String;
}

QString PlainText(const QString& text, const Token& token) {
  return SqlScript::PlainName(TokenText(text, token).toString());
}

// A name with the schema that may stand in front of it: First is the first
// token (the schema's when one is written, else the name's), Name the
// name's own token, and Stop the position after it. First.Kind is End when
// no name stands there; Name.Kind is End when a schema and "." are not
// followed by a name.
struct QualifiedName {
  Token First;
  Token Name;
  qsizetype Stop = 0;
  bool HasSchema() const { return First.Start != Name.Start; }
};

QualifiedName ReadQualifiedName(const QString& text, qsizetype from) {
  QualifiedName name;
  const Token first = NextToken(text, from);
  if (!IsName(first)) return name;
  name.First = first;
  name.Name = first;
  name.Stop = first.Stop;
  const Token dot = NextToken(text, first.Stop);
  if (!IsSymbol(text, dot, u'.')) return name;
  const Token second = NextToken(text, dot.Stop);
  if (IsName(second)) {
    name.Name = second;
  } else {
    name.Name = Token();
    name.Name.Start = name.Name.Stop = dot.Stop;
  }
  name.Stop = name.Name.Stop;
  return name;
}

// The position after "IF [NOT] EXISTS" when those words stand at `from`;
// `from` itself otherwise.
qsizetype SkipIfExists(const QString& text, qsizetype from) {
  Token token = NextToken(text, from);
  if (!IsKeyword(text, token, "IF")) return from;
  token = NextToken(text, token.Stop);
  if (IsKeyword(text, token, "NOT")) token = NextToken(text, token.Stop);
  return IsKeyword(text, token, "EXISTS") ? token.Stop : from;
}

// Where the table a statement names stands: Start at its first token (a
// schema included), NameStart at the name itself, End after it; Start is
// -1 when the statement names none.
struct TableNameSpan {
  qsizetype Start = -1;
  qsizetype NameStart = -1;
  qsizetype End = -1;
};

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
        if (depth > 0) --depth;
      } else if (depth == 0 && IsKeyword(statement, token, keyword)) {
        i = token.Stop;
        break;
      }
    }
  } else if (IsKeyword(statement, lead, "UPDATE")) {
    const Token next = NextToken(statement, i);
    if (IsKeyword(statement, next, "OR")) i = NextToken(statement, next.Stop).Stop;  // UPDATE OR REPLACE …
  } else if (IsKeyword(statement, lead, "CREATE") || IsKeyword(statement, lead, "ALTER") ||
             IsKeyword(statement, lead, "DROP")) {
    Token token = NextToken(statement, i);
    if (IsKeyword(statement, lead, "CREATE"))
      while (IsKeyword(statement, token, "TEMP") || IsKeyword(statement, token, "TEMPORARY") ||
             IsKeyword(statement, token, "VIRTUAL"))
        token = NextToken(statement, token.Stop);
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
      return word == Explain ? SplitState::Explain : word == Create ? SplitState::Create : SplitState::Normal;
    case SplitState::Normal:
      return SplitState::Normal;
    case SplitState::Explain:
      return word == Other ? SplitState::Explain : word == Create ? SplitState::Create : SplitState::Normal;
    case SplitState::Create:
      return word == Temp ? SplitState::Create : word == Trigger ? SplitState::Trigger : SplitState::Normal;
    case SplitState::Semicolon:
      return word == End ? SplitState::End : SplitState::Trigger;
    case SplitState::Trigger:
    case SplitState::End:
      return SplitState::Trigger;
  }
  return SplitState::Normal;
}
}  // namespace

namespace SqlScript {

QList<StatementSpan> StatementSpans(const QString& text) {
  QList<StatementSpan> spans;
  auto finish = [&spans, &text](qsizetype from, qsizetype to) {
    while (from < to && text.at(from).isSpace()) ++from;
    while (to > from && text.at(to - 1).isSpace()) --to;
    if (SkipBlanksAndComments(text, from) < to) spans.append({from, to});
  };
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
      finish(start, token.Start);
      start = token.Stop;
      state = SplitState::Start;
    }
  }
  finish(start, text.size());
  return spans;
}

QStringList SplitStatements(const QString& text) {
  QStringList statements;
  for (const StatementSpan& span : StatementSpans(text)) statements.append(text.mid(span.Start, span.End - span.Start));
  return statements;
}

StatementSpan StatementAt(const QString& text, qsizetype position) {
  const QList<StatementSpan> spans = StatementSpans(text);
  // The caret after a statement's ";" or on the blank lines below it still
  // means that statement; before the first one it means the first.
  StatementSpan found{-1, -1};
  for (const StatementSpan& span : spans) {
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
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString IdentifierText(const QString& name) {
  bool plain = !name.isEmpty() && !(name.front() >= u'0' && name.front() <= u'9');
  for (const QChar c : name) plain = plain && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_');
  if (plain) {
    const QByteArray word = name.toLatin1();
    plain = sqlite3_keyword_check(word.constData(), static_cast<int>(word.size())) == 0;
  }
  return plain ? name : QuotedName(name);
}


bool SameName(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  auto lower = [](QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; };
  for (qsizetype i = 0; i < a.size(); ++i)
    if (lower(a.at(i)) != lower(b.at(i))) return false;
  return true;
}

QString PlainName(const QString& name) {
  QString plain = name.trimmed();
  while (plain.endsWith(u';')) plain.chop(1);
  plain = plain.trimmed();
  if (plain.isEmpty()) return plain;
  const Token token = NextToken(plain, 0);
  const bool quoted = token.Kind == Token::QuotedName || token.Kind == Token::String;
  if (!quoted || token.Start != 0 || !token.Closed || token.Stop != plain.size()) return plain;
  const QChar open = plain.front();
  QString inner = plain.mid(1, plain.size() - 2);
  if (open != u'[') inner.replace(QString(2, open), QString(open));
  return inner;
}

QString TableName(const QString& statement) {
  const TableNameSpan span = LocateTableName(statement);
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
        continue;
      }
    } else if (IsSymbol(statement, token, u')')) {
      --depth;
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

QList<ColumnDefinition> ColumnDefinitions(const QString& statement) {
  QList<ColumnDefinition> definitions;
  Token token = NextToken(statement, 0);
  while (token.Kind != Token::End && !IsSymbol(statement, token, u'(')) token = NextToken(statement, token.Stop);
  qsizetype start = token.Stop;
  int depth = token.Kind == Token::End ? 0 : 1;
  while (depth > 0) {
    token = NextToken(statement, token.Stop);
    if (token.Kind == Token::End) break;
    if (IsSymbol(statement, token, u'(')) ++depth;
    if (IsSymbol(statement, token, u')')) --depth;
    if (depth > 1 || (depth == 1 && !IsSymbol(statement, token, u','))) continue;
    const Token name = NextToken(statement, start);
    if (IsName(name) && name.Start < token.Start) {
      const qsizetype rest = std::min(SkipBlanksAndComments(statement, name.Stop), token.Start);
      definitions.append({PlainText(statement, name), statement.mid(rest, token.Start - rest).trimmed()});
    }
    start = token.Stop;
  }
  return definitions;
}

ColumnClauses ColumnConstraints(const QString& rest) {
  ColumnClauses result;
  qsizetype clauseStart = -1;
  bool inGenerated = false;
  // After CONSTRAINT, its name and the keyword that follows belong to it.
  int named = 0;
  Token previous;
  auto close = [&](qsizetype at) {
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
      starts = starts || (IsKeyword(rest, token, "NULL") && !IsKeyword(rest, previous, "NOT") &&
                          !IsKeyword(rest, previous, "DEFAULT"));
      starts = starts || (IsKeyword(rest, token, "NOT") && IsKeyword(rest, NextToken(rest, token.Stop), "NULL"));
    }
    if (starts) {
      close(token.Start);
      clauseStart = token.Start;
      inGenerated = IsKeyword(rest, token, "GENERATED");
      if (IsKeyword(rest, token, "CONSTRAINT")) named = 2;
    }
    previous = token;
  }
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
    if (IsKeyword(statement, next, "TO")) {
      alter.Kind = AlterInfo::RenameTable;
      newName = NextToken(statement, next.Stop);
    } else {
      const Token column = afterColumn(action);
      const Token to = NextToken(statement, column.Stop);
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
  object.IfExists = afterIf != token.Stop;
  const QualifiedName name = ReadQualifiedName(statement, afterIf);
  if (name.First.Kind == Token::End) return object;
  object.Name = PlainText(statement, name.Name);
  if (name.HasSchema()) object.Schema = PlainText(statement, name.First);
  return object;
}

}  // namespace SqlScript
