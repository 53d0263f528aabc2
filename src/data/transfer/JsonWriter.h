#pragma once
// JSON: an array of objects keyed by column name (a name met again gets
// "_2", "_3", … so every key is unique), numbers as numbers, NULL as null,
// BLOBs as base64 strings; UTF-8 without a BOM, one object per line.
#include "data/transfer/RowWriter.h"
#include "data/transfer/TextSink.h"

class JsonWriter : public RowWriter {
 public:
  explicit JsonWriter(const QString& path);
  void Begin(const std::vector<std::string>& names) override;
  void Row(sqlite3_stmt* stmt) override;
  void End() override;

 private:
  TextSink FSink;
  // Each column's key, quoted, with its colon.
  std::vector<std::string> FKeys;
  bool FFirst = true;
};
