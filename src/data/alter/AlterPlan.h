#pragma once
// What "应用设计" does to an existing table: the designer's fields (each
// with the column it came from, none for a new one) and indexes compared
// with the table as it is. Renames of the table and of columns always run
// first as the engine's own ALTER TABLE (which also rewrites the indexes,
// triggers, views, CHECK and FOREIGN KEY clauses that name them). What
// remains is either more native ALTER TABLE (columns added at the end or
// dropped) or the full rebuild of the table (see AlterRun).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/alter/TableStructure.h"

class SqlConnection;

struct AlterField {
  FieldDefinition definition;
  // The existing column it was read from; empty for a field added.
  QString origin;
};

struct AlterRequest {
  TableStructure before;
  QString name;
  QList<AlterField> fields;
  QList<IndexDefinition> indexes;

  // The design as the designer opens it on the table: every field from
  // its own column, the indexes as they are.
  static AlterRequest Unchanged(const TableStructure& table);
};

struct AlterPlan {
  // Why the change cannot run; nothing runs when it is not empty.
  QString refusal;
  QString oldName;
  QString newName;
  // Native statements that run first, in order (renames).
  QStringList renames;
  // Native statements that finish the change (ADD / DROP COLUMN) when no
  // rebuild is needed.
  QStringList nativeChanges;
  bool rebuild = false;
  // The rebuild: the new table under a free name, the columns copied (new
  // names; the columns were renamed first), whether row ids are copied.
  QString tempName;
  QList<FieldDefinition> fields;
  QStringList copiedColumns;
  bool copyRowid = false;
  QList<IndexDefinition> indexes;
  bool autoincrement = false;
  // For the preview: every statement, and what the change touches.
  QStringList statements;
  QStringList touches;
  qint64 rows = 0;
  QList<QPair<QString, QString>> renamedColumns;
  QStringList removedColumns;
  QStringList addedColumns;
};

// Reads what the change touches from the database (rows, triggers, views,
// referencing tables); throws the engine's error when it cannot.
AlterPlan PlanAlter(SqlConnection& connection, const AlterRequest& request);

namespace AlterText {
// The statements the plan runs, built from the table as it is when they
// run (after the renames): `current` gives the kept clauses.
QString CreateTemp(const AlterPlan& plan, const TableStructure& current);
// With `counted`, each row copied counts on the run's progress (the run
// registers the counter).
QString Copy(const AlterPlan& plan, bool counted = false);
// An index kept as it was is made again by its stored statement (partial
// and expression indexes stay whole); a changed or new one from its
// definition.
QStringList CreateIndexes(const AlterPlan& plan, const TableStructure& current);
}  // namespace AlterText
