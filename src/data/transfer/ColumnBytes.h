#pragma once
// A column of the statement's current row as stored, read without a detour
// through QString (a text that is not valid UTF-8 keeps its bytes).
#include <sqlite3.h>

#include <string_view>

inline std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string_view();
}

inline std::string_view ColumnBlob(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
               : std::string_view();
}
