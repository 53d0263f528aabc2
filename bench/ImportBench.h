#pragma once
// A CSV file of the million-row table imported into a new table as a job,
// next to the sqlite3 shell's own CSV import.
#include <QString>

void MeasureImport(const QString& millionRowPath);
