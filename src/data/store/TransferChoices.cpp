/*
 * Keeps named choices as rows of a TransferChoice table, which Save creates when needed and Load
 * only reads.
 */
#include "data/store/TransferChoices.h"

#include "data/DataModule.h"
#include "data/engine/SqlQuery.h"

namespace {
// NOCASE makes names that differ only in ASCII letter case one key, so saving "Path" replaces a
// stored "path".
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS TransferChoice (Name NVARCHAR(40) PRIMARY KEY COLLATE NOCASE, Value TEXT NOT NULL)");
}  // namespace

QMap<QString, QString> TransferChoices::Load() {
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.SetSQL(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'TransferChoice'"));
  query.Open();
  QMap<QString, QString> choices;
  // A store in which nothing was saved yet has no such table; selecting from it would fail, so the
  // answer is an empty map.
  if (query.Value(0, 0) != QLatin1String("1")) return choices;
  query.SetSQL(QStringLiteral("SELECT Name, Value FROM TransferChoice"));
  query.Open();
  for (int row = 0; row < query.RecordCount(); ++row) choices.insert(query.Value(row, 0), query.Value(row, 1));
  return choices;
}

void TransferChoices::Save(const QMap<QString, QString>& choices) {
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.SetSQL(kCreate);
  query.Execute();
  for (auto choice = choices.cbegin(); choice != choices.cend(); ++choice) {
    // Replaces the rows named in the map; stored names that are absent from it stay.
    query.Prepare(QStringLiteral("INSERT OR REPLACE INTO TransferChoice (Name, Value) VALUES (:N, :V)"),
                  {{":N", choice.key()}, {":V", choice.value()}});
    query.Execute();
  }
}
