/*
 * Builds two fixed word lists and hands out references to them. Each list is made by the same
 * helper on the first call of its getter and kept in a function-local static, so later calls build
 * nothing and callers share one read-only object.
 */
#include "base/SqlWords.h"

namespace {
// Entries are read as Latin-1, one character per byte, so a word in a multi-byte encoding would
// come out garbled; both lists hold plain ASCII.
QStringList Words(std::initializer_list<const char*> words) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(words.size()));
  for (const char* word : words) list.append(QLatin1String(word));
  return list;
}
}  // namespace

namespace SqlWords {

const QStringList& Keywords() {
  // Initialising a local static is thread-safe, so first calls from two threads still build one
  // list.
  static const QStringList keywords = Words(
      {"ABORT", "ADD", "ALL", "ALTER", "ANALYZE", "AND", "AS", "ASC", "ATTACH", "AUTOINCREMENT", "BEGIN", "BETWEEN",
       "BY", "CASCADE", "CASE", "CAST", "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE",
       "CROSS", "DEFAULT", "DELETE", "DESC", "DETACH", "DISTINCT", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT",
       "EXISTS", "EXPLAIN", "FOREIGN", "FROM", "FULL", "GLOB", "GROUP", "HAVING", "IF", "IN", "INDEX", "INNER",
       "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "KEY", "LEFT", "LIKE", "LIMIT", "NOT", "NOTNULL", "NULL",
       "OFFSET", "ON", "OR", "ORDER", "OUTER", "PRAGMA", "PRIMARY", "REFERENCES", "REINDEX", "RENAME", "REPLACE",
       "RIGHT", "ROLLBACK", "ROWID", "SELECT", "SET", "TABLE", "TEMP", "TEMPORARY", "THEN", "TO", "TRANSACTION",
       "TRIGGER", "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN", "WHERE",
       "WITH", "WITHOUT", "INTEGER", "TEXT", "REAL", "BLOB", "NUMERIC", "VARCHAR", "NVARCHAR"});
  return keywords;
}

// Grouped by kind, so not sorted as a whole. "glob", "like" and "replace" also stand in Keywords()
// in upper case, so joining both lists without regard to case meets them twice.
const QStringList& FunctionNames() {
  static const QStringList functions = Words({
      // core
      "abs", "changes", "char", "coalesce", "format", "glob", "hex", "ifnull", "iif", "instr", "last_insert_rowid",
      "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "printf", "quote",
      "random", "randomblob", "replace", "round", "rtrim", "sign", "sqlite_version", "substr", "substring",
      "total_changes", "trim", "typeof", "unicode", "unlikely", "upper", "zeroblob",
      // date and time
      "date", "time", "datetime", "julianday", "unixepoch", "strftime",
      // aggregate
      "avg", "count", "group_concat", "sum", "total",
      // window
      "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
      "last_value", "nth_value",
      // JSON
      "json", "json_array", "json_array_length", "json_each", "json_extract", "json_group_array",
      "json_group_object", "json_insert", "json_object", "json_patch", "json_quote", "json_remove",
      "json_replace", "json_set", "json_tree", "json_type", "json_valid"});
  return functions;
}

}  // namespace SqlWords
