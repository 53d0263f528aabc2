/*
 * Declares the Qt dialog version of IUiPrompts, for callers that know only the interface.
 */
#pragma once
// The real dialogs behind the prompts seam.
#include "data/IUiPrompts.h"

class QtUiPrompts : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override;
  void Confirm(const QString& text, const std::function<void()>& onYes) override;
  // Returns the index of the chosen answer; Escape counts as the last one.
  int Choose(const QString& text, const QStringList& answers) override;
  QString OpenFileName(const QString& title, const QString& directory, const QString& filter) override;
  QString SaveFileName(const QString& title, const QString& directory, const QString& filter) override;
};
