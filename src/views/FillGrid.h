#pragma once
// Copies the result that the data module's records query holds into a
// string grid: one hidden column per field, every value as trimmed text,
// progress every 4000 rows, the row copy's duration in elapsedText.
#include <QString>

#include "data/DataModule.h"

class StringGrid;

// Answers the number of records written, 0 when the routine failed.
int FillGridFromQuery(DataModule& dm, StringGrid& grid, QString& elapsedText,
                      ProgressCallBack progress = nullptr);
