#include "data/paging/SeekPage.h"

namespace {
QString Placeholders(int first, int count) {
  QStringList marks;
  for (int i = 0; i < count; ++i) marks.append(QStringLiteral("?%1").arg(first + i));
  return marks.join(QStringLiteral(", "));
}

// "(k1, k2) > (?1, ?2)": the key beyond the given one in the direction.
QString KeyBeyond(const QStringList& keys, bool increasing, int first) {
  return QStringLiteral("(%1) %2 (%3)")
      .arg(keys.join(QStringLiteral(", ")), increasing ? QStringLiteral(">") : QStringLiteral("<"),
           Placeholders(first, static_cast<int>(keys.size())));
}
}  // namespace

namespace SeekPage {
QString OrderBy(const SeekOrder& order, bool backwards) {
  const bool descending = order.descending != backwards;
  const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
  QStringList terms;
  if (!order.column.isEmpty()) terms.append(order.column + direction);
  for (const QString& key : order.keys) terms.append(key + direction);
  if (terms.isEmpty()) return QString();
  return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

SeekCondition After(const SeekOrder& order, const QVariant& columnValue, const std::vector<QVariant>& key,
                    bool backwards, int first) {
  // Walking forward in ascending order, or backward in descending order,
  // goes to greater values.
  const bool increasing = order.descending == backwards;
  SeekCondition condition;
  if (order.column.isEmpty()) {
    condition.sql = KeyBeyond(order.keys, increasing, first);
    condition.values = key;
    return condition;
  }
  const QString& column = order.column;
  const QString beyond = KeyBeyond(order.keys, increasing, first + 1);
  condition.values.push_back(columnValue);
  condition.values.insert(condition.values.end(), key.begin(), key.end());
  if (columnValue.isNull()) {
    // NULLs are the smallest values: going up, every value comes after
    // them; going down, nothing but smaller keys among the NULLs.
    condition.sql = increasing ? QStringLiteral("((%1 IS NULL AND %2) OR %1 IS NOT NULL)").arg(column, beyond)
                               : QStringLiteral("(%1 IS NULL AND %2)").arg(column, beyond);
    // ?first is bound (to NULL) but not used: the numbering stays as for
    // any other value.
    return condition;
  }
  const QString mark = QStringLiteral("?%1").arg(first);
  condition.sql = increasing ? QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3))").arg(column, mark, beyond)
                             : QStringLiteral("(%1 < %2 OR (%1 = %2 AND %3) OR %1 IS NULL)").arg(column, mark, beyond);
  return condition;
}
}  // namespace SeekPage
