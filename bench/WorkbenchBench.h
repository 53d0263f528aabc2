#pragma once
// The SQL page as a workbench: a search of a history of 10 000 runs, and
// the window's longest stall while ten SELECTs of 100 000 rows each run
// and their results are installed, a tab each.
#include <QString>

void MeasureWorkbench(const QString& millionRowPath);
