#pragma once
// Every information box, confirmation and file dialog of the program goes
// through this interface. The program installs the real dialogs; tests
// install a recorder that captures the texts and answers from a script.
#include <QString>
#include <QStringList>
#include <functional>

class IUiPrompts {
 public:
  virtual ~IUiPrompts() = default;
  // A modal box with one text and OK; returns when it is closed.
  virtual void ShowMessage(const QString& text) = 0;
  // Yes / No with No as the default; onYes runs only on Yes.
  virtual void Confirm(const QString& text, const std::function<void()>& onYes) = 0;
  // One of several answers, the last one the default and what closing the
  // box answers; returns the answer's place.
  virtual int Choose(const QString& text, const QStringList& answers) = 0;
  // File dialogs; an empty answer means the user cancelled.
  virtual QString OpenFileName(const QString& title, const QString& directory, const QString& filter) = 0;
  virtual QString SaveFileName(const QString& title, const QString& directory, const QString& filter) = 0;
};
