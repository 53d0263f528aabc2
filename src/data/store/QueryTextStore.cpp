/*
 * Reads and writes the QueryText table through the data module's settings query. Reads copy the
 * result into QueryTabRow values, while the writing methods pass their SQL and named values to
 * Execute. Rows are found by tab text, trimmed and lower-cased in the SQL; the key is compared as
 * it comes, so callers must normalise it first.
 */
#include "data/store/QueryTextStore.h"

#include "data/DataModule.h"
#include "data/engine/SqlQuery.h"

namespace {
// Fields are read by column name, so the order of the columns that SELECT * yields does not
// matter; the order here must follow the members of QueryTabRow.
QueryTabRow RowAt(const SqlQuery& query, int row) {
  return {query.Value(row, QStringLiteral("TabItemText")), query.Value(row, QStringLiteral("DBPathName")),
          query.Value(row, QStringLiteral("DBName")), query.Value(row, QStringLiteral("TableName")),
          query.Value(row, QStringLiteral("SQLText"))};
}
}  // namespace

std::vector<QueryTabRow> QueryTextStore::LoadAll() {
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.SetSQL(QStringLiteral(" SELECT * FROM QueryText ORDER BY TabItemText "));
  query.Open();
  std::vector<QueryTabRow> rows;
  for (int row = 0; row < query.RecordCount(); ++row) rows.push_back(RowAt(query, row));
  return rows;
}

bool QueryTextStore::Find(const QString& key, QueryTabRow& row) {
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  // Only the stored side is normalised: a row " Orders " is found by "orders", but not by
  // "Orders".
  query.SetSQL(QStringLiteral(" SELECT * FROM QueryText WHERE TRIM(UNICODE_LOWER(TabItemText)) = :T "));
  query.BindValue(QStringLiteral(":T"), key);
  query.Open();
  // Without a match `row` keeps what the caller had in it; with several matches the first one
  // returned is used.
  if (query.RecordCount() == 0) return false;
  row = RowAt(query, 0);
  return true;
}

// Runs one statement with its named values on the settings query.
void QueryTextStore::Execute(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> values) {
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.Prepare(sql, values);
  query.Execute();
}

void QueryTextStore::InsertNewTab(const QString& name, const QString& path, const QString& dbName,
                                   const QString& table) {
  // SQLText is not in the column list, so a new row starts with that column's default. Here :T is
  // the table name.
  Execute(QStringLiteral(" INSERT INTO QueryText (TabItemText, DBPathName, DBName, TableName) VALUES (:I, :P, :D, :T) "),
          {{":I", name}, {":P", path}, {":D", dbName}, {":T", table}});
}

void QueryTextStore::InsertTabRow(const QString& name, const QString& path, const QString& dbName,
                                   const QString& table) {
  // Fills the same columns as InsertNewTab, but the placeholders differ: :T is the tab text here
  // and :N the table. Keep names and values paired when copying between the two.
  Execute(QStringLiteral(" INSERT INTO QueryText (TabItemText, DBPathName, DBName, TableName) VALUES (:T, :P, :D, :N ) "),
          {{":T", name}, {":P", path}, {":D", dbName}, {":N", table}});
}

void QueryTextStore::Update(const QString& key, const QString& path, const QString& dbName, const QString& table,
                             const QString& sql) {
  // Changes only rows that exist: with no match nothing is written and the caller is not told.
  Execute(QStringLiteral(" UPDATE QueryText SET DBPathName = :P, DBName = :D, TableName = :N, SQLText = :S "
                         "WHERE UNICODE_LOWER(TRIM(TabItemText)) = :T "),
          {{":P", path}, {":D", dbName}, {":N", table}, {":S", sql}, {":T", key}});
}

void QueryTextStore::UpdateText(const QString& key, const QString& sql) {
  // Leaves the path, database and table as the last insert or Update stored them.
  Execute(QStringLiteral(" UPDATE QueryText SET SQLText = :S WHERE UNICODE_LOWER(TRIM(TabItemText)) = :T "),
          {{":S", sql}, {":T", key}});
}

void QueryTextStore::Delete(const QString& key) {
  Execute(QStringLiteral(" DELETE FROM QueryText WHERE TRIM(UNICODE_LOWER(TabItemText)) = :I "), {{":I", key}});
}
