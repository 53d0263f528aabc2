/*
 * Answers the program's prompts at once without opening a dialog: each call records what was asked
 * and takes the next scripted answer from its queue, or a fixed default when none is left. Open
 * and save dialogs share one queue of file names, so their names must be queued in the order the
 * dialogs come.
 */
#include "support/PromptsRecorder.h"

void PromptsRecorder::ShowMessage(const QString& text) { messages.append(text); }

void PromptsRecorder::Confirm(const QString& text, const std::function<void()>& onYes) {
  questions.append(text);
  // The test for an empty queue comes first because dequeue needs an entry. The callback runs
  // before Confirm returns.
  const bool yes = !answers.isEmpty() && answers.dequeue();
  if (yes && onYes) onYes();
}

int PromptsRecorder::Choose(const QString& text, const QStringList& answers) {
  questions.append(text);
  // The parameter hides the member queue of the same name, so the size is that of the offered
  // answers: three of them give place 2 by default.
  return choices.isEmpty() ? static_cast<int>(answers.size()) - 1 : choices.dequeue();
}

QString PromptsRecorder::OpenFileName(const QString& title, const QString& directory, const QString&) {
  fileDialogTitles.append(title);
  fileDialogFolders.append(directory);
  return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString PromptsRecorder::SaveFileName(const QString& title, const QString& directory, const QString&) {
  fileDialogTitles.append(title);
  fileDialogFolders.append(directory);
  return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}
