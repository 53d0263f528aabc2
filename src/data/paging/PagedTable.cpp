/*
 * Builds the SELECT for one page of rows, runs it and keeps the result in a map by page number.
 * Before Place has run a page is reached by OFFSET alone, afterwards by the anchors' seek
 * condition and a small OFFSET.
 */
#include "data/paging/PagedTable.h"

#include <cstdlib>

PagedTable::PagedTable(SqlConnection& connection, QString columns, QString table, QString condition,
                       KeyAnchors::Values values, SeekOrder order, int cachedPages)
    : FConnection(connection),
      FColumns(std::move(columns)),
      FTable(std::move(table)),
      FCondition(std::move(condition)),
      FValues(std::move(values)),
      FOrder(std::move(order)),
      FCachedPages(cachedPages) {}

// The filter must stay ahead of the seek: SQLite numbers named parameters as they appear, so two
// names take 1 and 2 and the seek starts at ?3.
QString PagedTable::Source(const QString& seek) const {
  QStringList conditions;
  if (!FCondition.isEmpty()) conditions.append(QLatin1Char('(') + FCondition + QLatin1Char(')'));
  if (!seek.isEmpty()) conditions.append(seek);
  QString source = QStringLiteral(" FROM ") + FTable;
  if (!conditions.isEmpty()) source += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  return source;
}

// If the read throws, FPlaced stays as it was.
void PagedTable::Place() {
  FAnchors = KeyAnchors::Read(FConnection, FOrder, Source(QString()), FValues);
  FPlaced = true;
}

const SqlResult& PagedTable::PageAt(qint64 position) {
  const qint64 page = position / kPageRows;
  const auto cached = FPages.find(page);
  if (cached != FPages.end()) return cached->second;
  // The seek's placeholders follow the filter's named values.
  const int first = static_cast<int>(FValues.size()) + 1;
  KeyAnchors::Place place;
  // Page 5 starts at row 1280: placed, it is read after row 1023 with OFFSET 256; otherwise with
  // OFFSET 1280.
  if (FPlaced)
    place = FAnchors.Locate(page * kPageRows, first);
  else
    place.skip = static_cast<int>(page * kPageRows);
  QString sql = QStringLiteral("SELECT ") + FColumns + Source(place.after.sql) + SeekPage::OrderBy(FOrder) +
                QStringLiteral(" LIMIT %1").arg(kPageRows);
  if (place.skip > 0) sql += QStringLiteral(" OFFSET %1").arg(place.skip);
  SqlStatement rows(FConnection, sql);
  rows.Bind(FValues);
  for (std::size_t i = 0; i < place.after.values.size(); ++i)
    rows.Bind(first + static_cast<int>(i), place.after.values.at(i));
  SqlResult result;
  while (rows.Step()) rows.AppendRowTo(result);
  rows.Reset();
  // Room is made before the new page goes in, so that page is not the one dropped; an earlier
  // returned reference ends when its page is. With pages 0, 5 and 9 held and 8 asked for, 0 goes
  // first.
  while (static_cast<int>(FPages.size()) >= FCachedPages) {
    auto farthest = FPages.begin();
    for (auto it = FPages.begin(); it != FPages.end(); ++it)
      if (std::llabs(it->first - page) > std::llabs(farthest->first - page)) farthest = it;
    FPages.erase(farthest);
  }
  return FPages.emplace(page, std::move(result)).first->second;
}
