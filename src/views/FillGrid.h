#pragma once
// Copies the result that the data module's records query holds into a
// string grid: one hidden column per field, every value as trimmed text,
// progress every 4000 rows, the row copy's duration in elapsedText.
#include <QString>

#include "data/DataModule.h"

class StringGrid;
struct SqlResult;

// Answers the number of records written, 0 when the routine failed.
// The copy runs on the window's thread: the SQL page's results.
int FillGridFromQuery(DataModule& dm, StringGrid& grid, QString& elapsedText,
                      ProgressCallBack progress = nullptr);

// Puts a result whose cells are already trimmed (TrimCells) into the grid in
// one step: one hidden column per field, the cells shared with the result.
// Answers the number of rows.
int InstallResult(StringGrid& grid, const SqlResult& result);

class GridRowSource;
// The same for a result read page by page: the columns named, `rows` rows
// whose cells the source gives.
void InstallPagedResult(StringGrid& grid, const QStringList& fieldNames, GridRowSource& source, int rows);
