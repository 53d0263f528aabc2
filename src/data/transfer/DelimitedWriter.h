#pragma once
// CSV and TSV: one line per row, fields quoted as RFC 4180 quotes them,
// NULL as the chosen text, BLOBs as hexadecimal digits.
#include "data/transfer/ExportOptions.h"
#include "data/transfer/RowWriter.h"
#include "data/transfer/TextSink.h"

class DelimitedWriter : public RowWriter {
 public:
  DelimitedWriter(const QString& path, const ExportOptions& options);
  void Begin(const std::vector<std::string>& names) override;
  void Row(sqlite3_stmt* stmt) override;
  void End() override;

 private:
  void EndLine();

  TextSink FSink;
  bool FHeader;
  std::string FDelimiter;
  std::string FNull;
  std::string FLineEnd;
  int FColumns = 0;
};
