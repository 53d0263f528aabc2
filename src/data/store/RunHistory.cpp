/*
 * Logs runs in two steps: Begin inserts a row and returns its id, and End fills in the outcome
 * under that id. Search turns the rows back into HistoryEntry values. These methods call MakeTable
 * before preparing their own statement, since it works on the same settings query. A row whose
 * DurationMs is still NULL counts as a run that has not ended.
 */
#include "data/store/RunHistory.h"

#include "data/DataModule.h"
#include "data/engine/SqlQuery.h"

namespace {
// ID is SQLite's rowid under another name, which is why last_insert_rowid() can supply it in
// Begin. The columns that End fills must allow NULL, because Begin leaves them out.
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS RunHistory (ID INTEGER PRIMARY KEY, SQLText TEXT NOT NULL, DBPathName TEXT, "
    "DBName TEXT, StartedAt TEXT NOT NULL, DurationMs INTEGER, RowCount INTEGER, ChangeCount INTEGER, "
    "Succeeded INTEGER, Message TEXT)");
// StoredTime depends on this exact layout of 23 characters; change both together.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// Words of a search beyond these are not looked for.
constexpr int kMaxWords = 10;

// A time as Begin stores it (kTimeFormat), read by its fixed places:
// QDateTime::fromString with a format costs more than the whole search.
QDateTime StoredTime(const QString& text) {
  // In "2024-03-05 07:08:09.123" the month is the 2 characters from 5, the hour those from 11 and
  // the milliseconds the 3 from 20. A part that is not a number becomes 0.
  const auto number = [&text](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
  if (text.size() != 23) return QDateTime::fromString(text, kTimeFormat);
  return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                   QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)));
}

}  // namespace

void RunHistory::MakeTable() {
  if (FTableMade) return;
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.SetSQL(kCreate);
  query.Execute();
  // Set only after the statement succeeded, so a failure that throws leaves the next call to try
  // again.
  FTableMade = true;
}

qint64 RunHistory::Begin(const QString& text, const QString& path, const QString& dbName, const QDateTime& startedAt) {
  MakeTable();
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.Prepare(QStringLiteral("INSERT INTO RunHistory (SQLText, DBPathName, DBName, StartedAt) VALUES (:S, :P, :D, :T)"),
                {{":S", text}, {":P", path}, {":D", dbName}, {":T", startedAt.toString(kTimeFormat)}});
  query.Execute();
  // Must directly follow the insert: another insert on this connection would change the answer.
  query.SetSQL(QStringLiteral("SELECT last_insert_rowid()"));
  query.Open();
  const qint64 id = query.Value(0, 0).toLongLong();
  // With id 10001 this deletes IDs up to 1 and keeps 2 to 10001, which is 10000 runs. Up to id
  // 10000 the bound is 0 or less and nothing goes.
  query.Prepare(QStringLiteral("DELETE FROM RunHistory WHERE ID <= :I"), {{":I", id - kMaxRuns}});
  query.Execute();
  return id;
}

void RunHistory::End(qint64 id, qint64 durationMs, qint64 rows, qint64 changes, bool succeeded, const QString& message) {
  MakeTable();
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  // Writing DurationMs is what marks the run as ended, even when it is 0. If the row has already
  // been trimmed, nothing is updated.
  query.Prepare(QStringLiteral("UPDATE RunHistory SET DurationMs = :M, RowCount = :R, ChangeCount = :C, Succeeded = :O, "
                               "Message = :E WHERE ID = :I"),
                {{":M", durationMs}, {":R", rows}, {":C", changes}, {":O", succeeded ? 1 : 0}, {":E", message}, {":I", id}});
  query.Execute();
}

QList<HistoryEntry> RunHistory::Search(const QString& search, int limit) {
  MakeTable();
  const QStringList words = search.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, kMaxWords);
  // "WHERE 1" lets each word add its condition with AND, and stands alone when there are no words.
  // The loop below reads these columns by index, so their order must match it.
  QString sql = QStringLiteral(
      "SELECT ID, SQLText, DBPathName, DBName, StartedAt, DurationMs, RowCount, ChangeCount, Succeeded, Message, "
      "DurationMs IS NOT NULL FROM RunHistory WHERE 1");
  // Both places of a word share one parameter, bound once: the second word is :W1 in text and
  // database name alike. instr compares literally, so "%" and "_" are ordinary characters.
  for (int i = 0; i < words.size(); ++i)
    sql += QStringLiteral(" AND (instr(LOWER(SQLText), LOWER(:W%1)) > 0 OR instr(LOWER(DBName), LOWER(:W%1)) > 0)").arg(i);
  sql += QStringLiteral(" ORDER BY ID DESC LIMIT :L");
  SqlQuery& query = FDm.SettingsQuery();
  ClosedAfter closed{query};
  query.SetSQL(sql);
  for (int i = 0; i < words.size(); ++i) query.BindValue(QStringLiteral(":W%1").arg(i), words.at(i));
  query.BindValue(QStringLiteral(":L"), limit);
  query.Open();
  QList<HistoryEntry> entries;
  entries.reserve(query.RecordCount());
  for (int row = 0; row < query.RecordCount(); ++row) {
    HistoryEntry entry;
    entry.Id = query.Value(row, 0).toLongLong();
    entry.SQLText = query.Value(row, 1);
    entry.DBPathName = query.Value(row, 2);
    entry.DBName = query.Value(row, 3);
    entry.StartedAt = StoredTime(query.Value(row, 4));
    entry.DurationMs = query.Value(row, 5).toLongLong();
    entry.Rows = query.Value(row, 6).toLongLong();
    entry.Changes = query.Value(row, 7).toLongLong();
    entry.Succeeded = query.Value(row, 8) == QLatin1String("1");
    entry.Message = query.Value(row, 9);
    // Tells a run that took 0 ms from one without a duration, which DurationMs alone would both
    // show as 0.
    entry.Ended = query.Value(row, 10) == QLatin1String("1");
    entries.append(entry);
  }
  return entries;
}
