#include "data/sqltext/QueryPlan.h"

#include <sqlite3.h>

#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace QueryPlan {
bool IsFullScan(const QString& detail) {
  // "SCAN t" and "SCAN t AS a" read every row of t; "SCAN t USING [COVERING]
  // INDEX i" walks an index, "SCAN CONSTANT ROW" and "SCAN (subquery-1)"
  // read no table, a virtual table chooses its own way.
  if (!detail.startsWith(QLatin1String("SCAN "))) return false;
  const QString what = detail.mid(5);
  return !what.contains(QLatin1String(" USING ")) && !what.contains(QLatin1String("VIRTUAL TABLE")) &&
         !what.startsWith(QLatin1Char('(')) && what != QLatin1String("CONSTANT ROW");
}

QList<PlanStep> Explain(SqlConnection& connection, const QString& statement) {
  if (SqlScript::LeadingWord(statement) == QLatin1String("EXPLAIN"))
    throw SqlError(SQLITE_MISUSE, QStringLiteral(" 这条语句本身就是 EXPLAIN, 请去掉 EXPLAIN 后再查看执行计划 "));
  // Only the first statement of the text is prepared: what follows it is
  // never read, let alone run.
  SqlStatement plan(connection, QStringLiteral("EXPLAIN QUERY PLAN ") + SqlScript::SkipLeadingComments(statement));
  QList<PlanStep> steps;
  while (plan.Step()) {
    PlanStep step;
    step.Id = plan.Value(0).toInt();
    step.Parent = plan.Value(1).toInt();
    step.Detail = plan.Text(3);
    step.FullScan = IsFullScan(step.Detail);
    steps.append(step);
  }
  return steps;
}
}  // namespace QueryPlan
