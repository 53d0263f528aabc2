#pragma once
// The engine's plan for one statement, read with EXPLAIN QUERY PLAN: the
// statement is prepared in explain mode and never runs. Each step keeps
// its id and its parent's, so the steps form the tree the engine means.
#include <QList>
#include <QString>

class SqlConnection;

struct PlanStep {
  int Id = 0;
  int Parent = 0;
  QString Detail;
  // The step reads a whole table row by row: a SCAN that uses no index.
  bool FullScan = false;
};

namespace QueryPlan {
// The plan of the statement. Throws SqlError when it cannot be prepared,
// and for a text that is itself an EXPLAIN.
QList<PlanStep> Explain(SqlConnection& connection, const QString& statement);
// Whether a step's text names a full scan of a table.
bool IsFullScan(const QString& detail);
}  // namespace QueryPlan
