#pragma once
// What an export writes: the file format and, per format, the choices that
// shape its text.
#include <QChar>
#include <QString>

#include "data/transfer/TextEncoding.h"

enum class ExportFormat { Csv, Tsv, Json, Xlsx, Sql };

struct ExportOptions {
  ExportFormat format = ExportFormat::Csv;
  TextEncoding encoding = TextEncoding::Utf8Bom;  // CSV and TSV
  QChar delimiter = QLatin1Char(',');             // CSV (TSV is always a tab)
  bool header = true;
  QString nullText;                                // CSV and TSV
  bool crlf = true;                                // CSV, TSV and SQL
  // The table's name: the XLSX sheet name (Excel's rules applied) and the
  // target of the SQL INSERT statements.
  QString name;
};
