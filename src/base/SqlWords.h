#pragma once
// The words of SQL that the editor colours and its completion offers.
#include <QStringList>

namespace SqlWords {
// Keywords and common type names, upper-cased.
const QStringList& Keywords();
// The engine's common core, date and time, aggregate, window and JSON
// functions, lower-cased.
const QStringList& FunctionNames();
}  // namespace SqlWords
