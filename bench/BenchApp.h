#pragma once
// The program as the benchmark starts it: messages to the error stream,
// questions answered No, a fresh settings store, one database in the tree.
#include <QTemporaryDir>

#include "app/Application.h"
#include "bench/Measure.h"
#include "bench/QuietPrompts.h"

class QTreeWidget;
class SqlWorkspace;

struct BenchApp {
  QTemporaryDir home;
  ApplicationParts app;
  QTreeWidget* tree = nullptr;

  explicit BenchApp(const QString& path);
  SqlWorkspace& Workspace() const;
  // Presses the run button with the text and keeps the loop turning until the run ended.
  measure::LoopWatch RunSql(const QString& text) const;
};
