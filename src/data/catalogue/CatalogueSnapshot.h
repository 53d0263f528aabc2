#pragma once
// What the information pages show of a database, read in one pass: every
// row of the catalogue (sqlite_master) in its own order, and the columns,
// key and index names of the tables and views asked for. The objects of a
// table are found by its name as the engine compares names (a trigger's ON
// clause may spell it in other letter cases); details by the exact name.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class SqlConnection;

struct CatalogueEntry {
  QString type;       // "table", "index", "view", "trigger"
  QString name;
  QString tableName;  // the table an index or trigger belongs to; a table's or view's own name
  QString sql;        // empty for SQLite's automatic indexes
  // An automatic index's constraint ("pk" or "u") and its columns in order.
  QString origin;
  QStringList columns;
};

struct ColumnEntry {
  QString name;
  QString declaredType;  // whole, as the engine keeps it ("NUMERIC(10,2)"); empty when none
  int keyOrder = 0;      // place in the primary key from 1; 0 when not part of it
};

struct TableDetails {
  QList<ColumnEntry> columns;
  QStringList indexNames;
  // The engine's message when the table's information could not be read
  // (a view over a table that was dropped); the lists are then empty.
  QString failure;
  // Columns of the primary key, in key order.
  QStringList KeyFieldNames() const;
};

class CatalogueSnapshot {
 public:
  // Reads the catalogue and the details of `tables` (tables or views).
  // Throws SqlError when the catalogue itself cannot be read; a table whose
  // details fail carries the failure and the others are read on.
  static CatalogueSnapshot Read(SqlConnection& connection, const QStringList& tables);

  const QList<CatalogueEntry>& Entries() const { return FEntries; }
  // The rows of one kind that belong to the table, in catalogue order.
  QList<const CatalogueEntry*> EntriesOf(const QString& type, const QString& tableName) const;
  // Details of a table asked for when reading; empty details otherwise.
  TableDetails DetailsOf(const QString& table) const { return FDetails.value(table); }

  // Filling by hand, for readers of the catalogue other than Read.
  void AddEntry(const CatalogueEntry& entry);
  void SetDetails(const QString& table, const TableDetails& details) { FDetails.insert(table, details); }

 private:
  void ReadAutomaticIndexes(SqlConnection& connection);
  void ReadDetails(SqlConnection& connection, const QStringList& tables);

  QList<CatalogueEntry> FEntries;
  QHash<QString, QList<int>> FEntriesByTable;
  QHash<QString, TableDetails> FDetails;
};
