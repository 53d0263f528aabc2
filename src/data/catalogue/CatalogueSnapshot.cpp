#include "data/catalogue/CatalogueSnapshot.h"

#include <QSet>
#include <algorithm>

#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"

namespace {
// The columns a statement of the table lists: generated ones included,
// the hidden columns of a virtual table left out.
const char* const kColumns = "SELECT name, type, pk FROM pragma_table_xinfo(:T) WHERE hidden <> 1 ORDER BY cid";

// Names as the engine compares them: ASCII letters in either case.
QString NameKey(const QString& name) {
  QString key = name;
  for (QChar& c : key)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return key;
}

// One table's details read on their own, so that a failure stays its own.
TableDetails ReadOneTable(SqlConnection& connection, const QString& table) {
  TableDetails details;
  try {
    SqlQuery query(&connection);
    query.Prepare(QString::fromLatin1(kColumns), {{":T", table}});
    query.Open();
    for (int row = 0; row < query.RecordCount(); ++row)
      details.columns.append({query.Value(row, 0), query.Value(row, 1), query.Value(row, 2).toInt()});
    query.Prepare(QStringLiteral("SELECT name FROM pragma_index_list(:T) ORDER BY seq"), {{":T", table}});
    query.Open();
    for (int row = 0; row < query.RecordCount(); ++row) details.indexNames.append(query.Value(row, 0));
  } catch (const std::exception& error) {
    details = TableDetails();
    details.failure = QString::fromUtf8(error.what());
  }
  return details;
}
}  // namespace

QStringList TableDetails::KeyFieldNames() const {
  QList<const ColumnEntry*> keys;
  for (const ColumnEntry& column : columns)
    if (column.keyOrder > 0) keys.append(&column);
  std::sort(keys.begin(), keys.end(), [](const ColumnEntry* a, const ColumnEntry* b) { return a->keyOrder < b->keyOrder; });
  QStringList names;
  for (const ColumnEntry* column : keys) names.append(column->name);
  return names;
}

void CatalogueSnapshot::AddEntry(const CatalogueEntry& entry) {
  FEntriesByTable[NameKey(entry.tableName)].append(FEntries.size());
  FEntries.append(entry);
}

QList<const CatalogueEntry*> CatalogueSnapshot::EntriesOf(const QString& type, const QString& tableName) const {
  QList<const CatalogueEntry*> entries;
  for (const int index : FEntriesByTable.value(NameKey(tableName)))
    if (FEntries.at(index).type == type) entries.append(&FEntries.at(index));
  return entries;
}

CatalogueSnapshot CatalogueSnapshot::Read(SqlConnection& connection, const QStringList& tables) {
  CatalogueSnapshot snapshot;
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
  query.Open();
  for (int row = 0; row < query.RecordCount(); ++row)
    snapshot.AddEntry({query.Value(row, 0), query.Value(row, 1), query.Value(row, 2), query.Value(row, 3), {}, {}});
  query.Close();
  snapshot.ReadAutomaticIndexes(connection);
  snapshot.ReadDetails(connection, tables);
  return snapshot;
}

// The indexes the engine made for a PRIMARY KEY or UNIQUE constraint have
// no statement: the constraint and the columns stand in for it.
void CatalogueSnapshot::ReadAutomaticIndexes(SqlConnection& connection) {
  QHash<QString, CatalogueEntry*> automatic;
  for (CatalogueEntry& entry : FEntries)
    if (entry.type == QLatin1String("index") && entry.sql.isEmpty()) automatic.insert(entry.name, &entry);
  if (automatic.isEmpty()) return;
  SqlQuery query(&connection);
  query.SetSQL(QStringLiteral(
      "SELECT m.name, l.origin, i.name FROM sqlite_master m, pragma_index_list(m.tbl_name) l, "
      "pragma_index_info(m.name) i WHERE m.type = 'index' AND m.sql IS NULL AND l.name = m.name "
      "ORDER BY m.name, i.seqno"));
  query.Open();
  for (int row = 0; row < query.RecordCount(); ++row) {
    CatalogueEntry* entry = automatic.value(query.Value(row, 0));
    if (!entry) continue;
    entry->origin = query.Value(row, 1);
    entry->columns.append(query.Value(row, 2));
  }
}

// The details of every table come from two statements over the whole
// catalogue; each view is read on its own, since a view over a table that
// was dropped fails whatever statement reads it. Should the tables' read
// fail (a virtual table whose module is missing), they are read one by
// one, and so are tables the catalogue does not list (sqlite_master itself).
void CatalogueSnapshot::ReadDetails(SqlConnection& connection, const QStringList& tables) {
  if (tables.isEmpty()) return;
  const QSet<QString> wanted(tables.begin(), tables.end());
  if (tables.size() > 1) {
    try {
      QHash<QString, TableDetails> read;
      SqlQuery query(&connection);
      query.SetSQL(QStringLiteral(
          "SELECT m.name, c.name, c.type, c.pk FROM sqlite_master m, pragma_table_xinfo(m.name) c "
          "WHERE m.type = 'table' AND c.hidden <> 1 ORDER BY m.name, c.cid"));
      query.Open();
      for (int row = 0; row < query.RecordCount(); ++row) {
        const QString table = query.Value(row, 0);
        if (wanted.contains(table))
          read[table].columns.append({query.Value(row, 1), query.Value(row, 2), query.Value(row, 3).toInt()});
      }
      query.SetSQL(QStringLiteral(
          "SELECT m.name, i.name FROM sqlite_master m, pragma_index_list(m.name) i "
          "WHERE m.type = 'table' ORDER BY m.name, i.seq"));
      query.Open();
      for (int row = 0; row < query.RecordCount(); ++row) {
        const QString table = query.Value(row, 0);
        if (wanted.contains(table)) read[table].indexNames.append(query.Value(row, 1));
      }
      FDetails = std::move(read);
    } catch (const SqlError&) {
      FDetails.clear();
    }
  }
  for (const QString& table : tables)
    if (!FDetails.contains(table)) FDetails.insert(table, ReadOneTable(connection, table));
}
