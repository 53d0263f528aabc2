#pragma once
// Copies the result that the data module's records query holds into a
// string grid: one hidden column per field, every value as trimmed text,
// progress every 4000 rows, the row copy's duration in elapsedText.
#include <QString>

#include "data/udmFMX.h"

class TStringGrid;

// Answers the number of records written, 0 when the routine failed.
int FillGridFromQuery(TdmFMX& dm, TStringGrid& grid, QString& elapsedText,
                      TCallBack_TableRecords_UpdateProgressBar progress = nullptr);
