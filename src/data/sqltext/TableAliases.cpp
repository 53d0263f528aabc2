#include "data/sqltext/TableAliases.h"

#include <algorithm>
#include <vector>

#include "data/sqltext/SqlScript.h"
#include "data/sqltext/SqlTokens.h"

namespace {
using namespace SqlTokens;

QString Plain(const QString& text, const Token& token) {
  return SqlScript::PlainName(TokenText(text, token).toString());
}

// Where each parenthesis closes, found in one pass: a source list skips a
// subquery or a function's arguments at once, however deep they nest.
class Parentheses {
 public:
  explicit Parentheses(const QString& text) {
    std::vector<qsizetype> open;
    for (Token token = NextToken(text, 0); token.Kind != Token::End; token = NextToken(text, token.Stop)) {
      if (IsSymbol(text, token, u'(')) {
        open.push_back(FClosing.size());
        FClosing.push_back({token.Start, text.size()});
      } else if (IsSymbol(text, token, u')') && !open.empty()) {
        FClosing[open.back()].second = token.Stop;
        open.pop_back();
      }
    }
  }
  // The position after the parenthesis that closes the one at `open` (the
  // text's end when none does).
  qsizetype After(const Token& open) const {
    const auto found = std::lower_bound(FClosing.begin(), FClosing.end(), open.Start,
                                        [](const auto& entry, qsizetype start) { return entry.first < start; });
    return found != FClosing.end() && found->first == open.Start ? found->second : open.Stop;
  }

 private:
  // Each "(" by its position, with the position after its ")".
  std::vector<std::pair<qsizetype, qsizetype>> FClosing;
};

// A name that may stand where a table does; a bare keyword is the next
// clause (WHERE, ON, JOIN, LEFT, USING, ...), never a table or an alias.
bool IsSourceName(const QString& text, const Token& token) {
  return IsName(token) && !IsEngineKeyword(text, token);
}

// The alias after a source at `from` ("AS a", or a bare name that is no
// keyword); `from` moves past it.
QString ReadAlias(const QString& text, qsizetype& from) {
  const Token token = NextToken(text, from);
  if (IsKeyword(text, token, "AS")) {
    const Token alias = NextToken(text, token.Stop);
    if (!IsName(alias)) return QString();
    from = alias.Stop;
    return Plain(text, alias);
  }
  if (!IsSourceName(text, token)) return QString();
  from = token.Stop;
  return Plain(text, token);
}

// Past "INDEXED BY name" or "NOT INDEXED" after a table.
qsizetype SkipIndexedBy(const QString& text, qsizetype from) {
  const Token token = NextToken(text, from);
  if (IsKeyword(text, token, "NOT")) {
    const Token indexed = NextToken(text, token.Stop);
    return IsKeyword(text, indexed, "INDEXED") ? indexed.Stop : from;
  }
  if (!IsKeyword(text, token, "INDEXED")) return from;
  const Token by = NextToken(text, token.Stop);
  return IsKeyword(text, by, "BY") ? NextToken(text, by.Stop).Stop : by.Stop;
}

// The sources of a list that begins at `from`, separated by commas, up to
// the first word that is no source (a join keyword or the next clause).
void ReadSources(const QString& text, const Parentheses& parentheses, qsizetype from,
                 QList<TableReference>& references) {
  for (;;) {
    const Token token = NextToken(text, from);
    if (IsSymbol(text, token, u'(')) {
      const Token inner = NextToken(text, token.Stop);
      if (!IsKeyword(text, inner, "SELECT") && !IsKeyword(text, inner, "WITH") &&
          !IsKeyword(text, inner, "VALUES")) {
        // A parenthesised join: its list begins inside.
        from = token.Stop;
        continue;
      }
      // A subquery stands for no table (its own FROM is read where it
      // stands).
      from = parentheses.After(token);
      ReadAlias(text, from);
    } else if (IsSourceName(text, token)) {
      const QualifiedName name = ReadQualifiedName(text, from);
      if (name.Name.Kind == Token::End) return;
      TableReference reference;
      reference.Table = Plain(text, name.Name);
      if (name.HasSchema()) reference.Schema = Plain(text, name.First);
      from = name.Stop;
      // A table-valued function's arguments.
      const Token arguments = NextToken(text, from);
      if (IsSymbol(text, arguments, u'(')) from = parentheses.After(arguments);
      reference.Alias = ReadAlias(text, from);
      from = SkipIndexedBy(text, from);
      references.append(reference);
    } else {
      return;
    }
    const Token comma = NextToken(text, from);
    if (!IsSymbol(text, comma, u',')) return;
    from = comma.Stop;
  }
}
}  // namespace

QList<TableReference> TableReferences(const QString& statement) {
  QList<TableReference> references;
  const Parentheses parentheses(statement);
  for (Token token = NextToken(statement, 0); token.Kind != Token::End; token = NextToken(statement, token.Stop)) {
    if (IsKeyword(statement, token, "FROM") || IsKeyword(statement, token, "JOIN") ||
        IsKeyword(statement, token, "INTO")) {
      ReadSources(statement, parentheses, token.Stop, references);
    } else if (IsKeyword(statement, token, "UPDATE")) {
      // UPDATE OR REPLACE t ...
      qsizetype from = token.Stop;
      const Token next = NextToken(statement, from);
      if (IsKeyword(statement, next, "OR")) from = NextToken(statement, next.Stop).Stop;
      ReadSources(statement, parentheses, from, references);
    }
  }
  return references;
}

QString TableOfQualifier(const QList<TableReference>& references, const QString& qualifier) {
  for (const TableReference& reference : references)
    if (!reference.Alias.isEmpty() && SqlScript::SameName(reference.Alias, qualifier)) return reference.Table;
  for (const TableReference& reference : references)
    if (SqlScript::SameName(reference.Table, qualifier)) return reference.Table;
  return qualifier;
}
