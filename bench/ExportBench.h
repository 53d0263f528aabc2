#pragma once
// Exporting the million-row table: to CSV next to the sqlite3 shell's
// "-csv" output of the same SELECT, to XLSX, and how long the event loop
// is kept from turning while the CSV export runs as a job.
#include <QString>

void MeasureExport(const QString& millionRowPath);
