/*
 * Puts messages, questions and file choices to the user through modal Qt dialogs over the active
 * window. Each call returns once the user has answered, so callers can go on with the result at
 * once.
 */
#include "app/QtUiPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Messages break lines with a lone carriage return; the label needs "\n".
QString Displayed(QString text) {
  // Pairs are replaced first; otherwise "\r\n" would turn into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}
}  // namespace

void QtUiPrompts::ShowMessage(const QString& text) {
  QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), Displayed(text));
}

void QtUiPrompts::Confirm(const QString& text, const std::function<void()>& onYes) {
  // No is the default button, so pressing Enter by habit does not agree to anything.
  const auto answer = QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                                            Displayed(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer == QMessageBox::Yes && onYes) onYes();
}

int QtUiPrompts::Choose(const QString& text, const QStringList& answers) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), Displayed(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QList<QAbstractButton*> buttons;
  // The last answer gets the reject role and below also becomes the default and Escape button, so
  // callers should put the harmless choice last.
  for (qsizetype answer = 0; answer < answers.size(); ++answer)
    buttons.append(box.addButton(answers.at(answer), answer + 1 == answers.size() ? QMessageBox::RejectRole
                                                                                   : QMessageBox::AcceptRole));
  if (!buttons.isEmpty()) {
    box.setDefaultButton(static_cast<QPushButton*>(buttons.last()));
    box.setEscapeButton(buttons.last());
  }
  box.exec();
  // No known button gives -1, which counts as the last answer. With three answers that is 2; with
  // an empty list the result is -1.
  const qsizetype chosen = buttons.indexOf(box.clickedButton());
  return static_cast<int>(chosen < 0 ? answers.size() - 1 : chosen);
}

QString QtUiPrompts::OpenFileName(const QString& title, const QString& directory, const QString& filter) {
  // Cancelling gives an empty string, here and when saving.
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory, filter);
}

QString QtUiPrompts::SaveFileName(const QString& title, const QString& directory, const QString& filter) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, directory, filter);
}
