#pragma once
// The SQL editor's completion on a database of 1 000 tables: reading its
// names, and the time from a keystroke to the list shown and painted.
#include <QString>

void MeasureCompletion(const QString& thousandTablePath);
