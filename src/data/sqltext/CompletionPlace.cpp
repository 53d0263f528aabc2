#include "data/sqltext/CompletionPlace.h"

#include <algorithm>

#include "data/sqltext/SqlTokens.h"

namespace {
using namespace SqlTokens;

// Whether the position lies inside a comment among the blanks and comments
// that run from `from` up to it.
bool InComment(const QString& text, qsizetype from, qsizetype position) {
  for (qsizetype i = from; i < position;) {
    if (IsBlank(text.at(i))) {
      ++i;
      continue;
    }
    bool closed = true;
    const qsizetype end = CommentEnd(text, i, &closed);
    if (end == i) return false;
    if (position < end || !closed) return true;
    i = end;
  }
  return false;
}

bool StartsWithDigit(const QString& text, const Token& token) {
  const QChar c = text.at(token.Start);
  return c >= u'0' && c <= u'9';
}

// A bare name or a quoted one: what may stand before "." as a qualifier.
bool IsQualifier(const QString& text, const Token& token) {
  return (token.Kind == Token::Word && !StartsWithDigit(text, token)) || token.Kind == Token::QuotedName;
}
}  // namespace

CompletionPlace ReadCompletionPlace(const QString& text, qsizetype position) {
  CompletionPlace place;
  position = std::clamp<qsizetype>(position, 0, text.size());
  place.Statement = SqlScript::StatementAt(text, position);
  place.Start = place.End = position;
  // The token the cursor stands in (a word it ends, or a quoted name it is
  // inside of), and the two tokens before the name.
  Token holder;
  Token before;
  Token beforeThat;
  for (Token token = NextToken(text, place.Statement.Start); token.Kind != Token::End && token.Start < position;
       token = NextToken(text, token.Stop)) {
    if (position < token.Stop || (position == token.Stop && (token.Kind == Token::Word || !token.Closed))) {
      holder = token;
      break;
    }
    beforeThat = before;
    before = token;
  }
  switch (holder.Kind) {
    case Token::End: {
      const qsizetype gapStart = before.Kind == Token::End ? place.Statement.Start : before.Stop;
      // A closed quoted name or string right before the cursor is finished.
      if (before.Kind != Token::End && before.Stop == position && before.Kind != Token::Symbol) return place;
      if (InComment(text, gapStart, position)) return place;
      break;
    }
    case Token::Word:
      if (StartsWithDigit(text, holder)) return place;
      place.Start = holder.Start;
      place.Prefix = text.mid(holder.Start, position - holder.Start);
      break;
    case Token::QuotedName: {
      const QChar open = text.at(holder.Start);
      place.Quoted = true;
      place.Start = holder.Start;
      place.End = holder.Closed ? holder.Stop : position;
      place.Prefix = text.mid(holder.Start + 1, position - holder.Start - 1);
      if (open != u'[') place.Prefix.replace(QString(2, open), QString(open));
      break;
    }
    default:  // a string literal
      return place;
  }
  if (IsSymbol(text, before, u'.')) {
    if (!IsQualifier(text, beforeThat)) return place;
    place.Qualified = true;
    place.Qualifier = SqlScript::PlainName(TokenText(text, beforeThat).toString());
  }
  place.Open = true;
  return place;
}

bool EndsCompletableWord(const QString& text, qsizetype position) {
  position = std::clamp<qsizetype>(position, 0, text.size());
  qsizetype start = position;
  while (start > 0 && IsWordChar(text.at(start - 1))) --start;
  return position - start >= 2 || (start > 0 && text.at(start - 1) == u'.');
}
