#pragma once
// What the editor's completion offers at a place of SQL text: SQL
// keywords and function names, and the database's tables, views and
// columns, those whose name begins with the prefix typed (in any letter
// case); after "qualifier." only the columns of the table or view the
// qualifier stands for in the statement (an alias, or a table's name).
#include <QString>
#include <QStringList>

#include "data/catalogue/NameCatalogue.h"
#include "data/sqltext/CompletionPlace.h"

struct CompletionChoice {
  // The characters an entry replaces (CompletionPlace::Start, End).
  qsizetype Start = 0;
  qsizetype End = 0;
  // The texts to insert, in the order shown: names as the engine reads
  // them back (quoted when they need it, and always after an opening
  // quote), keywords and functions in the letter case the prefix begins
  // with.
  QStringList Entries;
};

// Whether anything is offered at the place. `asked`: the list was asked
// for (Ctrl+Space) or is open already; else it is offered only after "."
// or from the second character of a name.
bool OffersCompletion(const CompletionPlace& place, bool asked);
// Nothing is offered where OffersCompletion says so, nor when the only
// entry is what was typed.
CompletionChoice ChooseCompletions(const QString& text, const CompletionPlace& place, const NameCatalogue& names,
                                   bool asked);
