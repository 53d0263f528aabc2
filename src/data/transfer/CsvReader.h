#pragma once
// Reads the records of a CSV file one at a time (RFC 4180: fields in
// quotes may hold the delimiter, doubled quotes, CR and LF; lines end in
// CRLF, LF or CR), in blocks, so that a file of any size needs little
// memory. The fields come as UTF-8 whatever the file's encoding; a byte
// order mark is skipped; empty lines are skipped.
#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringList>
#include <string>
#include <vector>

#include "data/transfer/CsvSource.h"

class CsvReader {
 public:
  CsvReader(QIODevice& device, const CsvFormat& format);

  // The next record; false at the end of the file.
  bool Next();
  int FieldCount() const { return static_cast<int>(FEnds.size()); }
  // A field's UTF-8 bytes, followed by a NUL.
  const char* Field(int field) const { return FRecord.data() + Start(field); }
  qsizetype FieldSize(int field) const { return FEnds[field] - Start(field); }
  QStringList Fields() const;
  // The file's line where the current record starts, counted from 1.
  qint64 Line() const { return FRecordLine; }
  // The bytes of the file read so far.
  qint64 BytesRead() const { return FBytesRead; }

 private:
  qsizetype Start(int field) const { return field == 0 ? 0 : FEnds[field - 1] + 1; }
  // Reads the next block; false at the end of the file.
  bool Fill();
  void EndField();

  QIODevice& FDevice;
  QStringDecoder FDecoder;
  const bool FDecode;
  const char FDelimiter;
  QByteArray FBlock;
  qsizetype FPos = 0;
  bool FFirstBlock = true;
  bool FSkipLineFeed = false;
  qint64 FBytesRead = 0;
  qint64 FLine = 1;
  qint64 FRecordLine = 0;
  std::string FRecord;
  std::vector<qsizetype> FEnds;
};
