#pragma once
// Stands in for the program's dialogs in tests: records every message and
// question, and answers questions and file dialogs from a script.
#include <QQueue>
#include <QStringList>

#include "data/IUiPrompts.h"

class PromptsRecorder : public IUiPrompts {
 public:
  void ShowMessage(const QString& text) override;
  void Confirm(const QString& text, const std::function<void()>& onYes) override;
  int Choose(const QString& text, const QStringList& answers) override;
  QString OpenFileName(const QString& title, const QString& directory, const QString& filter) override;
  QString SaveFileName(const QString& title, const QString& directory, const QString& filter) override;

  QStringList messages;
  QStringList questions;
  QStringList fileDialogTitles;
  // The folder each file dialog was to start in.
  QStringList fileDialogFolders;
  // Answers for the next questions (No when the queue is empty).
  QQueue<bool> answers;
  // Places of the answers for the next choices (the last answer when the
  // queue is empty); the choices asked are recorded in `questions` too.
  QQueue<int> choices;
  // Answers for the next file dialogs (cancel when the queue is empty).
  QQueue<QString> fileNames;
};
