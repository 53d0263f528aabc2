#include "data/paging/KeyAnchors.h"

#include <algorithm>
#include <limits>

#include "data/engine/SqlQuery.h"

KeyAnchors::KeyAnchors() = default;
KeyAnchors::KeyAnchors(KeyAnchors&&) noexcept = default;
KeyAnchors& KeyAnchors::operator=(KeyAnchors&&) noexcept = default;
KeyAnchors::~KeyAnchors() { Abandon(); }

void KeyAnchors::Begin(SqlConnection& connection, const SeekOrder& order, const QString& source, const Values& values,
                       qint64 limit) {
  Abandon();
  FOrder = order;
  FRows = 0;
  FColumnValues.clear();
  FKeys.clear();
  // Rows without a key are only counted, in any order.
  QString sql;
  if (order.keys.isEmpty()) {
    sql = QStringLiteral("SELECT 1") + source;
  } else {
    QStringList selected = order.keys;
    if (!order.column.isEmpty()) selected.prepend(order.column);
    sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + source + SeekPage::OrderBy(order);
  }
  if (limit >= 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  FPass = std::make_unique<SqlStatement>(connection, sql);
  FPass->Bind(values);
}

bool KeyAnchors::Step(int rows) {
  if (!FPass) return true;
  const bool keyed = !FOrder.keys.isEmpty();
  const int offset = FOrder.column.isEmpty() ? 0 : 1;
  for (int row = 0; row < rows; ++row) {
    if (!FPass->Step()) {
      Abandon();
      return true;
    }
    if (++FRows % kSpacing != 0 || !keyed) continue;
    FColumnValues.push_back(offset ? FPass->Value(0) : QVariant());
    std::vector<QVariant> key;
    for (int k = 0; k < FOrder.keys.size(); ++k) key.push_back(FPass->Value(offset + k));
    FKeys.push_back(std::move(key));
  }
  return false;
}

void KeyAnchors::Abandon() {
  if (!FPass) return;
  FPass->Reset();
  FPass.reset();
}

KeyAnchors KeyAnchors::Read(SqlConnection& connection, const SeekOrder& order, const QString& source,
                            const Values& values, qint64 limit) {
  KeyAnchors anchors;
  anchors.Begin(connection, order, source, values, limit);
  while (!anchors.Step(std::numeric_limits<int>::max())) {
  }
  return anchors;
}

KeyAnchors::Place KeyAnchors::Locate(qint64 position, int first) const {
  Place place;
  const qint64 block = std::min<qint64>(position / kSpacing, static_cast<qint64>(FKeys.size()));
  place.skip = position - block * kSpacing;
  if (block == 0) return place;
  const std::size_t anchor = static_cast<std::size_t>(block - 1);
  place.after = SeekPage::After(FOrder, FColumnValues.at(anchor), FKeys.at(anchor), false, first);
  return place;
}
