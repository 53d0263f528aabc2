#pragma once
// What dropping a table would do besides removing it: the rows of other
// tables that the foreign keys' ON DELETE actions delete or change (at any
// depth), the views and triggers of other tables that read or write the
// table and would stop working, and those that read or write a table whose
// rows would change (or, for a trigger, sit on one).
#include <QStringList>

#include "data/catalogue/CascadeReach.h"

class SqlConnection;

struct DropEffects {
  QList<CascadeReach::ReachedTable> changedTables;
  QStringList brokenViews;
  QStringList brokenTriggers;
  QStringList touchedViews;
  QStringList touchedTriggers;
  bool None() const {
    return changedTables.isEmpty() && brokenViews.isEmpty() && brokenTriggers.isEmpty() && touchedViews.isEmpty() &&
           touchedTriggers.isEmpty();
  }
};

// Asks the engine which objects read or write the table (see
// StatementAccess): a column or a string spelled like it is no use of it.
DropEffects DropEffectsOf(SqlConnection& connection, const QString& table);
