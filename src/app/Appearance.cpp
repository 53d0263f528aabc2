#include "app/Appearance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

#include "data/DataModule.h"
#include "data/store/SettingsStore.h"
#include "kit/style/StyleBook.h"

namespace {
// The folder of the sample styles that ship with the program, whatever the
// working folder: beside the executable, one folder up from it (a build
// folder inside the source tree), in the installed data folder, or else in
// the source tree the program was built from.
QString ShippedStylesFolder() {
  const QDir program(QCoreApplication::applicationDirPath());
  const QStringList candidates{program.filePath(QStringLiteral("styles")),
                               program.filePath(QStringLiteral("../styles")),
                               program.filePath(QStringLiteral("../share/tabulon/styles")),
                               QStringLiteral(TABULON_STYLES_DIR)};
  for (const QString& folder : candidates)
    if (QFileInfo(folder).isDir()) return QDir(folder).canonicalPath();
  return program.path();
}
}  // namespace

Appearance::Appearance(DataModule& dm, StyleBook& styleBook) : FDm(dm), FStyleBook(styleBook) {}

void Appearance::btnChangeStyleClick() {
  const QString path =
      FDm.Prompts().OpenFileName(QStringLiteral("更换样式"), ShippedStylesFolder(), QStringLiteral("Style Files (*.style)"));
  if (path.isEmpty()) return;
  QString error;
  StyleBook trial;
  if (!trial.LoadFromFile(path, &error)) {
    FDm.ShowMessage(QStringLiteral(" 发生错误. 原因是: 加载的不是一个适合的样式文件 ") + QChar(13) + error);
    return;
  }
  FStyleBook.LoadFromFile(path);
  FStyleBook.ApplyToApplication();
  try {
    FDm.Settings().ReplaceStyleFile(path);
  } catch (const std::exception& failure) {
    FDm.ShowMessage(QStringLiteral(" 发生错误. 原因是: 加载的不是一个适合的样式文件 ") + QChar(13) +
                    QString::fromUtf8(failure.what()));
  }
}

void Appearance::GetStyleFileParamsAndSetStyle() {
  const QString routine =
      QStringLiteral(" 在 __QV_MF_Get_ParamsDB_TableParams_3 例程的子例程 __INPROC_GetStyleFileParamsAndSetStyle 中");
  QString path;
  try {
    path = FDm.Settings().StoredStyleFile();
  } catch (const std::exception& error) {
    FDm.ShowMessage(routine + QStringLiteral("打开 StyleFile 数据表时发生错误! ") + QString::fromUtf8(error.what()));
    return;
  }
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  QString error;
  StyleBook trial;
  if (!trial.LoadFromFile(path, &error)) {
    FDm.ShowMessage(routine + QStringLiteral("加载样式文件时发生错误! 可能不是适合的样式文件! ") + error);
    return;
  }
  FStyleBook.LoadFromFile(path);
  FStyleBook.ApplyToApplication();
}
