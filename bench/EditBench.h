#pragma once
// Editing the million-row table in the records grid: typing into a cell,
// NULL set on 10 000 cells and undone, 10 000 rows marked for deletion,
// and 10 000 pasted cells written, next to the sqlite3 shell running the
// same UPDATEs in one transaction.
#include <QString>

void MeasureEditing(const QString& millionRowPath);
