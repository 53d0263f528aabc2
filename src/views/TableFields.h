#pragma once
// The fields page of the records view: each field of a table with its
// declared type and, for the types the page knows, a size.
#include <QString>

class StringGrid;
class DataModule;

// Refills the fields grid for the table on the records query's connection.
void RefreshTableFields(DataModule& dm, StringGrid& grid, const QString& tableName);

// The type and size cells of a field declared with `declaredType`, read by
// its first word: INTEGER has the size 8, TEXT and BLOB the size "BLOB",
// NVARCHAR(n) the size n and NVARCHAR alone 255, each shown with that word
// as written; any other type is shown whole, with the size written in its
// parentheses (VARCHAR(80) 80, NUMERIC(10,2) "10,2"), or none.
struct FieldTypeCells {
  QString type;
  QString size;
};
FieldTypeCells TypeCellsOf(const QString& declaredType);
