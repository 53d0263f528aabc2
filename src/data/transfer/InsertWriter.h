#pragma once
// SQL text: each row as an INSERT statement into a table, with the column
// names; texts as literals, REALs so that they read back as the same
// double, BLOBs as X'…'. The text before and after the rows (a dump's
// schema) goes through Out().
#include "data/transfer/RowWriter.h"
#include "data/transfer/TextSink.h"

class InsertWriter : public RowWriter {
 public:
  InsertWriter(const QString& path, bool crlf);
  // The table the next rows go into (its name quoted when written).
  void SetTable(const QString& table) { FTable = table; }
  // Whole lines of text between the rows, ended by the chosen line end.
  void Line(std::string_view text);
  void Begin(const std::vector<std::string>& names) override;
  void Row(sqlite3_stmt* stmt) override;
  void End() override;

 private:
  TextSink FSink;
  std::string FLineEnd;
  QString FTable;
  // "INSERT INTO <table>(<columns>) VALUES(" for the current table.
  std::string FHead;
  int FColumns = 0;
};
