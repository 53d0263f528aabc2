#pragma once
// Every run of the SQL page, kept in a table of its own in the settings
// store (RunHistory, made when first used, so that stores of older versions
// open as before): the text, the database, when it began, how long it took,
// the rows it read or changed, and whether it succeeded or the engine's
// message. A run is written when it begins, so its text is kept whatever
// becomes of it, and completed when it ends; only the newest kMaxRuns stay.
// Every statement runs on the data module's settings query and throws on
// failure; the caller reports it.
#include <QDateTime>
#include <QList>
#include <QString>

class DataModule;

struct HistoryEntry {
  qint64 Id = 0;
  QString SQLText;
  QString DBPathName;
  QString DBName;
  QDateTime StartedAt;
  // Filled when the run ended; a run that never ended (the program was
  // killed) keeps Ended false.
  bool Ended = false;
  qint64 DurationMs = 0;
  qint64 Rows = 0;
  qint64 Changes = 0;
  bool Succeeded = false;
  QString Message;
};

class RunHistory {
 public:
  static constexpr int kMaxRuns = 10000;
  explicit RunHistory(DataModule& dm) : FDm(dm) {}

  // Writes a run that begins; answers its id. The oldest runs beyond
  // kMaxRuns go.
  qint64 Begin(const QString& text, const QString& path, const QString& dbName, const QDateTime& startedAt);
  // Completes the run's row with how it ended.
  void End(qint64 id, qint64 durationMs, qint64 rows, qint64 changes, bool succeeded, const QString& message);
  // The runs whose text or database name holds every word of `search`
  // (caseless as the store compares: LOWER of both sides), newest first;
  // every run for an empty search.
  QList<HistoryEntry> Search(const QString& search, int limit = kMaxRuns);

 private:
  void MakeTable();

  DataModule& FDm;
  bool FTableMade = false;
};
