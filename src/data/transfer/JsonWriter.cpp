/*
 * Streams rows as one JSON array of objects. Begin prepares the keys and opens the array, Row
 * writes an object with its values in key order, and End closes the array and the file. Begin may
 * run only once per writer, since it adds to FKeys without clearing it.
 */
#include "data/transfer/JsonWriter.h"

#include <set>

#include "data/transfer/ColumnBytes.h"
#include "data/transfer/FieldText.h"

JsonWriter::JsonWriter(const QString& path) : FSink(path, TextEncoding::Utf8) {}

void JsonWriter::Begin(const std::vector<std::string>& names) {
  std::set<std::string> used(names.begin(), names.end());
  std::set<std::string> taken;
  for (const std::string& name : names) {
    std::string key = name;
    // A number that is itself another column's name is passed over.
    for (int n = 2; taken.count(key); ++n) {
      key = name + "_" + std::to_string(n);
      // Going back to the taken name keeps the loop running: for columns a, a, a_2 the second one
      // passes over a_2 and becomes a_3, and the third keeps a_2.
      if (used.count(key)) key = name;
    }
    taken.insert(key);
    std::string quoted;
    FieldText::AppendJsonString(quoted, key);
    FKeys.push_back(quoted + ":");
  }
  FSink.Out().append("[");
}

void JsonWriter::Row(sqlite3_stmt* stmt) {
  std::string& out = FSink.Out();
  // The comma goes before an object, not after it, because a row cannot know whether another
  // follows.
  out.append(FFirst ? "\n{" : ",\n{");
  FFirst = false;
  for (std::size_t c = 0; c < FKeys.size(); ++c) {
    if (c > 0) out.push_back(',');
    out.append(FKeys[c]);
    const int column = static_cast<int>(c);
    switch (sqlite3_column_type(stmt, column)) {
      case SQLITE_INTEGER:
        FieldText::AppendInteger(out, sqlite3_column_int64(stmt, column));
        break;
      case SQLITE_FLOAT:
        // JSON has no infinity; a number too large for a double reads back as one.
        FieldText::AppendReal(out, sqlite3_column_double(stmt, column), "1e999");
        break;
      case SQLITE_BLOB: {
        const std::string_view bytes = ColumnBlob(stmt, column);
        out.push_back('"');
        FieldText::AppendBase64(out, bytes.data(), static_cast<int>(bytes.size()));
        out.push_back('"');
        break;
      }
      case SQLITE_NULL:
        out.append("null");
        break;
      default:
        FieldText::AppendJsonString(out, ColumnText(stmt, column));
    }
  }
  out.push_back('}');
  FSink.RowDone();
}

void JsonWriter::End() {
  // Without rows FFirst is still true and the file holds just [] and a line feed.
  FSink.Out().append(FFirst ? "]\n" : "\n]\n");
  FSink.Close();
}
