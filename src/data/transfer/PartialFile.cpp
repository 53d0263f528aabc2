#include "data/transfer/PartialFile.h"

#include <sqlite3.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/engine/SqlError.h"

void ThrowFileError(const QString& path, const QString& reason) {
  throw SqlError(SQLITE_CANTOPEN, QStringLiteral("无法写入文件 %1: %2").arg(path, reason));
}

PartialFile::PartialFile(const QString& destination)
    : FDestination(destination), FPartial(destination + QStringLiteral(".partial")) {
  QFile file(FPartial);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) ThrowFileError(FPartial, file.errorString());
}

PartialFile::~PartialFile() {
  if (!FCommitted) QFile::remove(FPartial);
}

void PartialFile::Commit() {
  // rename() replaces the destination in one step: a reader sees the old
  // file or the new one, never a half.
  if (std::rename(QFile::encodeName(FPartial).constData(), QFile::encodeName(FDestination).constData()) != 0)
    ThrowFileError(FDestination, QString::fromLocal8Bit(std::strerror(errno)));
  FCommitted = true;
}
