#pragma once
// FilterValue: a prompt, an underlined edit box for the filter value and
// a button that clears it (enabled while the text is not blank). Enter in
// the edit box asks for the filter to be applied.
//
// Parts, found by object name: "F_Prompt" (label), "F_FilterValue" (edit box).
#include "kit/controls/PresentedTextControl.h"

class QLineEdit;

class FilterValue : public PresentedTextControl {
  Q_OBJECT
 public:
  explicit FilterValue(QWidget* parent = nullptr);

  // Follows every keystroke in the edit box.
  QString Value() const { return FValue; }
  void SetValue(const QString& value);

 signals:
  // Enter (or Return) was pressed in the edit box.
  void Entered();

 private:
  void TextEdited(const QString& text);
  void TextChanged(const QString& text);
  void ClearClick();

  QLabel* F_Prompt;
  QLineEdit* F_FilterValue;
  QString FValue;
};
