#include "data/alter/TableStructure.h"

#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
using SqlScript::ClauseWords;

// Compares the whole list, so a clause with extra words does not match: NOT NULL ON CONFLICT
// IGNORE is not {NOT, NULL} and stays among the kept clauses.
bool Has(const QStringList& words, const QStringList& wanted) { return words == wanted; }

// A default the designer shows and writes back the same: a string literal
// (shown without its quotes) or one of the keywords it writes bare.
bool ReadDefault(const QStringList& words, const QString& clause, QString& value) {
  if (words.size() != 2) return false;
  const QString written = clause.mid(clause.indexOf(QLatin1Char(' '))).trimmed();
  for (const char* keyword : {"CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIME"})
    if (words.at(1) == QLatin1String(keyword)) {
      value = written;
      return true;
    }
  // The length test refuses a lone quote, which would both start and end the text.
  if (written.size() < 2 || !written.startsWith(QLatin1Char('\'')) || !written.endsWith(QLatin1Char('\'')))
    return false;
  // 'it''s' is shown as it's: the outer quotes go first, then each doubled quote becomes one.
  value = written.mid(1, written.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  return true;
}

// Takes the clauses the designer models into the definition; answers the
// others as written.
QStringList ModelClauses(const QStringList& clauses, FieldDefinition& field) {
  QStringList kept;
  for (const QString& clause : clauses) {
    const QStringList words = ClauseWords(clause);
    QString value;
    if (Has(words, {"NOT", "NULL"})) {
      field.NotNull = true;
    } else if (Has(words, {"NULL"})) {
      // The engine's default; nothing to keep.
    } else if (Has(words, {"UNIQUE"})) {
      field.OnlyValue = true;
    } else if (Has(words, {"COLLATE", "NOCASE"})) {
      field.CaseSensitivity = true;
    } else if (Has(words, {"PRIMARY", "KEY"}) || Has(words, {"PRIMARY", "KEY", "ASC"})) {
      field.KeyField = true;
    } else if (Has(words, {"PRIMARY", "KEY", "AUTOINCREMENT"}) || Has(words, {"PRIMARY", "KEY", "ASC", "AUTOINCREMENT"})) {
      field.KeyField = true;
      field.AutoIncField = true;
    } else if (words.value(0) == QLatin1String("DEFAULT") && ReadDefault(words, clause, value)) {
      // Reached only when ReadDefault succeeds; a default it refuses, such as an expression, falls
      // through to the kept clauses.
      field.DefaultValue = value;
    } else {
      kept.append(clause);
    }
  }
  return kept;
}

// A table constraint the designer shows by ticking key fields: PRIMARY KEY
// over plain column names.
QStringList PlainPrimaryKey(const QString& text) {
  const QStringList words = ClauseWords(text);
  // The shortest match is five words: PRIMARY, KEY, a bracket, one name, a bracket. Requiring the
  // bracket last refuses a key followed by ON CONFLICT.
  if (words.size() < 5 || words.at(0) != QLatin1String("PRIMARY") || words.at(1) != QLatin1String("KEY") ||
      words.at(2) != QLatin1String("(") || words.last() != QLatin1String(")"))
    return {};
  QStringList columns;
  const QString inside = text.mid(text.indexOf(QLatin1Char('(')) + 1);
  for (const QString& part : inside.left(inside.lastIndexOf(QLatin1Char(')'))).split(QLatin1Char(','))) {
    const QString name = SqlScript::PlainName(part.trimmed());
    // One unsuitable part refuses the whole key, so the caller keeps the constraint as text
    // instead of ticking some of its columns.
    if (name.isEmpty() || name.contains(QLatin1Char(' '))) return {};
    columns.append(name);
  }
  return columns;
}
}  // namespace

bool TableStructure::WithoutRowid() const {
  return ClauseWords(options).join(QLatin1Char(' ')).contains(QLatin1String("WITHOUT ROWID"));
}

bool TableStructure::Strict() const { return ClauseWords(options).contains(QLatin1String("STRICT")); }

TableStructure ReadTableStructure(SqlConnection& connection, const QString& table) {
  TableStructure structure;
  structure.name = table;
  SqlStatement create(connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"));
  create.Bind(1, QVariant(table));
  if (create.Step()) structure.createSql = create.Text(0);
  create.Reset();
  structure.options = SqlScript::TableOptions(structure.createSql);

  const QList<SqlScript::ColumnDefinition> definitions = SqlScript::ColumnDefinitions(structure.createSql);
  // table_xinfo also lists generated columns, which table_info leaves out; its hidden value is 2
  // or 3 for them. The constraint loop below relies on this full count.
  SqlStatement info(connection, QStringLiteral("SELECT name, type, hidden FROM pragma_table_xinfo(?1) ORDER BY cid"));
  info.Bind(1, QVariant(table));
  while (info.Step()) {
    ExistingField field;
    field.definition = FieldDefinition(DatabaseType::dtSQLite);
    FieldDefinition& definition = field.definition;
    definition.FieldName = info.Text(0);
    const QString type = info.Text(1);
    const qsizetype open = type.indexOf(QLatin1Char('('));
    if (open > 0 && TableDesign::IsSizedType(type.left(open)) && type.endsWith(QLatin1Char(')'))) {
      definition.FieldType = type.left(open).trimmed();
      // For VARCHAR(20), if IsSizedType accepts the name, open is 7 and the size is the 11 - 7 - 2
      // = 2 characters from position 8: 20.
      definition.FieldSize = type.mid(open + 1, type.size() - open - 2).trimmed();
    } else {
      definition.FieldType = type;
    }
    field.generated = info.Text(2).toInt() >= 2;
    for (const SqlScript::ColumnDefinition& column : definitions)
      if (SqlScript::SameName(column.Name, definition.FieldName)) {
        // ModelClauses sets flags through the reference into field while returning the leftovers,
        // so this must happen before field is copied into the list.
        field.kept = ModelClauses(SqlScript::ColumnConstraints(column.Rest).Clauses, definition).join(QLatin1Char(' '));
        break;
      }
    structure.fields.append(field);
  }
  info.Reset();

  // Table constraints follow the columns; a plain key becomes ticked fields.
  for (int i = structure.fields.size(); i < definitions.size(); ++i) {
    // The split took the constraint's first word as a column name; joining both parts restores the
    // text.
    const QString text = definitions.at(i).Name + QLatin1Char(' ') + definitions.at(i).Rest;
    const QStringList key = PlainPrimaryKey(text);
    if (key.isEmpty()) {
      structure.tableConstraints.append(text.trimmed());
      continue;
    }
    for (ExistingField& field : structure.fields)
      if (key.contains(field.definition.FieldName, Qt::CaseInsensitive)) field.definition.KeyField = true;
  }

  // Indexes the engine makes itself for UNIQUE or PRIMARY KEY have no stored sql and are left out;
  // they come back with the constraint.
  SqlStatement indexes(connection,
                       QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                      "AND sql IS NOT NULL ORDER BY rowid"));
  indexes.Bind(1, QVariant(table));
  while (indexes.Step()) {
    IndexDefinition index;
    index.Name = indexes.Text(0);
    const QString sql = indexes.Text(1);
    index.Unique = ClauseWords(sql).value(1) == QLatin1String("UNIQUE");
    SqlStatement columns(connection, QStringLiteral("SELECT name, cid FROM pragma_index_info(?1) ORDER BY seqno"));
    columns.Bind(1, QVariant(index.Name));
    bool expression = false;
    while (columns.Step()) {
      index.Columns.append(columns.Text(0));
      // A negative cid marks an index entry that is not a table column: an expression or the
      // rowid.
      expression = expression || columns.Text(1).toInt() < 0;
    }
    columns.Reset();
    if (expression || !SqlScript::IndexCondition(sql).isEmpty()) {
      structure.keptIndexStatements.append(sql);
      continue;
    }
    // Both lists grow together, so the same position in each belongs to the same index.
    structure.indexes.append(index);
    structure.indexStatements.append(sql);
  }
  indexes.Reset();
  return structure;
}
