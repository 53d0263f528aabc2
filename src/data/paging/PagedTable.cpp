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

qint64 PagedTable::CountRows() {
  SqlStatement count(FConnection, QStringLiteral("SELECT count(*)") + Source(QString()));
  count.Bind(FSource.values);
  const qint64 rows = count.Step() ? count.Value(0).toLongLong() : 0;
  count.Reset();
  return FSource.limit >= 0 ? std::min(rows, FSource.limit) : rows;
}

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
  KeyAnchors::Place place = FAnchors.Locate(start, first);
  if (!FAnchors.Placed() && place.skip >= KeyAnchors::kSpacing) {
    // A page past the rows placed so far: without a limit, one near the
    // end is read from the end; else the placing pass goes on up to it
    // (it has to go over those rows once anyway, and an OFFSET would go
    // over them for nothing).
    const qint64 pageRows = std::min<qint64>(rows, FCountedRows - start);
    const qint64 fromEnd = FCountedRows - start - pageRows;
    if (FSource.limit < 0 && FCountedRows >= 0 && !FSource.order.keys.isEmpty() && pageRows > 0 &&
        fromEnd < place.skip)
      return ReadPageBackwards(pageRows, fromEnd);
    if (FAnchors.Passing()) {
      FAnchors.Step(static_cast<int>(std::min<qint64>(place.skip, std::numeric_limits<int>::max())));
      place = FAnchors.Locate(start, first);
    }
  }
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

SqlResult PagedTable::ReadPageBackwards(qint64 rows, qint64 fromEnd) {
  SqlStatement statement(FConnection, QStringLiteral("SELECT ") + FSource.columns + Source(QString()) +
                                          SeekPage::OrderBy(FSource.order, true) +
                                          QStringLiteral(" LIMIT %1 OFFSET %2").arg(rows).arg(fromEnd));
  statement.Bind(FSource.values);
  SqlResult backwards;
  statement.ReadRowsTo(backwards);
  // The rows in the order's direction again.
  SqlResult result;
  result.fieldNames = backwards.fieldNames;
  result.hasUntrimmed = backwards.hasUntrimmed;
  result.hasBlob = backwards.hasBlob;
  result.columns.resize(backwards.columns.size());
  for (int row = backwards.rowCount - 1; row >= 0; --row) {
    for (std::size_t column = 0; column < backwards.columns.size(); ++column) {
      const CellColumn& from = backwards.columns[column];
      if (from.IsNull(row)) result.columns[column].AppendNull();
      else result.columns[column].Append(from.Utf8(row));
    }
    ++result.rowCount;
  }
  return result;
}
