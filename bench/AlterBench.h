#pragma once
// A change of a column's type on the million-row table (the full rebuild)
// run as a job, next to the sqlite3 shell running the same statements.
#include <QString>

void MeasureAlter(const QString& millionRowPath);
