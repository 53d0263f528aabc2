#pragma once
// QueryCount: a prompt, the chosen record count and a button that drops
// down the list of counts. Every entry of the list is an integer or the
// word "ALL" or "全部" (all). FieldList: the same with any texts (field
// names) and a Value of its own.
//
// Parts, found by object name: "F_Prompt", "F_Value" (labels), "F_Timer"
// (the drop-down watch). The drop-down "F_ListBox" lives in the control's
// window, so that it can overlap neighbouring controls: ListBox().
#include <QPointer>
#include <QStringList>

#include "kit/controls/DropDownList.h"
#include "kit/controls/PresentedTextControl.h"

class QTimer;

class QueryCount : public PresentedTextControl {
  Q_OBJECT
 public:
  explicit QueryCount(QWidget* parent = nullptr);
  ~QueryCount() override;

  QStringList ValueList() const { return FValueList; }
  // A list with an entry that is not an integer, "ALL" or "全部" is refused
  // with a message; the old list stays.
  void SetValueList(const QStringList& value);
  // The text shown, trimmed.
  virtual QString Value() const;
  // -1 (nothing shown) with an empty list or an index below 0; an index
  // beyond the list takes the last entry.
  int ValueIndex() const { return FValueIndex; }
  void SetValueIndex(int value);

  bool DroppedDown() const { return FListBoxButtonDowned; }
  DropDownList* ListBox() const { return F_ListBox; }

 protected:
  // Answers whether the list may replace the current one (and says why not).
  virtual bool CheckValueList(const QStringList& list);
  // An entry chosen in the drop-down.
  virtual void ChooseEntry(int index);
  void ShowValueText(const QString& text);

  void ApplyStyle(const StyleBook* book) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ButtonPressed();
  void SetDroppedDown(bool open);
  void PlaceListBox();
  void WatchTick();

  QLabel* F_Prompt;
  QLabel* F_Value;
  QPointer<DropDownList> F_ListBox;
  QTimer* F_Timer;
  QStringList FValueList;
  QRgb FListBoxBackgroundColor = 0xFFFFFFFF;
  bool FListBoxButtonDowned = false;
  int FValueIndex = -1;
};

class FieldList : public QueryCount {
  Q_OBJECT
 public:
  using QueryCount::QueryCount;

  // The last field name chosen or assigned (not the label).
  QString Value() const override { return FValue; }
  void SetValue(const QString& value);

 protected:
  bool CheckValueList(const QStringList& list) override;
  void ChooseEntry(int index) override;

 private:
  QString FValue;
};
