#pragma once
// The fields page of the records view: each field of a table with the type
// and size read from the table's own CREATE TABLE text.
#include <QString>

class StringGrid;
class DataModule;

// Refills the fields grid for the table on the records query's connection.
void RefreshTableFields(DataModule& dm, StringGrid& grid, const QString& tableName);
// Writes the row of `name` when the definition is that field's; advances `row` then.
void ParseFieldDefinition(StringGrid& grid, const QString& definition, const QString& name, int& row);
