// Paging by key ranges: walking a table page by page forward from its first
// row and backward from its last gives exactly the rows of one ORDER BY,
// for an order on the key alone, on a column with NULLs, repeated values
// and values of several types, ascending and descending, on a row id and on
// a composite primary key.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTest>

#include "data/DataModule.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlQuery.h"
#include "data/paging/SeekPage.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
constexpr int kPage = 3;

QVariant ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
      return QVariant();
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                 sqlite3_column_bytes(stmt, column)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))));
  }
}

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
    if (offset) row.value = ColumnValue(statement.Handle(), 0);
    for (int k = 0; k < order.keys.size(); ++k) row.key.push_back(ColumnValue(statement.Handle(), offset + k));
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
           " ('m', 5, 0), ('m', 6, 1);");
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
};

TABULON_TEST_MAIN(TestSeekPage)
#include "tst_seekpage.moc"
