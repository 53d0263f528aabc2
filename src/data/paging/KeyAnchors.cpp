/*
 * Lets the engine scan a table once in key order while an SQL function registered on the
 * connection counts the rows and lets through one in every kSpacing. Begin prepares that pass,
 * Step drives it in slices and stores the order value and key of each row that comes out, and
 * Locate turns a position into a seek condition plus a skip from what is stored so far. The
 * counter and the stored keys outlive the pass, so positions can be located during it and after
 * it.
 */
#include "data/paging/KeyAnchors.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"

namespace {
constexpr const char* kAnchorFunction = "tabulon_anchor";
}  // namespace

// The rows the engine has gone over, counted by the anchor function; its
// address is the function's data, so it stays where it is.
struct KeyAnchors::Counter {
  std::atomic<qint64> rows{0};
  sqlite3* handle = nullptr;

  // tabulon_anchor(): true for every kSpacing-th row it is asked about.
  static void Anchor(sqlite3_context* context, int, sqlite3_value**) {
    auto* counter = static_cast<Counter*>(sqlite3_user_data(context));
    // fetch_add gives the count before this row, hence the + 1: the 1024th row asked about, at
    // position 1023, is the first one kept.
    const qint64 rows = counter->rows.fetch_add(1, std::memory_order_relaxed) + 1;
    sqlite3_result_int(context, rows % kSpacing == 0 ? 1 : 0);
  }
  void Register(sqlite3* db) {
    handle = db;
    sqlite3_create_function_v2(db, kAnchorFunction, 0, SQLITE_UTF8, this, Anchor, nullptr, nullptr, nullptr);
  }
  void Unregister() {
    if (handle)
      sqlite3_create_function_v2(handle, kAnchorFunction, 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    handle = nullptr;
  }
};

KeyAnchors::KeyAnchors() : FCounter(std::make_unique<Counter>()) {}
KeyAnchors::KeyAnchors(KeyAnchors&&) noexcept = default;
KeyAnchors& KeyAnchors::operator=(KeyAnchors&&) noexcept = default;
KeyAnchors::~KeyAnchors() { Abandon(); }

qint64 KeyAnchors::RowCount() const { return FCounter ? FCounter->rows.load(std::memory_order_relaxed) : 0; }

void KeyAnchors::Begin(SqlConnection& connection, const SeekOrder& order, const QString& source, const Values& values,
                       qint64 limit) {
  Abandon();
  FOrder = order;
  FPlaced = false;
  FCounter->rows = 0;
  FColumnValues.clear();
  FKeys.clear();
  // The inner statement gives the rows in their order (its LIMIT keeps
  // the engine from moving the outer condition into it, before the sort);
  // the outer one keeps every kSpacing-th. Rows without a key are only
  // counted, in any order.
  QStringList selected;
  if (!order.column.isEmpty()) selected.append(order.column);
  selected += order.keys;
  // Without an order column or keys the inner statement still needs something to select.
  if (selected.isEmpty()) selected.append(QStringLiteral("1"));
  for (int i = 0; i < selected.size(); ++i) selected[i] += QStringLiteral(" AS a%1").arg(i);
  const QString inner = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + source +
                        (order.keys.isEmpty() ? QString() : SeekPage::OrderBy(order)) +
                        QStringLiteral(" LIMIT %1").arg(limit >= 0 ? limit : -1);
  // Registered before the statement is prepared, because preparing it resolves the function's
  // name.
  FCounter->Register(connection.Handle());
  FPass = std::make_unique<SqlStatement>(
      connection, QStringLiteral("SELECT * FROM (%1) WHERE %2()").arg(inner, QLatin1String(kAnchorFunction)));
  FPass->Bind(values);
}

bool KeyAnchors::Step(int rows) {
  if (!FPass) return true;
  const bool keyed = !FOrder.keys.isEmpty();
  const int offset = FOrder.column.isEmpty() ? 0 : 1;
  // The limit is looked at only between anchors, as one step of the statement runs on to the next
  // kept row: from 0, a call for 1000 rows goes over 1024.
  const qint64 until = RowCount() + rows;
  while (RowCount() < until) {
    if (!FPass->Step()) {
      // The rows behind the last anchor have been counted by now too, and RowCount keeps its value
      // after the pass is dropped.
      Abandon();
      FPlaced = true;
      return true;
    }
    if (!keyed) continue;
    FColumnValues.push_back(offset ? FPass->Value(0) : QVariant());
    std::vector<QVariant> key;
    for (int k = 0; k < FOrder.keys.size(); ++k) key.push_back(FPass->Value(offset + k));
    FKeys.push_back(std::move(key));
  }
  return false;
}

void KeyAnchors::Abandon() {
  if (!FPass) return;
  // The statement is finalised before its function is removed, since SQLite refuses to change a
  // function while statements are running.
  FPass->Reset();
  FPass.reset();
  FCounter->Unregister();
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
  // With two or more anchors, position 3000 gives block 2: read after the row at 2047 and skip
  // 952. With only one anchor so far, block is 1 and skip 1976; without keys it is 0 and skip is
  // the whole position.
  const qint64 block = std::min<qint64>(position / kSpacing, static_cast<qint64>(FKeys.size()));
  place.skip = position - block * kSpacing;
  if (block == 0) return place;
  const std::size_t anchor = static_cast<std::size_t>(block - 1);
  place.after = SeekPage::After(FOrder, FColumnValues.at(anchor), FKeys.at(anchor), false, first);
  return place;
}
