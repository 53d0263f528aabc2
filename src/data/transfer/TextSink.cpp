#include "data/transfer/TextSink.h"

#include <sqlite3.h>

#include "data/engine/SqlError.h"
#include "data/transfer/PartialFile.h"

TextSink::TextSink(const QString& path, TextEncoding encoding)
    : FFile(path), FGb18030(encoding == TextEncoding::Gb18030) {
  if (FGb18030) {
    // Debian's Qt takes GB18030 from ICU; a build without it has no such codec.
    FDecoder = QStringDecoder(QStringDecoder::Utf8);
    FEncoder = QStringEncoder("GB18030");
    if (!FEncoder.isValid())
      throw SqlError(SQLITE_MISUSE, QStringLiteral("此系统的 Qt 不支持 GB18030 编码, 请选择 UTF-8"));
  }
  if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    ThrowFileError(path, FFile.errorString());
  FBuffer.reserve(kFlushBytes + (64 << 10));
  if (encoding == TextEncoding::Utf8Bom) FBuffer.append("\xEF\xBB\xBF");
}

void TextSink::Write(const char* data, qint64 size) {
  if (FFile.write(data, size) != size) ThrowFileError(FFile.fileName(), FFile.errorString());
}

void TextSink::Flush() {
  if (FGb18030) {
    // The decoder keeps a UTF-8 sequence cut by the buffer's end for the next call.
    const QString text = FDecoder.decode(QByteArrayView(FBuffer.data(), static_cast<qsizetype>(FBuffer.size())));
    const QByteArray bytes = FEncoder.encode(text);
    Write(bytes.constData(), bytes.size());
  } else {
    Write(FBuffer.data(), static_cast<qint64>(FBuffer.size()));
  }
  FBuffer.clear();
}

void TextSink::Close() {
  Flush();
  FFile.close();
  if (FFile.error() != QFileDevice::NoError) ThrowFileError(FFile.fileName(), FFile.errorString());
}
