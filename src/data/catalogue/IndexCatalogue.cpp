/*
 * Lists a table's indexes with one joined query that yields a row per indexed column, then folds
 * each run of rows sharing an index name into one description.
 */
#include "data/catalogue/IndexCatalogue.h"

#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
IndexDescription::Origin OriginOf(const QString& origin) {
  if (origin == QLatin1String("pk")) return IndexDescription::Origin::PrimaryKey;
  if (origin == QLatin1String("u")) return IndexDescription::Origin::Unique;
  return IndexDescription::Origin::Created;
}
}  // namespace

QList<IndexDescription> IndexesOf(SqlConnection& connection, const QString& table) {
  SqlQuery query(&connection);
  // `c.key = 1` leaves out the auxiliary columns, such as the rowid, that SQLite stores after the
  // indexed ones.
  query.Prepare(QStringLiteral("SELECT i.name, i.\"unique\", i.origin, i.partial, m.sql, "
                               "c.name, c.\"desc\" FROM pragma_index_list(:T) i "
                               "JOIN pragma_index_xinfo(i.name) c ON c.key = 1 "
                               "LEFT JOIN sqlite_master m ON m.type = 'index' AND m.name = i.name "
                               "ORDER BY i.seq, c.seqno"),
                {{":T", table}});
  query.Open();
  QList<IndexDescription> indexes;
  for (int row = 0; row < query.RecordCount(); ++row) {
    const QString name = query.Value(row, 0);
    // Relies on the ordering by `i.seq`, which keeps an index's rows adjacent: for (a, b DESC) the
    // first row opens the description and the second only adds a column.
    if (indexes.isEmpty() || indexes.last().name != name) {
      IndexDescription index;
      index.name = name;
      index.unique = query.Value(row, 1) == QLatin1String("1");
      index.origin = OriginOf(query.Value(row, 2));
      if (query.Value(row, 3) == QLatin1String("1")) index.condition = SqlScript::IndexCondition(query.Value(row, 4));
      indexes.append(index);
    }
    indexes.last().columns.append({query.Value(row, 5), query.Value(row, 6) == QLatin1String("1")});
  }
  return indexes;
}
