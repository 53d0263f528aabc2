#pragma once
// Buffered UTF-8 text written to a file: the writers append to Out() and
// call RowDone(); a full buffer goes to the file, turned into GB18030 first
// when that encoding was asked for. Throws SqlError when the file cannot be
// written.
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

#include "data/transfer/ExportOptions.h"

class TextSink {
 public:
  // The file is truncated; a UTF-8 BOM starts it for Utf8Bom.
  TextSink(const QString& path, TextEncoding encoding);
  std::string& Out() { return FBuffer; }
  void RowDone() {
    if (FBuffer.size() >= kFlushBytes) Flush();
  }
  // Writes what is left and closes the file.
  void Close();

 private:
  static constexpr std::size_t kFlushBytes = 1 << 20;
  void Flush();
  void Write(const char* data, qint64 size);

  QFile FFile;
  std::string FBuffer;
  bool FGb18030;
  QStringDecoder FDecoder;
  QStringEncoder FEncoder;
};
