#include "kit/controls/QueryCount.h"

#include "kit/KitMessages.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "kit/controls/DropDownList.h"
#include "kit/style/StyleLookup.h"

namespace {
constexpr int kWatchInterval = 100;

// An integer (64-bit), or the word "ALL" in any case, or "全部".
bool IsCountEntry(const QString& entry) {
  const QString word = entry.trimmed();
  if (word.toUpper() == QLatin1String("ALL") || word == QStringLiteral("全部")) return true;
  bool integer = false;
  word.toLongLong(&integer);
  return integer;
}
}  // namespace

// ---- QueryCount --------------------------------------------------------

QueryCount::QueryCount(QWidget* parent)
    : PresentedTextControl(parent, ccDownArrow),
      F_Prompt(new QLabel(this)),
      F_Value(new QLabel(this)),
      F_Timer(new QTimer(this)) {
  F_Prompt->setObjectName(QStringLiteral("F_Prompt"));
  F_Prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  F_Prompt->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_Value->setObjectName(QStringLiteral("F_Value"));
  F_Value->setAlignment(Qt::AlignCenter);
  F_Value->setAttribute(Qt::WA_TransparentForMouseEvents);
  F_Timer->setObjectName(QStringLiteral("F_Timer"));
  F_Timer->setInterval(kWatchInterval);
  Button()->setEnabled(false);
  connect(Button(), &QAbstractButton::pressed, this, &QueryCount::ButtonPressed);
  connect(F_Timer, &QTimer::timeout, this, &QueryCount::WatchTick);
  SetParts(F_Prompt, F_Value);
}

// The drop-down lives in the window; it goes with the control.
QueryCount::~QueryCount() {
  if (FListBoxButtonDowned) qApp->removeEventFilter(this);
  delete F_ListBox;
}

void QueryCount::SetValueList(const QStringList& value) {
  if (value == FValueList || !CheckValueList(value)) return;
  FValueList = value;
  if (Button()) Button()->setEnabled(!FValueList.isEmpty());
}

bool QueryCount::CheckValueList(const QStringList& list) {
  if (std::all_of(list.begin(), list.end(), IsCountEntry)) return true;
  KitMessages::Show(QStringLiteral(" 你输入的必须是 [整型] 类型的数值 或是 单词 'ALL' 或者 '全部' "));
  return false;
}

QString QueryCount::Value() const { return F_Value->text().trimmed(); }

void QueryCount::SetValueIndex(int value) {
  const int last = int(FValueList.size()) - 1;
  const int index = value <= -1 || last < 0 ? -1 : std::min(value, last);
  const QString text = index == -1 ? QString() : FValueList.at(index).trimmed();
  if (index == FValueIndex && text == F_Value->text()) return;
  FValueIndex = index;
  ShowValueText(text);
}

void QueryCount::ShowValueText(const QString& text) { F_Value->setText(text); }

void QueryCount::ChooseEntry(int index) {
  SetValueIndex(index);
  SetDroppedDown(false);
}

void QueryCount::ButtonPressed() { SetDroppedDown(!FListBoxButtonDowned); }

// Open: the list is filled, placed and shown over everything in the window;
// outside presses and the window's deactivation close it again.
void QueryCount::SetDroppedDown(bool open) {
  if (open == FListBoxButtonDowned) return;
  FListBoxButtonDowned = open;
  if (!open) {
    F_Timer->stop();
    qApp->removeEventFilter(this);
    if (F_ListBox) F_ListBox->hide();
    return;
  }
  if (!F_ListBox) {
    F_ListBox = new DropDownList(window());
    F_ListBox->setObjectName(QStringLiteral("F_ListBox"));
    connect(F_ListBox, &DropDownList::Chosen, this, &QueryCount::ChooseEntry);
  } else if (F_ListBox->parentWidget() != window()) {
    F_ListBox->setParent(window());
  }
  if (!FValueList.isEmpty()) F_ListBox->SetEntries(FValueList);
  F_ListBox->setCurrentRow(FValueIndex);  // the shown entry starts highlighted
  F_ListBox->setFont(font());
  F_ListBox->ShowColors(FListBoxBackgroundColor);
  PlaceListBox();
  F_ListBox->show();
  F_ListBox->raise();
  F_Timer->start();
  qApp->installEventFilter(this);
}

// Under the value label and the button, with its first line on the label's
// last one when it opens below the control and its last line on the label's
// first one above it. A list that fits below the control opens there, one
// that fits only above opens above; a list too long for either side opens
// on the roomier one, as high as the window lets it, and scrolls.
void QueryCount::PlaceListBox() {
  QWidget* form = F_ListBox->parentWidget();
  const QRect value = F_Value->geometry();
  const int right = Button() ? Button()->geometry().right() : value.right();
  const int fullHeight = F_ListBox->FullHeight();
  const int roomBelow = form->height() - mapTo(form, QPoint(0, height())).y();
  const int reachBelow = form->height() - mapTo(form, value.bottomLeft()).y();
  const int reachAbove = mapTo(form, value.topLeft()).y() + 1;
  const bool below = roomBelow > fullHeight || (reachAbove < fullHeight && reachBelow > reachAbove);
  const int listHeight = F_ListBox->HeightWithin(below ? reachBelow : reachAbove);
  const int top = below ? value.bottom() : value.top() - listHeight + 1;
  F_ListBox->setGeometry(QRect(mapTo(form, QPoint(value.left(), top)), QSize(right - value.left() + 1, listHeight)));
}

// Closes the drop-down when the window is no longer the active one.
void QueryCount::WatchTick() {
  if (QApplication::activeWindow() != window()) SetDroppedDown(false);
}

// A press anywhere but on the list or this control's button closes the
// drop-down; the press itself goes on to its target.
bool QueryCount::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target) return false;
  const bool onList = F_ListBox && (target == F_ListBox || F_ListBox->isAncestorOf(target));
  const bool onButton = Button() && (target == Button() || Button()->isAncestorOf(target));
  if (!onList && !onButton) SetDroppedDown(false);
  return false;
}

void QueryCount::ApplyStyle(const StyleBook* book) {
  PresentedTextControl::ApplyStyle(book);
  FListBoxBackgroundColor = StyleLookup::BackgroundColorOf(book);
  if (F_ListBox) F_ListBox->ShowColors(FListBoxBackgroundColor);
}

// ---- FieldList ---------------------------------------------------------

void FieldList::SetValue(const QString& value) {
  if (value == FValue && value == QueryCount::Value()) return;
  FValue = value;
  ShowValueText(value);
}

bool FieldList::CheckValueList(const QStringList&) { return true; }

void FieldList::ChooseEntry(int index) {
  if (index >= 0 && index < ValueList().size()) FValue = ValueList().at(index).trimmed();
  QueryCount::ChooseEntry(index);
}
