/*
 * Lists tables and views with their columns in catalogue order, first through one joined
 * statement. An SqlError there leads to a second way, which lists the objects alone and asks
 * SqlCatalogue for each one's columns. Each way fills its own list, so rows gathered before a
 * failure are dropped.
 */
#include "data/catalogue/NameCatalogue.h"

#include "data/catalogue/SqlCatalogue.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
// LIKE takes a bare underscore as any character, hence the escape: sqlite_sequence is left out, a
// table named sqlites1 stays.
const char* const kObjectsRead =
    "SELECT s.name, s.type = 'view' FROM sqlite_master AS s "
    "WHERE s.type IN ('table', 'view') AND s.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY s.rowid";
// Every column of every object, an object's rows together.
const char* const kWholeRead =
    "SELECT s.name, s.type = 'view', c.name FROM sqlite_master AS s, pragma_table_xinfo(s.name) AS c "
    "WHERE s.type IN ('table', 'view') AND s.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND c.hidden <> 1 "
    "ORDER BY s.rowid, c.cid";

// Both statements must keep the view test in column 1.
bool IsView(const SqlQuery& query, int row) { return query.Value(row, 1) == QLatin1String("1"); }

NameCatalogue ReadWhole(SqlConnection& connection) {
  SqlQuery query(&connection);
  query.SetSQL(QLatin1String(kWholeRead));
  query.Open();
  NameCatalogue names;
  for (int row = 0; row < query.RecordCount(); ++row) {
    // A change of name starts a new object, so an object's rows must be adjacent: t.a, t.b, v.a
    // give t two columns and v one.
    const QString object = query.Value(row, 0);
    if (names.Objects.isEmpty() || names.Objects.last().Name != object)
      names.Objects.append({object, IsView(query, row), {}});
    names.Objects.last().Columns.append(query.Value(row, 2));
  }
  return names;
}
}  // namespace

const NamedObject* NameCatalogue::Find(const QString& name) const {
  // The pointer returned leads into Objects and may dangle once that list changes.
  for (const NamedObject& object : Objects)
    if (SqlScript::SameName(object.Name, name)) return &object;
  return nullptr;
}

NameCatalogue NameCatalogue::Read(SqlConnection& connection) {
  try {
    return ReadWhole(connection);
  } catch (const SqlError&) {
    // Read again object by object below; the list of objects itself
    // throws when the catalogue cannot be read at all.
  }
  SqlQuery query(&connection);
  query.SetSQL(QLatin1String(kObjectsRead));
  query.Open();
  NameCatalogue names;
  for (int row = 0; row < query.RecordCount(); ++row) {
    NamedObject object{query.Value(row, 0), IsView(query, row), {}};
    try {
      object.Columns = SqlCatalogue::FieldNames(connection, object.Name);
    } catch (const SqlError&) {
      // A broken view still completes by its name.
    }
    names.Objects.append(object);
  }
  return names;
}
