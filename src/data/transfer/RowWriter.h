#pragma once
// One export format: given the result's column names once, then each row
// of the running statement, then the end.
#include <string>
#include <vector>

struct sqlite3_stmt;

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // The column names as UTF-8.
  virtual void Begin(const std::vector<std::string>& names) = 0;
  // The statement's current row.
  virtual void Row(sqlite3_stmt* stmt) = 0;
  // Everything written to the file and the file closed.
  virtual void End() = 0;
};
