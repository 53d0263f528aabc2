/*
 * Deletes the working files of backups, either at the exact path a caller gives or by scanning the
 * destination's folder for matching names. The scan removes a file only when its name, its age and
 * a search of /proc for open descriptors all agree; the slow search comes last, for the few files
 * that passed the rest.
 */
#include "data/engine/BackupLeftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Whether a process has the file open: an open descriptor of any process
// is a link in /proc/<pid>/fd to it.
bool HeldOpen(const QString& path) {
  // The links in /proc hold resolved paths, so this path is resolved too before they are compared.
  const QString target = QFileInfo(path).canonicalFilePath();
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    pid.toLongLong(&number);
    if (!number) continue;
    const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
      if (fd.symLinkTarget() == target) return true;
  }
  return false;
}
}  // namespace

namespace BackupLeftovers {

void RemovePartial(const QString& partialPath) {
  QFile::remove(partialPath);
  QFile::remove(partialPath + QStringLiteral("-journal"));
}

QStringList RemoveStale(const QString& destination, qint64 minAgeSeconds) {
  const QFileInfo backup(destination);
  // For a.db this matches a.db.Ab12Cd.partial and a.db.Ab12Cd.partial-journal; escaping keeps the
  // dot from standing for any character.
  const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(backup.fileName()) +
                                QStringLiteral("\\.[A-Za-z0-9]{6}\\.partial(-journal)?$"));
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
  QStringList removed;
  const QDir folder = backup.dir();
  for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (!ours.match(file.fileName()).hasMatch() || file.isSymLink()) continue;
    if (file.lastModified().toUTC() > before || HeldOpen(file.filePath())) continue;
    if (QFile::remove(file.filePath())) removed.append(file.filePath());
  }
  return removed;
}

}  // namespace BackupLeftovers
