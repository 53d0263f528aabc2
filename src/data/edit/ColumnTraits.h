#pragma once
// What the records grid needs to know of a table's columns to edit them:
// which are generated (never written) and which take a value of their own
// in a new row (a DEFAULT, or the key that numbers the rows).
#include <QString>
#include <vector>

class SqlConnection;

struct ColumnTraits {
  bool generated = false;
  bool defaulted = false;
};

// The traits of the table's columns in the order of SELECT *; reads the
// catalogue, so it runs with the records, off the window's thread.
std::vector<ColumnTraits> ReadColumnTraits(SqlConnection& connection, const QString& table);
