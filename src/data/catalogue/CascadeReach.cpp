#include "data/catalogue/CascadeReach.h"

#include <algorithm>

#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

using SqlScript::QuotedName;

namespace {
// One foreign key of a child table on its parent, by their places in the
// list of tables involved (0 is the table to be deleted).
struct Edge {
  int child = 0;
  int parent = 0;
  QStringList childColumns;
  QStringList parentColumns;
  bool deletes = false;
};

QStringList Column(SqlConnection& connection, const QString& sql, const QString& table = QString()) {
  SqlQuery query(&connection);
  query.SetSQL(sql);
  if (!table.isNull()) query.BindValue(QStringLiteral(":T"), table);
  query.Open();
  QStringList values;
  for (int row = 0; row < query.RecordCount(); ++row) values.append(query.Value(row, 0));
  return values;
}

QStringList PrimaryKey(SqlConnection& connection, const QString& table) {
  return Column(connection, QStringLiteral("SELECT name FROM pragma_table_info(:T) WHERE pk > 0 ORDER BY pk"), table);
}

// An expression that tells the rows of the table apart: the rowid, or the
// primary key's values of a table without one.
QString RowIdentity(SqlConnection& connection, const QString& table, const QString& alias) {
  const QStringList withoutRowid = Column(connection, QStringLiteral("SELECT wr FROM pragma_table_list(:T)"), table);
  if (withoutRowid.value(0) == QLatin1String("1")) {
    QStringList parts;
    for (const QString& column : PrimaryKey(connection, table))
      parts.append(QStringLiteral("quote(%1.%2)").arg(alias, QuotedName(column)));
    return parts.join(QStringLiteral(" || ',' || "));
  }
  // A column may take one of the rowid's names; the engine keeps the others.
  const QStringList columns = Column(connection, QStringLiteral("SELECT lower(name) FROM pragma_table_xinfo(:T)"), table);
  for (const char* name : {"rowid", "_rowid_", "oid"})
    if (!columns.contains(QLatin1String(name))) return alias + QLatin1Char('.') + QLatin1String(name);
  return alias + QStringLiteral(".rowid");
}

QString Matching(const Edge& edge) {
  QStringList pairs;
  for (qsizetype i = 0; i < edge.childColumns.size(); ++i)
    pairs.append(QStringLiteral("c.%1 = p.%2").arg(QuotedName(edge.childColumns.at(i)), QuotedName(edge.parentColumns.at(i))));
  return pairs.join(QStringLiteral(" AND "));
}

// The foreign keys with an ON DELETE action that changes rows, and the
// tables they join; the deletion passes on only from tables reached by
// CASCADE.
QList<Edge> EdgesFrom(SqlConnection& connection, const QString& table, bool someRows, QStringList& tables) {
  SqlQuery keys(&connection);
  keys.SetSQL(QStringLiteral(
      "SELECT m.name, f.id, f.\"table\", f.\"from\", f.\"to\", upper(f.on_delete) = 'CASCADE' "
      "FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table' "
      "AND upper(f.on_delete) IN ('CASCADE', 'SET NULL', 'SET DEFAULT') ORDER BY m.name, f.id, f.seq"));
  keys.Open();
  tables = QStringList{table};
  auto place = [&tables](const QString& name) {
    for (qsizetype i = 0; i < tables.size(); ++i)
      if (SqlScript::SameName(tables.at(i), name)) return static_cast<int>(i);
    tables.append(name);
    return static_cast<int>(tables.size() - 1);
  };
  QList<Edge> edges;
  QString lastKey;
  bool referencesKey = false;
  for (int row = 0; row < keys.RecordCount(); ++row) {
    const QString key = keys.Value(row, 0) + QLatin1Char('\n') + keys.Value(row, 1);
    if (key != lastKey) {
      edges.append({place(keys.Value(row, 0)), place(keys.Value(row, 2)), {}, {}, keys.Value(row, 5) == QLatin1String("1")});
      referencesKey = keys.IsNull(row, 4);
      lastKey = key;
    }
    edges.last().childColumns.append(keys.Value(row, 3));
    if (!referencesKey) edges.last().parentColumns.append(keys.Value(row, 4));
  }
  keys.Close();
  // A key that names no parent columns refers to the parent's primary key.
  for (Edge& edge : edges)
    if (edge.parentColumns.isEmpty()) edge.parentColumns = PrimaryKey(connection, tables.at(edge.parent));
  // Only what a deletion starting at the table reaches. When all its rows
  // go, keys of it on itself add nothing; when some go, they reach others.
  QList<bool> deleting(tables.size(), false);
  deleting[0] = true;
  QList<Edge> reached;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Edge& edge : edges) {
      if ((edge.child == 0 && !someRows) || !deleting.at(edge.parent) || edge.childColumns.size() != edge.parentColumns.size()) continue;
      if (std::any_of(reached.begin(), reached.end(), [&edge](const Edge& known) {
            return known.child == edge.child && known.parent == edge.parent && known.childColumns == edge.childColumns;
          }))
        continue;
      reached.append(edge);
      if (edge.deletes) deleting[edge.child] = true;
      grew = true;
    }
  }
  return reached;
}
}  // namespace

namespace CascadeReach {

QList<ReachedTable> TablesReachedFrom(SqlConnection& connection, const QString& table, const QString& rows) {
  const QStringList enforced = Column(connection, QStringLiteral("PRAGMA foreign_keys"));
  if (enforced.value(0) != QLatin1String("1")) return {};
  QStringList tables;
  const bool someRows = !rows.isNull();
  const QList<Edge> edges = EdgesFrom(connection, table, someRows, tables);
  if (edges.isEmpty()) return {};
  // Every row reached, once per table and kind: (table, row, deleted).
  // The rows of the table itself are all deleted, so the first steps read
  // it whole; later steps follow the rows deleted before them.
  QStringList seeds;
  QStringList steps;
  for (const Edge& edge : edges) {
    const QString child = QuotedName(tables.at(edge.child));
    const QString parent = QuotedName(tables.at(edge.parent));
    const QString select = QStringLiteral("SELECT %1, %2, %3 ")
                               .arg(edge.child)
                               .arg(RowIdentity(connection, tables.at(edge.child), QStringLiteral("c")))
                               .arg(edge.deletes ? 1 : 0);
    if (edge.parent == 0) {
      const QString chosen = someRows ? QStringLiteral(" AND %1 IN (SELECT value FROM json_each(:R))")
                                            .arg(RowIdentity(connection, table, QStringLiteral("p")))
                                      : QString();
      seeds.append(select + QStringLiteral("FROM %1 c WHERE EXISTS (SELECT 1 FROM %2 p WHERE %3%4)")
                                .arg(child, parent, Matching(edge), chosen));
    } else {
      steps.append(select + QStringLiteral("FROM reached r JOIN %1 p ON r.tbl = %2 AND r.deleted AND %3 = r.rid JOIN %4 c ON %5")
                                .arg(parent)
                                .arg(edge.parent)
                                .arg(RowIdentity(connection, tables.at(edge.parent), QStringLiteral("p")), child, Matching(edge)));
    }
  }
  // The chosen rows themselves, reached through a key of the table on
  // itself, are not counted again.
  const QString notChosen =
      someRows ? QStringLiteral(" WHERE NOT (tbl = 0 AND rid IN (SELECT value FROM json_each(:R)))") : QString();
  SqlQuery counts(&connection);
  counts.SetSQL(QStringLiteral("WITH RECURSIVE reached(tbl, rid, deleted) AS (%1) "
                               "SELECT tbl, sum(deleted), count(*) - sum(deleted) FROM "
                               "(SELECT tbl, rid, max(deleted) AS deleted FROM reached%2 GROUP BY tbl, rid) GROUP BY tbl")
                    .arg((seeds + steps).join(QStringLiteral(" UNION ")), notChosen));
  if (someRows) counts.BindValue(QStringLiteral(":R"), rows);
  counts.Open();
  QList<ReachedTable> result;
  for (int row = 0; row < counts.RecordCount(); ++row)
    result.append({tables.at(counts.Value(row, 0).toInt()), counts.Value(row, 1).toLongLong(), counts.Value(row, 2).toLongLong()});
  std::sort(result.begin(), result.end(), [](const ReachedTable& a, const ReachedTable& b) { return a.name < b.name; });
  return result;
}

}  // namespace CascadeReach
