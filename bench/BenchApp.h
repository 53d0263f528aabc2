#pragma once
// The program as the benchmark starts it: messages to the error stream,
// questions answered No, a fresh settings store, one database in the tree.
#include <QTemporaryDir>

#include "app/Application.h"
#include "bench/Measure.h"
#include "data/IUiPrompts.h"

class QTreeWidget;
class SqlWorkspace;

class QuietPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override;
  void Confirm(const QString&, const std::function<void()>&) override {}
  int Choose(const QString&, const QStringList& answers) override { return static_cast<int>(answers.size()) - 1; }
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

struct BenchApp {
  QTemporaryDir home;
  ApplicationParts app;
  QTreeWidget* tree = nullptr;

  explicit BenchApp(const QString& path);
  SqlWorkspace& Workspace() const;
  // Presses the run button with the text and keeps the loop turning until the run ended.
  measure::LoopWatch RunSql(const QString& text) const;
};
