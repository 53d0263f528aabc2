#include "data/edit/ColumnTraits.h"

#include "data/engine/SqlQuery.h"

std::vector<ColumnTraits> ReadColumnTraits(SqlConnection& connection, const QString& table) {
  // A column is the row id's alias when it is the whole primary key,
  // declared INTEGER, of a table with row ids: a new row numbers it.
  SqlQuery query(&connection);
  query.Prepare(QStringLiteral(
                    "SELECT x.hidden IN (2, 3), x.dflt_value IS NOT NULL OR (x.pk = 1 AND upper(x.type) = 'INTEGER' "
                    "AND (SELECT count(*) FROM pragma_table_xinfo(:T) WHERE pk > 0) = 1 "
                    "AND NOT (SELECT wr FROM pragma_table_list(:T) WHERE schema = 'main')) "
                    "FROM pragma_table_xinfo(:T) x WHERE x.hidden <> 1 ORDER BY x.cid"),
                {{":T", table}});
  query.Open();
  std::vector<ColumnTraits> traits;
  for (int row = 0; row < query.RecordCount(); ++row)
    traits.push_back({query.Value(row, 0) == QLatin1String("1"), query.Value(row, 1) == QLatin1String("1")});
  return traits;
}
