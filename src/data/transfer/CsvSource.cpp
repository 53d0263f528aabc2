/*
 * Guesses how a CSV file is written and shows its first rows. DetectCsvFormat settles the encoding
 * first, because the delimiter and header checks run a CsvReader over the sample and need it to
 * decode. The preview reads the file itself with whatever format it is given, and fills its column
 * names from UniqueColumnNames.
 */
#include "data/transfer/CsvSource.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include "data/transfer/CsvReader.h"
#include "data/transfer/CsvValues.h"

namespace {
constexpr qint64 kSampleBytes = 64 * 1024;
constexpr qint64 kCheckedBytes = 16 * 1024 * 1024;
constexpr int kSampleLines = 20;

// Decodes block by block with one decoder, which carries a character cut at a block's end over to
// the next, so such a cut is no error. It moves the file position, so the caller must have taken
// its sample before.
bool ValidUtf8(QFile& file) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  file.seek(0);
  qint64 checked = 0;
  while (checked < kCheckedBytes) {
    const QByteArray block = file.read(1 << 20);
    if (block.isEmpty()) break;
    checked += block.size();
    (void)QString(decoder.decode(block));
    if (decoder.hasError()) return false;
  }
  return true;
}

// The field counts of the sample's first lines read with a delimiter.
QList<int> FieldCounts(const QByteArray& sample, const CsvFormat& format) {
  QByteArray text = sample;
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  CsvReader reader(buffer, format);
  QList<int> counts;
  while (counts.size() < kSampleLines && reader.Next()) counts.append(reader.FieldCount());
  return counts;
}

// Tries each candidate on the sample; `format` is a copy, so the trials do not reach the caller. A
// steady count beats an unsteady one whatever their sizes: for the lines "a;b,c" and "1;2" the
// comma gives 2 and 1 fields, the semicolon 2 and 2, and the semicolon wins. On a full tie the
// earlier candidate stays.
QChar DetectDelimiter(const QByteArray& sample, CsvFormat format) {
  QChar best = QLatin1Char(',');
  int bestFields = 1;
  bool bestSteady = false;
  for (const char candidate : {',', ';', '\t', '|'}) {
    format.delimiter = QLatin1Char(candidate);
    const QList<int> counts = FieldCounts(sample, format);
    // A delimiter that leaves the first line whole splits nothing. If this holds for all four, the
    // comma remains.
    if (counts.isEmpty() || counts.first() < 2) continue;
    const bool steady = counts.count(counts.first()) == counts.size();
    if ((steady && !bestSteady) || (steady == bestSteady && counts.first() > bestFields)) {
      best = format.delimiter;
      bestFields = counts.first();
      bestSteady = steady;
    }
  }
  return best;
}

bool LooksLikeNames(const QByteArray& sample, const CsvFormat& format) {
  QByteArray text = sample;
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  CsvReader reader(buffer, format);
  // A sample without any record answers true, the same as the format's default.
  if (!reader.Next()) return true;
  bool named = false;
  for (int field = 0; field < reader.FieldCount(); ++field) {
    if (CsvValues::ReadNumber(reader.Field(field), reader.FieldSize(field))) return false;
    if (reader.FieldSize(field) > 0) named = true;
  }
  return named;
}
}  // namespace

CsvFormat DetectCsvFormat(const QString& path) {
  CsvFormat format;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return format;
  const bool sampleIsWhole = file.size() <= kSampleBytes;
  QByteArray sample = file.read(kSampleBytes);
  if (sample.startsWith("\xEF\xBB\xBF")) format.encoding = TextEncoding::Utf8Bom;
  else if (!ValidUtf8(file)) format.encoding = TextEncoding::Gb18030;
  // The last line of the sample may be cut short.
  if (!sampleIsWhole) {
    // Cuts back to the last full line, since a half line would give a false field count. A sample
    // with no line break to cut at is used as it is.
    const qsizetype lastLine = sample.lastIndexOf('\n');
    if (lastLine > 0) sample.truncate(lastLine + 1);
  }
  format.delimiter = DetectDelimiter(sample, format);
  format.header = LooksLikeNames(sample, format);
  return format;
}

CsvPreview PreviewCsv(const QString& path, const CsvFormat& format, int rows) {
  CsvPreview preview;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return preview;
  CsvReader reader(file, format);
  QStringList header;
  int count = 0;
  // This record is read even when no rows are asked for, because it gives the column count.
  if (reader.Next()) {
    // The first line gives the columns, as names or as the first row.
    count = reader.FieldCount();
    if (format.header) header = reader.Fields();
    else if (rows > 0) preview.rows.append(reader.Fields());
  }
  while (preview.rows.size() < rows && reader.Next()) preview.rows.append(reader.Fields());
  // Without a header line the list is empty, so the names become column_1, column_2 and so on.
  preview.names = UniqueColumnNames(header, count);
  return preview;
}

QStringList UniqueColumnNames(const QStringList& header, int count) {
  QStringList names;
  QSet<QString> taken;
  // Names compare as the engine compares them: ASCII letters in any case.
  auto key = [](const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return folded;
  };
  for (int column = 0; column < count; ++column) {
    QString name = column < header.size() ? header.at(column).trimmed() : QString();
    if (name.isEmpty()) name = QStringLiteral("column_%1").arg(column + 1);
    QString unique = name;
    // Each attempt is checked against all names given so far, including those made here: "a", "A",
    // "a_2" become "a", "A_2", "a_2_2".
    for (int suffix = 2; taken.contains(key(unique)); ++suffix) unique = QStringLiteral("%1_%2").arg(name).arg(suffix);
    taken.insert(key(unique));
    names.append(unique);
  }
  return names;
}
