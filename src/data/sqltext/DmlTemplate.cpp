/*
 * Builds ready-to-fill SELECT, INSERT, UPDATE and DELETE statements for one table or view.
 * ColumnsOf asks the engine for the columns and sorts them into shown, writable and row-finding
 * lists; Text then works from those lists alone, without a connection. Names stay plain in the
 * lists and are quoted only as text is built.
 */
#include "data/sqltext/DmlTemplate.h"

#include <algorithm>

#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace DmlTemplate {
namespace {
// pragma_table_xinfo's "hidden": 1 a virtual table's hidden column,
// 2 and 3 a generated column (virtual, stored).
constexpr int kHiddenColumn = 1;

QStringList Written(const QStringList& names) {
  QStringList written;
  for (const QString& name : names) written.append(SqlScript::IdentifierText(name));
  return written;
}

// "a = ?" for each column, joined by the separator.
QString Assignments(const QStringList& names, const QString& separator) {
  QStringList parts;
  for (const QString& name : Written(names)) parts.append(name + QStringLiteral(" = ?"));
  return parts.join(separator);
}

// Views and virtual tables have another type, and a WITHOUT ROWID table has wr set, so each of
// them counts 0 here.
bool HasRowid(SqlConnection& connection, const QString& table) {
  SqlQuery query(&connection);
  query.Prepare(QStringLiteral("SELECT count(*) FROM pragma_table_list WHERE name = :T AND type = 'table' AND NOT wr"),
                {{":T", table}});
  query.Open();
  return query.Value(0, 0) != QLatin1String("0");
}
}  // namespace

Columns ColumnsOf(SqlConnection& connection, const QString& table) {
  Columns columns;
  SqlQuery query(&connection);
  query.Prepare(QStringLiteral("SELECT name, pk, hidden FROM pragma_table_xinfo(:T) ORDER BY cid"), {{":T", table}});
  query.Open();
  QList<QPair<int, QString>> key;
  for (int row = 0; row < query.RecordCount(); ++row) {
    const QString name = query.Value(row, 0);
    const int hidden = query.Value(row, 2).toInt();
    if (hidden == kHiddenColumn) continue;
    columns.Shown.append(name);
    // Generated columns (2 and 3) stay in Shown but must not be written.
    if (hidden == 0) columns.Writable.append(name);
    if (const int position = query.Value(row, 1).toInt(); position > 0) key.append({position, name});
  }
  query.Close();
  // Rows come in column order, but pk holds the 1-based place within the key: for PRIMARY KEY (b,
  // a) the pairs (2, a), (1, b) sort to b, a.
  std::sort(key.begin(), key.end());
  for (const auto& column : key) columns.Key.append(column.second);
  if (columns.Key.isEmpty()) {
    const QString rowid = HasRowid(connection, table) ? SqlCatalogue::RowIdName(columns.Shown) : QString();
    columns.Key = rowid.isEmpty() ? columns.Shown : QStringList{rowid};
  }
  return columns;
}

QString Text(Kind kind, const QString& table, const Columns& columns) {
  const QString name = SqlScript::IdentifierText(table);
  const QString where = Assignments(columns.Key, QStringLiteral(" AND "));
  switch (kind) {
    case Kind::Select:
      // The multi-argument arg() fills all places in one pass, so a "%1" inside a column name is
      // not replaced in turn.
      return QStringLiteral(" SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 100")
          .arg(Written(columns.Shown).join(QStringLiteral(", ")), name, where,
               Written(columns.Key).join(QStringLiteral(", ")));
    case Kind::Insert: {
      const QStringList values(columns.Writable.size(), QStringLiteral("?"));
      return QStringLiteral(" INSERT INTO %1 (%2) VALUES (%3) ")
          .arg(name, Written(columns.Writable).join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    case Kind::Update: {
      // The key finds the row; it is set only when nothing else can be.
      QStringList set;
      for (const QString& column : columns.Writable)
        if (!columns.Key.contains(column)) set.append(column);
      // With PRIMARY KEY (a, b) and no other column, this gives SET a = ?, b = ? WHERE a = ? AND b
      // = ?.
      if (set.isEmpty()) set = columns.Writable;
      return QStringLiteral(" UPDATE %1 SET %2 WHERE %3 ").arg(name, Assignments(set, QStringLiteral(", ")), where);
    }
    case Kind::Delete:
      return QStringLiteral(" DELETE FROM %1 WHERE %2 ").arg(name, where);
  }
  return QString();
}
}  // namespace DmlTemplate
