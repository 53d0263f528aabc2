#include "data/catalogue/DropEffects.h"

#include <algorithm>

#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/engine/StatementAccess.h"
#include "data/sqltext/SqlScript.h"

using StatementAccess::Access;

namespace {
bool Named(const QStringList& names, const QString& name) {
  return std::any_of(names.begin(), names.end(), [&name](const QString& known) { return SqlScript::SameName(known, name); });
}

// The accesses of a statement that prepares; none for one that does not
// (an object that is already broken is not the drop's doing).
QList<Access> AccessesOrNone(SqlConnection& connection, const QString& sql) {
  try {
    return StatementAccess::AccessesOf(connection, sql);
  } catch (const SqlError&) {
    return {};
  }
}

// What the triggers of a table or view do, by trigger: the statements that
// fire them are prepared (each kind of change), never run.
QList<Access> TriggerAccesses(SqlConnection& connection, const QString& owner) {
  const QString name = SqlScript::QuotedName(owner);
  SqlQuery columns(&connection);
  columns.SetSQL(QStringLiteral("SELECT name FROM pragma_table_xinfo(:T) WHERE hidden = 0 ORDER BY cid"));
  columns.BindValue(QStringLiteral(":T"), owner);
  columns.Open();
  QStringList assignments;
  for (int row = 0; row < columns.RecordCount(); ++row) {
    const QString column = SqlScript::QuotedName(columns.Value(row, 0));
    assignments.append(column + QStringLiteral(" = ") + column);
  }
  QList<Access> accesses = AccessesOrNone(connection, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name));
  accesses += AccessesOrNone(connection, QStringLiteral("DELETE FROM %1").arg(name));
  if (!assignments.isEmpty())
    accesses += AccessesOrNone(connection, QStringLiteral("UPDATE %1 SET %2").arg(name, assignments.join(QStringLiteral(", "))));
  return accesses;
}
}  // namespace

DropEffects DropEffectsOf(SqlConnection& connection, const QString& table) {
  DropEffects effects;
  effects.changedTables = CascadeReach::TablesReachedFrom(connection, table);
  QStringList changed;
  for (const CascadeReach::ReachedTable& reached : effects.changedTables) changed.append(reached.name);

  SqlQuery objects(&connection);
  // Views first: a trigger that reads a view that stops working stops too.
  objects.SetSQL(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                "AND sql IS NOT NULL ORDER BY type DESC, tbl_name COLLATE NOCASE, name"));
  objects.Open();
  QString lastOwner;
  QList<Access> ownerAccesses;
  for (int row = 0; row < objects.RecordCount(); ++row) {
    const bool view = objects.Value(row, 0) == QLatin1String("view");
    const QString name = objects.Value(row, 1);
    const QString owner = objects.Value(row, 2);
    // The object itself, and a trigger of the table, go with it.
    if (SqlScript::SameName(view ? name : owner, table)) continue;
    QStringList uses;
    if (view) {
      for (const Access& access : AccessesOrNone(connection, QStringLiteral("SELECT * FROM ") + SqlScript::QuotedName(name)))
        uses.append(access.object);
    } else {
      if (!SqlScript::SameName(owner, lastOwner)) {
        ownerAccesses = TriggerAccesses(connection, owner);
        lastOwner = owner;
      }
      uses.append(owner);
      for (const Access& access : ownerAccesses)
        if (SqlScript::SameName(access.within, name)) uses.append(access.object);
    }
    const bool broken = std::any_of(uses.begin(), uses.end(), [&](const QString& used) {
      return SqlScript::SameName(used, table) || (!view && Named(effects.brokenViews, used));
    });
    const bool touched = std::any_of(uses.begin(), uses.end(), [&](const QString& used) {
      return Named(changed, used) || (!view && Named(effects.touchedViews, used));
    });
    if (broken)
      (view ? effects.brokenViews : effects.brokenTriggers).append(name);
    else if (touched)
      (view ? effects.touchedViews : effects.touchedTriggers).append(name);
  }
  return effects;
}
