#pragma once
// Runs an AlterPlan inside a job's work, all or nothing. Renames and the
// other native ALTER TABLE statements run in one transaction. A rebuild
// follows the engine's documented procedure whole: foreign keys off
// outside the transaction (restored after, whatever happens); in one
// transaction the renames, the triggers and views that belong to or read
// the table remembered, the views dropped, the new table made under a free
// name, every row copied with its row id, the old table dropped, the new
// one renamed, indexes, triggers and views made again, the AUTOINCREMENT
// counter carried over; then the foreign keys of the table and of the
// tables referencing it checked and the row count compared before the
// commit. Any failure, difference or stop rolls everything back: the file
// is unchanged.
#include <QtGlobal>
#include <atomic>

struct AlterPlan;
class SqlConnection;

namespace AlterRun {
// `progress` counts the rows copied. Throws the engine's error (a stop
// included) or an AlterError after rolling back.
void Run(SqlConnection& connection, const AlterPlan& plan, std::atomic<qint64>& progress);
}  // namespace AlterRun
