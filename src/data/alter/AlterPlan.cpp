/*
 * Compares a table as it stands with the design wanted for it and works out the statements that
 * lead from one to the other. PlanAlter collects renames, additions and removals, checks the
 * design, and then lets NativeChanges decide whether ALTER TABLE is enough. If not, it plans a
 * rebuild: a new table is filled from the old one and takes over its name. The planning only reads
 * the database. Renames come first on both ways, so everything after them uses the new names.
 */
#include "data/alter/AlterPlan.h"

#include "data/alter/AlterCatalogue.h"
#include "data/catalogue/DropEffects.h"
#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
using SqlScript::IdentifierText;
using SqlScript::SameName;

// Leaves out the field name on purpose: a rename is planned separately and must not force a
// rebuild.
bool SameField(const FieldDefinition& a, const FieldDefinition& b) {
  return a.FieldType.trimmed().compare(b.FieldType.trimmed(), Qt::CaseInsensitive) == 0 &&
         TableDesign::SizeText(a.FieldSize) == TableDesign::SizeText(b.FieldSize) && a.KeyField == b.KeyField &&
         a.AutoIncField == b.AutoIncField && a.NotNull == b.NotNull && a.OnlyValue == b.OnlyValue &&
         a.CaseSensitivity == b.CaseSensitivity && a.DefaultValue == b.DefaultValue;
}

QString Renamed(const QString& column, const QList<QPair<QString, QString>>& renames) {
  for (const auto& rename : renames)
    if (SameName(rename.first, column)) return rename.second;
  return column;
}

// The order of the columns counts, since an index on (a, b) serves other searches than one on (b,
// a).
bool SameIndex(const IndexDefinition& a, const IndexDefinition& b) {
  if (!SameName(a.Name, b.Name) || a.Unique != b.Unique || a.Columns.size() != b.Columns.size()) return false;
  for (int i = 0; i < a.Columns.size(); ++i)
    if (!SameName(a.Columns.at(i), b.Columns.at(i))) return false;
  return true;
}

// The pointer leads into the table's own list, so it holds only while that structure lives
// unchanged; null when there is no such field.
const ExistingField* FieldNamed(const TableStructure& table, const QString& name) {
  for (const ExistingField& field : table.fields)
    if (SameName(field.definition.FieldName, name)) return &field;
  return nullptr;
}

// A column ALTER TABLE ADD COLUMN takes: no key, no UNIQUE, a constant
// default, NOT NULL only with a default that is not NULL.
bool Addable(const FieldDefinition& field) {
  const QString value = field.DefaultValue.trimmed().toUpper();
  // The engine refuses CURRENT_TIME, CURRENT_DATE and CURRENT_TIMESTAMP as defaults of an added
  // column, because they are not constant.
  const bool timeDefault = value.startsWith(QLatin1String("CURRENT_"));
  const bool nullDefault = value.isEmpty() || value == QLatin1String("NULL");
  return !field.KeyField && !field.AutoIncField && !field.OnlyValue && !timeDefault && (!field.NotNull || !nullDefault);
}

// A field's definition as one line of a CREATE TABLE, without its comma.
QString ColumnText(const FieldDefinition& field) {
  // Lays out a throwaway table with this single field and takes the line after its head, so the
  // column reads just as it would in a full CREATE TABLE.
  QString line = TableDesign::CreateTableLines(QStringLiteral("t"), {field}, {}).value(1).trimmed();
  if (line.endsWith(QLatin1Char(','))) line.chop(1);
  return line.trimmed();
}

QString FreeName(SqlConnection& connection, const QString& base) {
  QString name = base;
  // Tries the base name, then base_2, base_3 and so on until no object has the name.
  for (int n = 2; !SqlCatalogue::ObjectNamed(connection, name).isEmpty(); ++n)
    name = base + QLatin1Char('_') + QString::number(n);
  return name;
}

// Rows of a STRICT table's column whose values the new type would refuse.
qint64 UnfitRows(SqlConnection& connection, const QString& table, const QString& column, const QString& type) {
  const QString name = IdentifierText(column);
  const QString upper = type.trimmed().toUpper();
  QString unfit;
  // The value is cast and compared with itself, and numeric affinity makes the text '12' equal to
  // 12. So '12' and 2.0 fit INTEGER, while 'abc' casts to 0 and 1.5 to 1, which differ and count
  // as unfit.
  if (upper == QLatin1String("INTEGER") || upper == QLatin1String("INT"))
    unfit = QStringLiteral("typeof(%1) NOT IN ('integer', 'null') AND CAST(%1 AS INTEGER) IS NOT %1").arg(name);
  else if (upper == QLatin1String("REAL"))
    unfit = QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null') AND CAST(%1 AS REAL) IS NOT %1").arg(name);
  else if (upper == QLatin1String("TEXT"))
    unfit = QStringLiteral("typeof(%1) = 'blob'").arg(name);
  else if (upper == QLatin1String("BLOB"))
    unfit = QStringLiteral("typeof(%1) NOT IN ('blob', 'null')").arg(name);
  else
    return 0;
  return AlterCatalogue::Values(connection,
                                QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(SqlScript::QuotedName(table), unfit))
      .value(0)
      .toLongLong();
}
// Native when the kept columns keep their order and definition, new ones
// come last and can be added, and dropped ones hold no key or index: the
// DROP and ADD COLUMN statements go into the plan's native changes.
bool NativeChanges(const TableStructure& before, const AlterRequest& request, AlterPlan& plan) {
  const QString table = IdentifierText(plan.newName);
  bool native = before.indexes.size() == plan.indexes.size();
  for (int i = 0; native && i < plan.indexes.size(); ++i) {
    IndexDefinition old = before.indexes.at(i);
    // The plan's indexes already carry the new column names, so the old ones are brought to the
    // same names before the comparison.
    for (QString& column : old.Columns) column = Renamed(column, plan.renamedColumns);
    native = SameIndex(old, plan.indexes.at(i));
  }
  QStringList adds;
  // Place of the last kept column in the old table. Kept places must rise: from a, b, c the design
  // a, c gives 0 and 2 and passes, whereas c, a gives 2 and 0 and needs a rebuild.
  int lastKept = -1;
  bool addedSeen = false;
  for (const AlterField& field : request.fields) {
    if (!native) return false;
    if (field.origin.isEmpty()) {
      // ADD COLUMN can only append, so a kept column behind a new one rules out the native way.
      addedSeen = true;
      native = Addable(field.definition);
      adds.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, ColumnText(field.definition)));
      continue;
    }
    int at = -1;
    for (int i = 0; i < before.fields.size(); ++i)
      if (before.fields.at(i).definition.FieldName == field.origin) at = i;
    // The order of the tests matters: lastKept is at least -1, so a column that was not found
    // fails the second test before its place is used as an index.
    native = !addedSeen && at > lastKept && SameField(before.fields.at(at).definition, field.definition);
    lastKept = at;
  }
  QStringList drops;
  for (const QString& column : plan.removedColumns) {
    // Removed columns were collected from the same structure, so the lookup finds each of them.
    const FieldDefinition& old = FieldNamed(before, column)->definition;
    bool indexed = false;
    for (const IndexDefinition& index : before.indexes)
      for (const QString& indexColumn : index.Columns) indexed = indexed || SameName(indexColumn, column);
    native = native && !old.KeyField && !old.OnlyValue && !indexed;
    drops.append(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, IdentifierText(column)));
  }
  // Drops go before adds so that a new column may take the name of a dropped one.
  if (native) plan.nativeChanges = drops + adds;
  return native;
}
}  // namespace

AlterRequest AlterRequest::Unchanged(const TableStructure& table) {
  AlterRequest request;
  request.before = table;
  request.name = table.name;
  // Each field's origin is its own name, so an untouched field counts as kept and not as added or
  // renamed.
  for (const ExistingField& field : table.fields) request.fields.append({field.definition, field.definition.FieldName});
  request.indexes = table.indexes;
  return request;
}

// When the design is refused, the plan comes back early with refusal set and no statements, so the
// caller has to look at refusal first. The statements list tells the steps in order; its entries
// that begin with two dashes are SQL comments and would do nothing if executed.
AlterPlan PlanAlter(SqlConnection& connection, const AlterRequest& request) {
  const TableStructure& before = request.before;
  AlterPlan plan;
  plan.oldName = before.name;
  plan.newName = request.name.trimmed();
  QList<FieldDefinition> fields;
  for (const AlterField& field : request.fields) {
    fields.append(field.definition);
    if (field.origin.isEmpty()) plan.addedColumns.append(field.definition.FieldName);
    // The comparison is exact, so a change of case alone is planned as a rename too.
    if (!field.origin.isEmpty() && field.origin != field.definition.FieldName)
      plan.renamedColumns.append({field.origin, field.definition.FieldName});
  }
  for (const ExistingField& field : before.fields) {
    bool kept = false;
    // A column is removed when no designed field has it as origin, even if a new field bears the
    // same name.
    for (const AlterField& designed : request.fields) kept = kept || designed.origin == field.definition.FieldName;
    if (!kept) plan.removedColumns.append(field.definition.FieldName);
  }
  plan.fields = fields;
  // An index follows its columns' renames, as the engine's own rename does.
  plan.indexes = request.indexes;
  for (IndexDefinition& index : plan.indexes)
    for (QString& column : index.Columns) column = Renamed(column, plan.renamedColumns);

  QStringList problems = TableDesign::DesignProblems(plan.newName, fields, plan.indexes);
  // A new name that differs only in case is not looked up, because it would be found taken by the
  // table itself.
  if (plan.newName != plan.oldName && !SameName(plan.newName, plan.oldName)) {
    const QString taken = TableDesign::NewTableNameProblem(connection, plan.newName);
    if (!taken.isEmpty()) problems.prepend(taken);
  }
  // Only STRICT tables refuse a value for its type; elsewhere a changed type cannot make the copy
  // fail for that reason.
  if (before.Strict())
    for (const AlterField& field : request.fields) {
      const ExistingField* old = field.origin.isEmpty() ? nullptr : FieldNamed(before, field.origin);
      if (!old || old->definition.FieldType.compare(field.definition.FieldType, Qt::CaseInsensitive) == 0) continue;
      // Asks with the old table and column names, since no rename has run at this point.
      const qint64 unfit = UnfitRows(connection, before.name, field.origin, field.definition.FieldType);
      if (unfit > 0)
        problems.append(QStringLiteral(" 字段 <%1> 有 %2 条记录的值不能存入 STRICT 数据表的 %3 类型 ")
                            .arg(field.definition.FieldName)
                            .arg(unfit)
                            .arg(field.definition.FieldType));
    }
  if (!problems.isEmpty()) {
    plan.refusal = problems.join(QChar(13));
    return plan;
  }

  // Renames first: the engine rewrites what names the table or columns.
  const QString table = IdentifierText(plan.newName);
  // The table is renamed before its columns, which is why the column renames below address it by
  // the new name.
  if (plan.newName != plan.oldName)
    plan.renames.append(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentifierText(plan.oldName), table));
  for (const auto& rename : plan.renamedColumns)
    plan.renames.append(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                            .arg(table, IdentifierText(rename.first), IdentifierText(rename.second)));

  // Needs the renamed and removed columns and the indexes of the plan, so it can only run after
  // they are filled in.
  plan.rebuild = !NativeChanges(before, request, plan);

  plan.rows = AlterCatalogue::RowCount(connection, before.name);
  const QStringList triggers = AlterCatalogue::Values(
      connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1"), before.name);
  const QStringList views = DropEffectsOf(connection, before.name).brokenViews;
  const QStringList referencing = AlterCatalogue::ReferencingTables(connection, before.name);

  // On the native way these and the DROP and ADD COLUMN statements are the whole work; no rows are
  // copied to another table.
  plan.statements = plan.renames;
  if (!plan.rebuild) {
    plan.statements += plan.nativeChanges;
    for (const QString& name : referencing) plan.touches.append(QStringLiteral("引用此表的数据表 <%1>: 检查外键").arg(name));
    return plan;
  }

  // The new table needs a name of its own because both tables exist side by side during the copy.
  plan.tempName = FreeName(connection, QStringLiteral("tabulon_new_") + plan.newName);
  for (const AlterField& field : request.fields) {
    const ExistingField* old = field.origin.isEmpty() ? nullptr : FieldNamed(before, field.origin);
    // Added columns have no source and get their defaults; generated ones are computed by the
    // engine and cannot be inserted into.
    if (old && !old->generated) plan.copiedColumns.append(field.definition.FieldName);
  }
  QStringList keys;
  for (const FieldDefinition& field : fields) {
    if (field.KeyField) keys.append(field.FieldType.trimmed().toUpper());
    plan.autoincrement = plan.autoincrement || field.AutoIncField;
  }
  // A single key column of type INTEGER is another name for the rowid. The list comparison is true
  // for exactly that: INT or a key over two columns does not match.
  const bool integerKey = keys == QStringList{QStringLiteral("INTEGER")};
  // Without such a key the rowids are copied explicitly, or the engine would number the rows
  // afresh. A WITHOUT ROWID table has none to copy.
  plan.copyRowid = !before.WithoutRowid() && !integerKey;
  // The old structure as it looks once the renames have run, so that CreateTemp and CreateIndexes
  // can match old and new fields by name.
  TableStructure current = before;
  for (ExistingField& field : current.fields)
    field.definition.FieldName = Renamed(field.definition.FieldName, plan.renamedColumns);
  for (IndexDefinition& index : current.indexes)
    for (QString& column : index.Columns) column = Renamed(column, plan.renamedColumns);
  plan.statements = QStringList{QStringLiteral("-- 在事务之外: PRAGMA foreign_keys = OFF"),
                                QStringLiteral("BEGIN IMMEDIATE")} +
                    plan.renames;
  // The views go before the swap, because RENAME checks the schema and fails on a view whose table
  // is missing at that moment. They are dropped only after the renames, which still rewrite their
  // text.
  for (const QString& view : views) plan.statements.append(QStringLiteral("DROP VIEW %1").arg(IdentifierText(view)));
  plan.statements.append(AlterText::CreateTemp(plan, current));
  plan.statements.append(AlterText::Copy(plan));
  // Takes the old table's indexes and triggers with it, so both are made again further down.
  plan.statements.append(QStringLiteral("DROP TABLE %1").arg(table));
  // The new table takes the free name. Renaming the old table out of the way instead would make
  // the foreign keys of other tables follow it.
  plan.statements.append(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentifierText(plan.tempName), table));
  plan.statements += AlterText::CreateIndexes(plan, current) + before.keptIndexStatements;
  for (const QString& trigger : triggers) plan.statements.append(QStringLiteral("-- 重建触发器 %1").arg(trigger));
  for (const QString& view : views) plan.statements.append(QStringLiteral("-- 重建视图 %1").arg(view));
  // DROP TABLE also removes the table's counter. If it stood at 10 and the highest row left is 7,
  // the copy alone would bring it back only to 7, and numbers already given out would return.
  if (plan.autoincrement) plan.statements.append(QStringLiteral("-- 保留 sqlite_sequence 中的自动递增计数"));
  // Nothing was enforced while foreign keys were off, so the references are checked in one go
  // before the commit.
  plan.statements.append(QStringLiteral("PRAGMA foreign_key_check"));
  plan.statements.append(QStringLiteral("-- 比较修改前后的记录数"));
  plan.statements.append(QStringLiteral("COMMIT"));
  plan.statements.append(QStringLiteral("-- 在事务之外: PRAGMA foreign_keys = ON"));

  plan.touches.append(QStringLiteral("复制 %1 条记录").arg(plan.rows));
  for (const IndexDefinition& index : plan.indexes) plan.touches.append(QStringLiteral("重建索引 <%1>").arg(index.Name));
  for (const QString& statement : before.keptIndexStatements)
    plan.touches.append(QStringLiteral("重建索引 <%1>").arg(SqlScript::CreatedObject(statement).Name));
  for (const QString& trigger : triggers) plan.touches.append(QStringLiteral("重建触发器 <%1>").arg(trigger));
  for (const QString& view : views) plan.touches.append(QStringLiteral("重建视图 <%1>").arg(view));
  for (const QString& name : referencing) plan.touches.append(QStringLiteral("引用此表的数据表 <%1>: 保留全部记录并检查外键").arg(name));
  return plan;
}

namespace AlterText {
QString CreateTemp(const AlterPlan& plan, const TableStructure& current) {
  TableDesign::KeptText kept;
  kept.constraints = current.tableConstraints;
  kept.options = current.options;
  // One entry for each field in the plan's order, empty for a field the old table does not have.
  for (const FieldDefinition& field : plan.fields) {
    const ExistingField* old = FieldNamed(current, field.FieldName);
    kept.fieldClauses.append(old ? old->kept : QString());
  }
  // No indexes are passed, because their names still belong to the old table; CreateIndexes
  // supplies them after the drop.
  return TableDesign::CreateTableStatements(plan.tempName, plan.fields, {}, kept).value(0);
}

QString Copy(const AlterPlan& plan, bool counted) {
  QStringList columns;
  for (const QString& column : plan.copiedColumns) columns.append(IdentifierText(column));
  // The engine lets rowid be named as a target column, so columns a and b give the list rowid, a,
  // b on both sides.
  if (plan.copyRowid) columns.prepend(QStringLiteral("rowid"));
  const QString list = columns.join(QStringLiteral(", "));
  // One list fills both places, so source and target columns cannot get out of step. All values go
  // in with a single arg call, so a percent sign in a name is not taken for a placeholder. When
  // counted, the engine calls tabulon_row_copied for the rows it reads, so that function must be
  // registered on the connection and answer true for a row to be copied.
  return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3%4")
      .arg(IdentifierText(plan.tempName), list, IdentifierText(plan.newName),
           counted ? QStringLiteral(" WHERE tabulon_row_copied()") : QString());
}

QStringList CreateIndexes(const AlterPlan& plan, const TableStructure& current) {
  const QStringList lines = TableDesign::CreateTableLines(plan.newName, plan.fields, plan.indexes);
  const QStringList built = lines.mid(lines.size() - plan.indexes.size());
  QStringList statements;
  for (int i = 0; i < plan.indexes.size(); ++i) {
    QString statement = built.at(i).trimmed();
    for (int old = 0; old < current.indexes.size(); ++old)
      if (SameIndex(current.indexes.at(old), plan.indexes.at(i))) statement = current.indexStatements.at(old);
    statements.append(statement);
  }
  return statements;
}
}  // namespace AlterText
