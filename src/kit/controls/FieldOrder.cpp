/*
 * Keeps a sort order and an arrow glyph in step, whether the order is set by code or toggled by a
 * click. Only the click emits a signal.
 */
#include "kit/controls/FieldOrder.h"

#include <QLabel>

FieldOrder::FieldOrder(QWidget* parent) : PresentedTextControl(parent, ccUpArrow), F_Text(new QLabel(this)) {
  F_Text->setObjectName(QStringLiteral("F_Text"));
  F_Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  F_Text->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(Button(), &QAbstractButton::clicked, this, &FieldOrder::ButtonClick);
  // As both prompt and middle, the caption fills all the room left of the button.
  SetParts(F_Text, F_Text);
}

void FieldOrder::SetOrderType(SortOrder value) {
  if (value == FOrderType) return;
  FOrderType = value;
  ButtonSettings().SetCharCategory(value == otASC ? ccUpArrow : ccDownArrow);
}

// The glyph tells the order the click leaves.
void FieldOrder::ButtonClick() {
  const bool ascending = ButtonSettings().CharCategory() == ccUpArrow;
  // Order and glyph change before the signal, so its receivers read the new order.
  FOrderType = ascending ? otDESC : otASC;
  ButtonSettings().SetCharCategory(ascending ? ccDownArrow : ccUpArrow);
  emit OnButtonClick();
}
