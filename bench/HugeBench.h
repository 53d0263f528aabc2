#pragma once
// Browsing a table of 10 000 000 rows in the records grid: the first
// screen after the selection, the count beside the sqlite3 shell's, a drag
// of the scroll bar to the middle and to the end, and paging down through
// 1 000 000 rows with the program's memory watched.
#include <QString>

void MeasureHugeTable(const QString& tenMillionRowPath);
