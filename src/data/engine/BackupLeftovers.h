#pragma once
// The files a backup works in: the copy goes into
// "<destination>.XXXXXX.partial" (six letters or digits) beside the
// destination, with the engine's "-journal" next to it while it writes.
// A backup that failed or was stopped removes both; one whose program was
// killed leaves them, and they are removed later when they are plainly
// left over: named exactly so, untouched for a while and open in no process.
#include <QString>
#include <QStringList>

namespace BackupLeftovers {
// Removes the partial file and its journal.
void RemovePartial(const QString& partialPath);
// Removes the left-over partial files and journals of backups into
// `destination` that were last written at least `minAgeSeconds` ago and
// that no process holds open; returns the paths removed.
QStringList RemoveStale(const QString& destination, qint64 minAgeSeconds);
}  // namespace BackupLeftovers
