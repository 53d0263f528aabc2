#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {
namespace {
QTemporaryDir& Home() {
  static QTemporaryDir dir;
  return dir;
}
}  // namespace

void UsePrivateDataHome() {
  qputenv("XDG_DATA_HOME", Home().path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ClearDataHome() {
  QDir dir(Home().path());
  for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    QFileInfo info(dir.filePath(entry));
    if (info.isDir()) QDir(info.filePath()).removeRecursively();
    else QFile::remove(info.filePath());
  }
}

QString DataHome() { return Home().path(); }
}  // namespace testsupport
