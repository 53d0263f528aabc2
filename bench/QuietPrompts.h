#pragma once
// The benchmark's prompts: messages go to the error stream, questions
// answer No, file dialogs choose nothing.
#include <cstdio>

#include "data/IUiPrompts.h"

class QuietPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  void Confirm(const QString&, const std::function<void()>&) override {}
  int Choose(const QString&, const QStringList& answers) override { return static_cast<int>(answers.size()) - 1; }
  QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};
