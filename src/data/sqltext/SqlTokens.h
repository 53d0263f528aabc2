#pragma once
// The tokens of SQL text as the engine's tokenizer cuts them: words,
// quoted names, string literals and punctuation, with the blanks and
// comments between them skipped. The readers of SqlScript and of the
// editor's completion all read text through these.
#include <QString>
#include <QStringView>

namespace SqlTokens {
bool IsBlank(QChar c);
// Characters the engine reads as part of a word: ASCII letters and digits,
// "_", "$" and every character beyond ASCII.
bool IsWordChar(QChar c);

// Where the comment that starts at `at` ends: after its "*/", or after the
// line break that ends a "--" comment; `at` itself when no comment starts
// there. `closed` (when given) tells whether the comment ends before the
// text does.
qsizetype CommentEnd(const QString& text, qsizetype at, bool* closed = nullptr);
// Index of the first character after blanks and comments from `from`. A
// comment the text ends inside runs to the end.
qsizetype SkipBlanksAndComments(const QString& text, qsizetype from);

// One token: a word (keyword, bare name or number), a quoted name ("…",
// `…`, […]), a string literal ('…'), or one character of punctuation or an
// operator. Start..Stop covers the token's characters.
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
Token NextToken(const QString& text, qsizetype from);
QStringView TokenText(const QString& text, const Token& token);
// Keywords count only as bare words, in any letter case.
bool IsKeyword(const QString& text, const Token& token, const char* keyword);
bool IsSymbol(const QString& text, const Token& token, char16_t symbol);
// The engine takes a bare word, a quoted name or a string literal where
// it expects a name.
bool IsName(const Token& token);
// A bare word that the engine knows as a keyword.
bool IsEngineKeyword(const QString& text, const Token& token);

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
QualifiedName ReadQualifiedName(const QString& text, qsizetype from);
}  // namespace SqlTokens
