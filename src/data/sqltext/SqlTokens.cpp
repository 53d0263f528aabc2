/*
 * Cuts SQL text into tokens on demand and keeps no state: a caller passes one token's Stop to
 * NextToken to get the next, until the kind is End. NextToken first moves past blanks and
 * comments, then picks the kind from a single character. Tokens hold positions, not characters, so
 * TokenText and the tests built on it need the same text the token was cut from.
 */
#include "data/sqltext/SqlTokens.h"

#include <sqlite3.h>

namespace SqlTokens {

bool IsBlank(QChar c) { return c.unicode() <= 32; }

bool IsWordChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= 0x80 || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
         u == u'_' || u == u'$';
}

qsizetype CommentEnd(const QString& text, qsizetype at, bool* closed) {
  const qsizetype size = text.size();
  const QChar c = at < size ? text.at(at) : QChar();
  const QChar next = at + 1 < size ? text.at(at + 1) : QChar();
  qsizetype end = -1;
  qsizetype stop = at;
  if (c == u'-' && next == u'-') {
    end = text.indexOf(u'\n', at + 2);
    stop = end < 0 ? size : end + 1;
  } else if (c == u'/' && next == u'*') {
    end = text.indexOf(QLatin1String("*/"), at + 2);
    stop = end < 0 ? size : end + 2;
  }
  if (closed) *closed = stop == at || end >= 0;
  return stop;
}

qsizetype SkipBlanksAndComments(const QString& text, qsizetype from) {
  qsizetype i = from;
  while (i < text.size()) {
    if (IsBlank(text.at(i))) {
      ++i;
      continue;
    }
    const qsizetype end = CommentEnd(text, i);
    if (end == i) break;
    i = end;
  }
  return i;
}

Token NextToken(const QString& text, qsizetype from) {
  Token token;
  token.Start = SkipBlanksAndComments(text, from);
  token.Stop = token.Start;
  if (token.Start >= text.size()) return token;
  const QChar c = text.at(token.Start);
  // A token other than End covers at least one character, so a loop that continues from Stop
  // always advances.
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
      // For 'it''s' the first closing quote is found at 3; the one at 4 doubles it, so the search
      // resumes at 5, finds the quote at 6 and stops at 7 with Closed true.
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

bool IsKeyword(const QString& text, const Token& token, const char* keyword) {
  return token.Kind == Token::Word &&
         TokenText(text, token).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool IsSymbol(const QString& text, const Token& token, char16_t symbol) {
  // The kind is tested first because an End token can start at the text's size, where there is no
  // character to read.
  return token.Kind == Token::Symbol && text.at(token.Start) == symbol;
}

bool IsName(const Token& token) {
  return token.Kind == Token::Word || token.Kind == Token::QuotedName || token.Kind == Token::String;
}

bool IsEngineKeyword(const QString& text, const Token& token) {
  if (token.Kind != Token::Word) return false;
  // The engine's check takes a length in bytes, so the size must be that of the UTF-8 form, not of
  // the QString.
  const QByteArray word = TokenText(text, token).toUtf8();
  return sqlite3_keyword_check(word.constData(), static_cast<int>(word.size())) != 0;
}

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
    // For "main." the empty name is placed at 5, behind the dot. Its Start then differs from
    // First's 0, so HasSchema answers true although no name follows.
    name.Name.Start = name.Name.Stop = dot.Stop;
  }
  name.Stop = name.Name.Stop;
  return name;
}

}  // namespace SqlTokens
