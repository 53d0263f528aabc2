/*
 * Walks the keys in order once, keeping each 1024th as an anchor, and later turns a row position
 * into a seek condition plus a short skip.
 */
#include "data/paging/KeyAnchors.h"

#include <algorithm>

#include "data/engine/SqlQuery.h"

KeyAnchors KeyAnchors::Read(SqlConnection& connection, const SeekOrder& order, const QString& source,
                            const Values& values) {
  QStringList selected = order.keys;
  if (!order.column.isEmpty()) selected.prepend(order.column);
  SqlStatement keys(connection, QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + source +
                                    SeekPage::OrderBy(order));
  keys.Bind(values);
  const int offset = order.column.isEmpty() ? 0 : 1;
  KeyAnchors anchors;
  anchors.FOrder = order;
  while (keys.Step()) {
    if (++anchors.FRows % kSpacing != 0) continue;
    // A null stands in when there is no order column, so both vectors keep the same index.
    anchors.FColumnValues.push_back(offset ? keys.Value(0) : QVariant());
    std::vector<QVariant> key;
    for (int k = 0; k < order.keys.size(); ++k) key.push_back(keys.Value(offset + k));
    anchors.FKeys.push_back(std::move(key));
  }
  keys.Reset();
  return anchors;
}

KeyAnchors::Place KeyAnchors::Locate(qint64 position, int first) const {
  Place place;
  // Position 2500 gives block 2: seek after anchor 1 (row 2047), then skip 452. The minimum keeps
  // positions beyond the last row on an existing anchor.
  const qint64 block = std::min<qint64>(position / kSpacing, static_cast<qint64>(FKeys.size()));
  place.skip = static_cast<int>(position - block * kSpacing);
  if (block == 0) return place;
  const std::size_t anchor = static_cast<std::size_t>(block - 1);
  return {SeekPage::After(FOrder, FColumnValues.at(anchor), FKeys.at(anchor), false, first), place.skip};
}
