#pragma once
// TQVFieldOrder: a caption and an arrow button that toggles the order
// between ascending (up arrow) and descending (down arrow).
//
// Parts, found by object name: "F_Text" (the caption, showing Prompt).
#include "kit/QVDBOprationBar.h"

class TQVFieldOrder : public TQVBasePresentedTextControl {
  Q_OBJECT
 public:
  explicit TQVFieldOrder(QWidget* parent = nullptr);

  TOrderType OrderType() const { return FOrderType; }
  void SetOrderType(TOrderType value);

 signals:
  // After a click on the button has toggled the order.
  void OnButtonClick();

 private:
  void ButtonClick();

  QLabel* F_Text;
  TOrderType FOrderType = otASC;
};
