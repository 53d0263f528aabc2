#pragma once
// The tables a statement reads or writes under the names its text gives
// them: every source of its FROM and JOIN clauses (comma-joined lists
// too), and the table of UPDATE and INSERT INTO, each with the alias
// written after it (AS a, or a bare name that is no keyword). Subqueries
// in a source list are passed over, but their own FROM clauses are read.
#include <QList>
#include <QString>

struct TableReference {
  // Plain names (PlainName); Schema and Alias empty when none is written.
  QString Schema;
  QString Table;
  QString Alias;
};

QList<TableReference> TableReferences(const QString& statement);

// The table that a qualifier ("o" of "o.name") stands for: the table of
// the first reference whose alias it is, else of the first reference to
// a table of that name; the qualifier itself when no reference matches.
QString TableOfQualifier(const QList<TableReference>& references, const QString& qualifier);
