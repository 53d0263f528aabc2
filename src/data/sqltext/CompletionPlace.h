#pragma once
// What is being typed at a position of SQL text, for the editor's
// completion: the part of a name before the cursor, whether it stands
// after an opening quote or after "qualifier.", and the statement around
// it. Read with the tokens the engine sees, so that a string literal, a
// comment or a number is no name.
#include <QString>

#include "data/sqltext/SqlScript.h"

struct CompletionPlace {
  // False where no name is being written: inside a string literal or a
  // comment, in a number, right after a closed quoted name.
  bool Open = false;
  // The characters an entry chosen replaces: from the name's first
  // character (its opening quote included) to the cursor, or to the
  // closing quote when the cursor stands inside a closed quoted name.
  qsizetype Start = 0;
  qsizetype End = 0;
  // The name's characters before the cursor, unquoted.
  QString Prefix;
  // An opening quote (", `, [) stands before the prefix.
  bool Quoted = false;
  // A "." stands before the name; Qualifier is the name before it, plain
  // ("o" of "o.", "x y" of "\"x y\".", "t" of "main.t.").
  bool Qualified = false;
  QString Qualifier;
  // The statement under the cursor (SqlScript::StatementAt).
  SqlScript::StatementSpan Statement;
};

CompletionPlace ReadCompletionPlace(const QString& text, qsizetype position);

// A quick look at the characters right before the position, without
// reading the text from its start: whether a name of two characters, or
// one after ".", ends there, the places where completion is offered
// unasked (the text read whole may still find it in a string or comment).
bool EndsCompletableWord(const QString& text, qsizetype position);
