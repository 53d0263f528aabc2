#pragma once
// The rows of the query tabs in the settings store: one per tab with its
// SQL text, the database it belongs to and a table name. Every statement
// runs on the data module's settings query with bound parameters and
// throws on failure; the caller reports it.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

class DataModule;

struct QueryTabRow {
  QString TabItemText;
  QString DBPathName;
  QString DBName;
  QString TableName;
  QString SQLText;
};

class QueryTextStore {
 public:
  explicit QueryTextStore(DataModule& dm) : FDm(dm) {}

  // Every row, ordered by tab text.
  std::vector<QueryTabRow> LoadAll();
  // The row of a tab (key trimmed, lower-case); false when it has none.
  bool Find(const QString& key, QueryTabRow& row);
  // A new tab's row, written by the add command.
  void InsertNewTab(const QString& name, const QString& path, const QString& dbName, const QString& table);
  // The row of a tab that has none yet, written when it becomes active.
  void InsertTabRow(const QString& name, const QString& path, const QString& dbName, const QString& table);
  // The text of a run, with the database and table it ran on.
  void Update(const QString& key, const QString& path, const QString& dbName, const QString& table,
              const QString& sql);
  // The text typed in a tab, kept when the user leaves the tab or the program.
  void UpdateText(const QString& key, const QString& sql);
  void Delete(const QString& key);

 private:
  void Execute(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> values);
  DataModule& FDm;
};
