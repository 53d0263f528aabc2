// Any text a user could paste, run statement by statement on an in-memory
// database through the program's statement class, as the SQL page does:
// every failure is an SqlError, and every run ends.
#include <sqlite3.h>

#include "FuzzSupport.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SqlConnection connection;
  connection.SetDatabase(QStringLiteral(":memory:"));
  connection.Open();
  // Bounds on one input's work, so that a statement that runs for ever
  // (an endless recursive WITH) or builds a huge value ends as an error.
  sqlite3* db = connection.Handle();
  int steps = 0;
  sqlite3_progress_handler(
      db, 1000, [](void* count) { return ++*static_cast<int*>(count) > 2000 ? 1 : 0; }, &steps);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
  // A small table to work on, so that statements reach real rows.
  connection.ExecuteDirect(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT, b REAL, c BLOB)"));
  connection.ExecuteDirect(QStringLiteral("INSERT INTO t(a, b, c) VALUES ('x', 1.5, x'00ff'), (NULL, -2, NULL)"));
  SqlQuery query(&connection);
  const QString text = fuzzsupport::Text(data, size);
  for (const QString& statement : SqlScript::SplitStatements(text)) {
    // Statements that write files outside the in-memory database are not
    // run: ATTACH and VACUUM INTO would create them.
    const QString word = SqlScript::LeadingWord(statement);
    if (word == QLatin1String("ATTACH") || word == QLatin1String("VACUUM")) continue;
    try {
      query.SetSQL(statement);
      if (word == QLatin1String("SELECT") || word == QLatin1String("PRAGMA") || word == QLatin1String("WITH")) {
        query.Open();
        for (int row = 0; row < query.RecordCount(); ++row)
          for (int field = 0; field < query.FieldCount(); ++field) query.Value(row, field);
        query.Close();
      } else {
        query.Execute();
      }
    } catch (const SqlError&) {
    }
  }
  return 0;
}
