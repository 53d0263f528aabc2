#pragma once
// FieldOrder: a caption and an arrow button that toggles the order
// between ascending (up arrow) and descending (down arrow).
//
// Parts, found by object name: "F_Text" (the caption, showing Prompt).
#include "kit/controls/PresentedTextControl.h"

class FieldOrder : public PresentedTextControl {
  Q_OBJECT
 public:
  explicit FieldOrder(QWidget* parent = nullptr);

  SortOrder OrderType() const { return FOrderType; }
  void SetOrderType(SortOrder value);

 signals:
  // After a click on the button has toggled the order.
  void OnButtonClick();

 private:
  void ButtonClick();

  QLabel* F_Text;
  SortOrder FOrderType = otASC;
};
