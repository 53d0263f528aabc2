/*
 * Holds the filter text twice, in the edit box and in FValue. Typing reaches FValue through
 * textEdited, while SetValue and ClearClick write both themselves. The clear button follows
 * textChanged, which covers all these ways.
 */
#include "kit/controls/FilterValue.h"

#include <QLabel>
#include <QLineEdit>

FilterValue::FilterValue(QWidget* parent)
    : PresentedTextControl(parent, ccClose), F_Prompt(new QLabel(this)), F_FilterValue(new QLineEdit(this)) {
  F_Prompt->setObjectName(QStringLiteral("F_Prompt"));
  F_Prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  F_Prompt->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_FilterValue->setObjectName(QStringLiteral("F_FilterValue"));
  F_FilterValue->setAlignment(Qt::AlignCenter);
  // An underlined field: only the bottom line, dark grey at half opacity.
  F_FilterValue->setStyleSheet(QStringLiteral(
      "QLineEdit { background: transparent; border: none; border-radius: 0; "
      "border-bottom: 1px solid rgba(169, 169, 169, 50%); }"));
  // The clear glyph stays visible even when no style is found.
  SetGlyphHiddenWithoutStyle(false);
  // The box starts empty and no textChanged has come yet, so the button is disabled by hand.
  Button()->setEnabled(false);
  connect(F_FilterValue, &QLineEdit::textEdited, this, &FilterValue::TextEdited);
  connect(F_FilterValue, &QLineEdit::textChanged, this, &FilterValue::TextChanged);
  connect(F_FilterValue, &QLineEdit::returnPressed, this, &FilterValue::Entered);
  connect(Button(), &QAbstractButton::clicked, this, &FilterValue::ClearClick);
  SetParts(F_Prompt, F_FilterValue);
}

void FilterValue::SetValue(const QString& value) {
  if (value == FValue && value == F_FilterValue->text()) return;
  FValue = value;
  F_FilterValue->setText(value);
}

void FilterValue::TextEdited(const QString& text) { FValue = text; }

void FilterValue::TextChanged(const QString& text) {
  if (Button()) Button()->setEnabled(!text.trimmed().isEmpty());
}

void FilterValue::ClearClick() {
  // Clearing the box emits textChanged, which disables the button, but not textEdited, so FValue
  // needs its own clear.
  F_FilterValue->clear();
  FValue.clear();
}
