#include "data/paging/PagedTable.h"

#include <algorithm>
#include <limits>

PagedTable::PagedTable(SqlConnection& connection, PagedSource source)
    : FConnection(connection), FSource(std::move(source)) {}

QString PagedTable::Source(const QString& seek) const {
  QStringList conditions;
  if (!FSource.condition.isEmpty()) conditions.append(QLatin1Char('(') + FSource.condition + QLatin1Char(')'));
  if (!seek.isEmpty()) conditions.append(seek);
  QString source = QStringLiteral(" FROM ") + FSource.table;
  if (!conditions.isEmpty()) source += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  return source;
}

void PagedTable::BeginPlacing() {
  FAnchors.Begin(FConnection, FSource.order, Source(QString()), FSource.values, FSource.limit);
}

bool PagedTable::PlaceSome(int rows) { return FAnchors.Step(rows); }

void PagedTable::Place() {
  BeginPlacing();
  while (!PlaceSome(std::numeric_limits<int>::max())) {
  }
}

SqlResult PagedTable::ReadPage(qint64 page) {
  const qint64 start = page * kPageRows;
  // A page past the limit reads no rows, but still names the columns.
  const qint64 rows = FSource.limit >= 0 ? std::clamp<qint64>(FSource.limit - start, 0, kPageRows) : kPageRows;
  SqlResult result;
  // The seek's placeholders follow the filter's named values.
  const int first = static_cast<int>(FSource.values.size()) + 1;
  const KeyAnchors::Place place = FAnchors.Locate(start, first);
  QString sql = QStringLiteral("SELECT ") + FSource.columns + Source(place.after.sql) + SeekPage::OrderBy(FSource.order) +
                QStringLiteral(" LIMIT %1").arg(rows);
  if (place.skip > 0) sql += QStringLiteral(" OFFSET %1").arg(place.skip);
  SqlStatement statement(FConnection, sql);
  statement.Bind(FSource.values);
  for (std::size_t i = 0; i < place.after.values.size(); ++i)
    statement.Bind(first + static_cast<int>(i), place.after.values.at(i));
  statement.ReadRowsTo(result);
  return result;
}
