#include "data/alter/AlterRun.h"

#include <sqlite3.h>

#include <stdexcept>

#include "data/alter/AlterCatalogue.h"
#include "data/alter/AlterPlan.h"
#include "data/catalogue/DropEffects.h"
#include "data/engine/SqlConnection.h"
#include "data/engine/SqlError.h"
#include "data/engine/SqlQuery.h"
#include "data/sqltext/SqlScript.h"

namespace {
using SqlScript::IdentifierText;

// A check of the rebuild that failed: what and where, for the user.
struct AlterCheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using AlterCatalogue::Values;


void CountCopied(sqlite3_context* context, int, sqlite3_value**) {
  static_cast<std::atomic<qint64>*>(sqlite3_user_data(context))->fetch_add(1, std::memory_order_relaxed);
  sqlite3_result_int(context, 1);
}

// The copy's counter, registered for the run only.
struct CopyCounter {
  CopyCounter(SqlConnection& connection, std::atomic<qint64>& progress) : FHandle(connection.Handle()) {
    sqlite3_create_function_v2(FHandle, "tabulon_row_copied", 0, SQLITE_UTF8, &progress, CountCopied, nullptr,
                               nullptr, nullptr);
  }
  ~CopyCounter() { sqlite3_create_function_v2(FHandle, "tabulon_row_copied", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
  sqlite3* FHandle;
};

void CheckForeignKeys(SqlConnection& connection, const QString& table) {
  QStringList tables{table};
  tables += AlterCatalogue::ReferencingTables(connection, table);
  for (const QString& checked : tables) {
    SqlStatement check(connection, QStringLiteral("SELECT \"table\", rowid, parent FROM pragma_foreign_key_check(?1)"));
    check.Bind(1, QVariant(checked));
    if (check.Step())
      throw AlterCheckFailed(QStringLiteral("外键检查失败: 数据表 <%1> 中 rowid = %2 的记录在 <%3> 中找不到对应的记录")
                                 .arg(check.Text(0), check.Text(1), check.Text(2))
                                 .toStdString());
    check.Reset();
  }
}

void RestoreForeignKeys(SqlConnection& connection, bool on) {
  if (on) connection.ExecuteDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void Rebuild(SqlConnection& connection, const AlterPlan& plan, std::atomic<qint64>& progress) {
  const QString table = plan.newName;
  // What the rebuild drops and makes again, as the renames left it.
  const TableStructure current = ReadTableStructure(connection, table);
  const QStringList triggers = Values(
      connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 AND sql IS NOT NULL"),
      table);
  const QStringList viewNames = DropEffectsOf(connection, table).brokenViews;
  QStringList views;
  for (const QString& view : viewNames)
    views += Values(connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?1"), view);
  const qint64 rows = AlterCatalogue::RowCount(connection, table);
  const bool sequences = !Values(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'sqlite_sequence'")).isEmpty();
  const QString sequence =
      sequences ? Values(connection, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"), table).value(0) : QString();

  for (const QString& view : viewNames) connection.ExecuteOne(QStringLiteral("DROP VIEW %1").arg(IdentifierText(view)));
  connection.ExecuteOne(AlterText::CreateTemp(plan, current));
  {
    CopyCounter counter(connection, progress);
    connection.ExecuteOne(AlterText::Copy(plan, true));
  }
  connection.ExecuteOne(QStringLiteral("DROP TABLE %1").arg(IdentifierText(table)));
  // Nothing else may be rewritten by this rename: what names the table
  // names it by the name it gets back.
  connection.ExecuteOne(QStringLiteral("PRAGMA legacy_alter_table = ON"));
  connection.ExecuteOne(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentifierText(plan.tempName), IdentifierText(table)));
  connection.ExecuteOne(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
  for (const QString& statement : AlterText::CreateIndexes(plan, current) + current.keptIndexStatements)
    connection.ExecuteOne(statement);
  for (const QString& statement : triggers + views) connection.ExecuteOne(statement);
  // A view that names a column gone fails here, by its name.
  for (const QString& view : viewNames) {
    try {
      SqlStatement probe(connection, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(IdentifierText(view)));
    } catch (const SqlError& error) {
      throw AlterCheckFailed(QStringLiteral("视图 <%1> 在修改后不能使用: %2").arg(view, error.Message()).toStdString());
    }
  }
  // A trigger that names a column gone is only found when the engine reads
  // it again: a rename there and back makes it read every trigger and view
  // that names the table.
  const QString probe = IdentifierText(plan.tempName);
  try {
    connection.ExecuteOne(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentifierText(table), probe));
    connection.ExecuteOne(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(probe, IdentifierText(table)));
  } catch (const SqlError& error) {
    throw AlterCheckFailed(QStringLiteral("修改后的检查失败: %1").arg(error.Message()).toStdString());
  }
  if (plan.autoincrement && !sequence.isEmpty()) {
    SqlStatement carry(connection, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
    carry.Bind(1, QVariant(table));
    carry.Bind(2, QVariant(sequence.toLongLong()));
    carry.Run();
    if (sqlite3_changes(connection.Handle()) == 0) {
      SqlStatement insert(connection, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
      insert.Bind(1, QVariant(table));
      insert.Bind(2, QVariant(sequence.toLongLong()));
      insert.Run();
    }
  }
  CheckForeignKeys(connection, table);
  const qint64 after = AlterCatalogue::RowCount(connection, table);
  if (after != rows)
    throw AlterCheckFailed(QStringLiteral("记录数检查失败: 修改前 %1 条, 修改后 %2 条").arg(rows).arg(after).toStdString());
}
}  // namespace

namespace AlterRun {
void Run(SqlConnection& connection, const AlterPlan& plan, std::atomic<qint64>& progress) {
  const bool foreignKeys = Values(connection, QStringLiteral("PRAGMA foreign_keys")).value(0) == QLatin1String("1");
  // Outside a transaction, where the engine heeds it: no cascade may touch
  // another table while the old table is dropped.
  if (plan.rebuild && foreignKeys) connection.ExecuteDirect(QStringLiteral("PRAGMA foreign_keys = OFF"));
  try {
    connection.ExecuteDirect(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& statement : plan.renames) connection.ExecuteOne(statement);
    if (plan.rebuild) {
      Rebuild(connection, plan, progress);
    } else {
      for (const QString& statement : plan.nativeChanges) connection.ExecuteOne(statement);
      CheckForeignKeys(connection, plan.newName);
    }
    connection.ExecuteDirect(QStringLiteral("COMMIT"));
  } catch (...) {
    try {
      connection.ExecuteDirect(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
      if (!sqlite3_get_autocommit(connection.Handle())) connection.ExecuteDirect(QStringLiteral("ROLLBACK"));
    } catch (const SqlError&) {
      // The engine has already rolled back what an interrupt ended.
    }
    RestoreForeignKeys(connection, plan.rebuild && foreignKeys);
    throw;
  }
  RestoreForeignKeys(connection, plan.rebuild && foreignKeys);
}
}  // namespace AlterRun
