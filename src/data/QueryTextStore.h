#pragma once
// The rows of the query tabs in the settings store: one per tab with its
// SQL text, the database it belongs to and a table name. Every statement
// runs on the data module's settings query with bound parameters and
// throws on failure; the caller reports it.
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class TdmFMX;

struct TQueryTabRow {
  QString TabItemText;
  QString DBPathName;
  QString DBName;
  QString TableName;
  QString SQLText;
};

class TQueryTextStore {
 public:
  explicit TQueryTextStore(TdmFMX& dm) : FDm(dm) {}

  // Every row, ordered by tab text.
  std::vector<TQueryTabRow> LoadAll();
  // The row of a tab (key trimmed, lower-case); false when it has none.
  bool Find(const QString& key, TQueryTabRow& row);
  // A new tab's row, written by the add command.
  void InsertNewTab(const QString& name, const QString& path, const QString& dbName, const QString& table);
  // The row of a tab that has none yet, written when it becomes active.
  void InsertTabRow(const QString& name, const QString& path, const QString& dbName, const QString& table);
  // The text of a run, with the database and table it ran on.
  void Update(const QString& key, const QString& path, const QString& dbName, const QString& table,
              const QString& sql);
  void Delete(const QString& key);

 private:
  void Execute(const QString& sql, std::initializer_list<std::pair<const char*, QString>> values);
  TdmFMX& FDm;
};
