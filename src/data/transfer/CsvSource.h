#pragma once
// A CSV file as the import reads it: its encoding, delimiter and header
// line found from its first bytes, and a preview of its first rows.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/transfer/TextEncoding.h"

struct CsvFormat {
  TextEncoding encoding = TextEncoding::Utf8;
  // One of , ; tab | (any character below 128 reads).
  QChar delimiter = QLatin1Char(',');
  // The first line holds the field names.
  bool header = true;
};

// The encoding: a UTF-8 byte order mark; else UTF-8 when every byte
// sequence of the file's first 16 MiB is valid UTF-8; else GB18030. The
// delimiter is the candidate that splits the first lines into the same
// number of fields (the most fields when several do); the header is on when
// no field of the first line is a number and one is not empty. A file that
// cannot be read answers the defaults.
CsvFormat DetectCsvFormat(const QString& path);

struct CsvPreview {
  // One name per column, unique and not empty (see UniqueColumnNames).
  QStringList names;
  // The first rows as read, each with the fields its line holds.
  QList<QStringList> rows;
};
CsvPreview PreviewCsv(const QString& path, const CsvFormat& format, int rows = 100);

// Names for `count` columns from a header line: blanks trimmed, an empty or
// missing name becomes "column_<position>", a name used before (in any
// ASCII case, as the engine compares names) gets "_2", "_3"...
QStringList UniqueColumnNames(const QStringList& header, int count);
