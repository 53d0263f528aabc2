/*
 * Gives a test executable a temporary data folder and, on the offscreen platform, a screen of a
 * chosen size. UsePrivateDataHome works through environment variables, so it has to run before
 * QApplication is made. The other functions use the same folder, which Home creates on first use.
 */
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {
namespace {
// A function's static, so the folder is made at the first call and removed when the program exits.
QTemporaryDir& Home() {
  static QTemporaryDir dir;
  return dir;
}
}  // namespace

void UsePrivateDataHome() {
  qputenv("XDG_DATA_HOME", Home().path().toUtf8());
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // Another platform named by the caller, such as a real display, is left as it is.
  if (platform.isEmpty() || platform == "offscreen") {
    // A desktop-sized offscreen screen, so window placement behaves as on
    // a real monitor (the plugin's default screen is 800 x 600);
    // TABULON_TEST_SCREEN ("1280x720") gives another size.
    const QStringList size = QString::fromLocal8Bit(qgetenv("TABULON_TEST_SCREEN")).split(QLatin1Char('x'));
    // "1280x720" splits into two parts and gives 1280 by 720. An unset variable splits into a
    // single empty part, so the default of 1920 by 1080 holds.
    const int width = size.size() == 2 ? size.at(0).toInt() : 1920;
    const int height = size.size() == 2 ? size.at(1).toInt() : 1080;
    // The leading dot makes this a hidden file on Unix, which the listing in ClearDataHome passes
    // over.
    const QString config = QDir(Home().path()).filePath(QStringLiteral(".offscreen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
      file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
  }
}

void ClearDataHome() {
  // Only the contents go. The folder stays, since XDG_DATA_HOME still names it and the next start
  // writes there.
  QDir dir(Home().path());
  for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    QFileInfo info(dir.filePath(entry));
    if (info.isDir()) QDir(info.filePath()).removeRecursively();
    else QFile::remove(info.filePath());
  }
}

QString DataHome() { return Home().path(); }
}  // namespace testsupport
