// Paging by key ranges: walking a table page by page forward from its first
// row and backward from its last gives exactly the rows of one ORDER BY,
// for an order on the key alone, on a column with NULLs, repeated values
// and values of several types, ascending and descending, on a row id and on
// a composite primary key.
#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/paging/KeyAnchors.h"
#include "data/paging/PagedTable.h"
#include "data/paging/RecordPages.h"
#include "data/paging/SeekPage.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
constexpr int kPage = 3;

// A row as read: its order value (when ordered by a column) and its key.
struct Row {
  QVariant value;
  std::vector<QVariant> key;
  QString Text() const {
    QStringList parts;
    for (const QVariant& part : key) parts.append(part.toString());
    return parts.join(QLatin1Char(','));
  }
};

// Rows of `SELECT [column,] keys FROM table [WHERE condition] ORDER BY … LIMIT`.
QList<Row> Read(SqlConnection& connection, const QString& table, const SeekOrder& order, const SeekCondition& where,
                bool backwards, int limit) {
  QStringList selected = order.keys;
  if (!order.column.isEmpty()) selected.prepend(order.column);
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), table);
  if (!where.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + where.sql;
  sql += SeekPage::OrderBy(order, backwards);
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  SqlStatement statement(connection, sql);
  for (std::size_t i = 0; i < where.values.size(); ++i) statement.Bind(static_cast<int>(i) + 1, where.values.at(i));
  QList<Row> rows;
  const int offset = order.column.isEmpty() ? 0 : 1;
  while (statement.Step()) {
    Row row;
    if (offset) row.value = statement.Value(0);
    for (int k = 0; k < order.keys.size(); ++k) row.key.push_back(statement.Value(offset + k));
    rows.append(row);
  }
  statement.Reset();
  return rows;
}

QStringList Texts(const QList<Row>& rows) {
  QStringList texts;
  for (const Row& row : rows) texts.append(row.Text());
  return texts;
}
}  // namespace

class TestSeekPage : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;
  SqlConnection FConnection;

 private slots:
  void initTestCase() {
    const QString path = FDir.filePath(QStringLiteral("pages.db"));
    ExecOn(path,
           "CREATE TABLE t (v);"
           "INSERT INTO t (rowid, v) VALUES (1, 5), (2, NULL), (3, 'b'), (4, 5), (5, 2.5), (7, NULL), (8, 'a'),"
           " (9, 5), (10, X'00'), (12, -1), (13, 'b'), (20, NULL), (21, 5);"
           "CREATE TABLE c (a TEXT, b INTEGER, v, PRIMARY KEY (a, b)) WITHOUT ROWID;"
           "INSERT INTO c VALUES ('x', 2, 1), ('x', 1, NULL), ('y', 1, 1), ('a', 9, 3), ('a', 10, NULL), ('y', 0, 1),"
           " ('m', 5, 0), ('m', 6, 1);"
           "CREATE TABLE big (v);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
           " INSERT INTO big (rowid, v) SELECT i * 3, CASE WHEN i % 7 = 0 THEN NULL ELSE (i * 37) % 101 END FROM n;");
    DataModule::ConfigureConnection(&FConnection, false);
    FConnection.SetDatabase(path);
    FConnection.Open();
  }
  void cleanupTestCase() { FConnection.Close(); }

  void walksMatchOneOrderBy_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("keys");
    const QStringList rowid{"rowid"};
    const QStringList composite{"a", "b"};
    QTest::newRow("row id ascending") << "t" << "" << false << rowid;
    QTest::newRow("row id descending") << "t" << "" << true << rowid;
    QTest::newRow("column ascending") << "t" << "v" << false << rowid;
    QTest::newRow("column descending") << "t" << "v" << true << rowid;
    QTest::newRow("composite key ascending") << "c" << "" << false << composite;
    QTest::newRow("composite key, column descending") << "c" << "v" << true << composite;
    QTest::newRow("composite key, column ascending") << "c" << "v" << false << composite;
  }
  void walksMatchOneOrderBy() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, keys);
    const SeekOrder order{column, descending, keys};
    const QStringList all = Texts(Read(FConnection, table, order, {}, false, 0));
    QVERIFY(all.size() > 2 * kPage);

    QList<Row> forward = Read(FConnection, table, order, {}, false, kPage);
    // A walk that does not advance stops once it has read too much.
    for (QList<Row> page = forward; !page.isEmpty() && forward.size() <= all.size();) {
      const Row& last = page.last();
      page = Read(FConnection, table, order, SeekPage::After(order, last.value, last.key, false, 1), false, kPage);
      forward += page;
    }
    QCOMPARE(Texts(forward), all);

    QList<Row> backward = Read(FConnection, table, order, {}, true, 1);
    for (QList<Row> page = backward; !page.isEmpty() && backward.size() <= all.size();) {
      const Row& first = page.last();
      page = Read(FConnection, table, order, SeekPage::After(order, first.value, first.key, true, 1), true, kPage);
      backward += page;
    }
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(Texts(backward), all);
  }
  // Anchors read in one pass count the rows (a filter with its named value
  // included) and give every position's rows exactly, before the first
  // anchor, on it, past it and at the end.
  void anchorsLocateEveryPosition_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("filter");
    QTest::newRow("by row id") << "" << false << "";
    QTest::newRow("by a column with NULLs, descending") << "v" << true << "";
    QTest::newRow("filtered, by a column") << "v" << false << " WHERE (v > :D OR v IS NULL)";
  }
  void anchorsLocateEveryPosition() {
    QFETCH(QString, column);
    QFETCH(bool, descending);
    QFETCH(QString, filter);
    const SeekOrder order{column, descending, {"rowid"}};
    const KeyAnchors::Values values{{":D", 50}};
    const QString source = QStringLiteral(" FROM big") + filter;
    const KeyAnchors anchors = KeyAnchors::Read(FConnection, order, source, values);
    QStringList all;
    {
      SqlStatement rows(FConnection, "SELECT rowid" + source + SeekPage::OrderBy(order));
      rows.Bind(values);
      while (rows.Step()) all.append(rows.Text(0));
      rows.Reset();
    }
    QCOMPARE(anchors.RowCount(), all.size());
    QVERIFY(all.size() > 2 * KeyAnchors::kSpacing);
    for (const qint64 position : {qint64(0), qint64(5), qint64(KeyAnchors::kSpacing - 1), qint64(KeyAnchors::kSpacing),
                                  qint64(KeyAnchors::kSpacing + 1), qint64(2 * KeyAnchors::kSpacing + 700),
                                  qint64(all.size() - 3)}) {
      const KeyAnchors::Place place = anchors.Locate(position, 2);
      QString sql = "SELECT rowid" + source;
      if (!place.after.sql.isEmpty()) sql += (filter.isEmpty() ? " WHERE " : " AND ") + place.after.sql;
      sql += SeekPage::OrderBy(order) + QStringLiteral(" LIMIT 5 OFFSET %1").arg(place.skip);
      QVERIFY(place.skip < KeyAnchors::kSpacing);
      SqlStatement page(FConnection, sql);
      page.Bind(values);
      for (std::size_t i = 0; i < place.after.values.size(); ++i) page.Bind(static_cast<int>(i) + 2, place.after.values.at(i));
      QStringList read;
      while (page.Step()) read.append(page.Text(0));
      page.Reset();
      QCOMPARE(read, all.mid(position, 5));
    }
  }
  // A paged table serves the rows at any position before its placing pass
  // (by place), while it runs slice by slice and after it, up to a limit;
  // rows without a key are counted and read by place.
  void aPagedTableServesAnyPosition_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("by key ranges") << QStringList{"rowid"} << qint64(-1);
    QTest::newRow("by key ranges, limited") << QStringList{"rowid"} << qint64(3000);
    QTest::newRow("by place") << QStringList{} << qint64(-1);
  }
  void aPagedTableServesAnyPosition() {
    QFETCH(QStringList, keys);
    QFETCH(qint64, limit);
    // Without keys the order column must be unique for the place to mean one row.
    const SeekOrder order = keys.isEmpty() ? SeekOrder{"rowid", true, {}} : SeekOrder{"v", true, keys};
    const KeyAnchors::Values values{{":D", 50}};
    PagedTable table(FConnection, PagedSource{"rowid, v", "big", "v > :D OR v IS NULL", values, order, limit});
    QStringList all;
    {
      SqlStatement rows(FConnection, "SELECT rowid FROM big WHERE v > :D OR v IS NULL" + SeekPage::OrderBy(order));
      rows.Bind(values);
      while (rows.Step()) all.append(rows.Text(0));
      rows.Reset();
    }
    if (limit >= 0) all = all.mid(0, limit);
    auto check = [&](qint64 position) {
      const SqlResult page = table.ReadPage(position / PagedTable::kPageRows);
      const int row = static_cast<int>(position % PagedTable::kPageRows);
      QVERIFY2(row < page.rowCount, qPrintable(QString::number(position)));
      QCOMPARE(page.columns.at(0).Text(row), all.at(position));
    };
    check(0);
    check(300);
    table.BeginPlacing();
    QVERIFY(!table.PlaceSome(1500));
    check(2600);  // beyond the rows placed so far
    check(700);
    while (!table.PlaceSome(1000)) {
    }
    QCOMPARE(table.RowCount(), all.size());
    for (const qint64 position : {qint64(1500), qint64(all.size() - 1), qint64(10)}) check(position);
    const qint64 lastPage = (all.size() - 1) / PagedTable::kPageRows;
    QCOMPARE(table.ReadPage(lastPage).rowCount, all.size() - lastPage * PagedTable::kPageRows);
    // A page past the end names the columns without rows.
    const SqlResult past = table.ReadPage(lastPage + 1);
    QCOMPARE(past.rowCount, 0);
    QCOMPARE(past.fieldNames, QStringList({"rowid", "v"}));
  }
  // The pages held for the grid: far ones go past the bound, pinned ones
  // stay; keys of held rows are found by their grid row.
  void heldPagesStayWithinTheirBound() {
    const RowKeys keys = RowKeys::Of(FConnection, "big");
    RecordPages pages(keys, 3);
    auto put = [&](qint64 page) {
      SqlStatement rows(FConnection, QStringLiteral("SELECT *%1 FROM big ORDER BY rowid LIMIT %2 OFFSET %3")
                                         .arg(keys.SelectedKeys())
                                         .arg(RecordPages::kPageRows)
                                         .arg(page * RecordPages::kPageRows));
      SqlResult result;
      rows.ReadRowsTo(result);
      pages.Put(page, std::move(result));
    };
    for (qint64 page = 0; page < 8; ++page) put(page);
    pages.Pin(RecordPages::kPageRows + 5);  // on page 1
    pages.DropFar(6, {0});
    QCOMPARE(pages.HeldPages(), 3);
    for (const qint64 page : {0, 1, 6}) QVERIFY(pages.Holds(page));
    std::string_view text;
    bool isNull = true;
    const int i = 6 * RecordPages::kPageRows + 2;  // the row's i in the fixture
    QVERIFY(pages.Cell(0, i - 1, text, isNull));
    QVERIFY(!isNull);
    QCOMPARE(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QString::number((i * 37) % 101));
    QVERIFY(!pages.Cell(0, 3 * RecordPages::kPageRows, text, isNull));
    const int row = RecordPages::kPageRows + 5;
    const RowKeys held = pages.KeysOf({row, 3 * RecordPages::kPageRows});
    QVERIFY(held.Holds(row));
    QVERIFY(!held.Holds(3 * RecordPages::kPageRows));
    QCOMPARE(held.KeyOf(row).front().toLongLong(), qlonglong(row + 1) * 3);
    pages.UnpinAll();
    put(2);
    put(3);
    pages.DropFar(6);
    QCOMPARE(pages.HeldPages(), 3);
    QVERIFY(!pages.Holds(1));
    QVERIFY(pages.Holds(2));
  }
};

TABULON_TEST_MAIN(TestSeekPage)
#include "tst_seekpage.moc"
