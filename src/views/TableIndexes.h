#pragma once
// The indexes page of the records view: each index of a table with whether
// it is unique, where it comes from, its columns in order with their sort
// direction and a partial index's condition.
#include <QString>

class StringGrid;
class DataModule;

// Gives the indexes grid its columns.
void AddIndexColumns(StringGrid& grid);
// Refills the grid for the table on the records query's connection; a view
// lists none.
void RefreshTableIndexes(DataModule& dm, StringGrid& grid, const QString& tableName);
