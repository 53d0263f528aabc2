// The record toolbar controls: the query count's list check and drop-down,
// the field list, the filter's clear button, the order toggle, and what
// they take from the style.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include "kit/KitMessages.h"
#include "kit/controls/ControlOutline.h"
#include "kit/controls/DropDownList.h"
#include "kit/controls/FieldOrder.h"
#include "kit/controls/FilterValue.h"
#include "kit/controls/QueryCount.h"
#include "kit/glyphs/SymbolLabel.h"
#include "kit/style/StyleBook.h"
#include "kit/style/StyleLookup.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

namespace {
// The tests compare this text whole, so the spaces at both ends count as part of the message.
const QString kIntegerMessage = QStringLiteral(" 你输入的必须是 [整型] 类型的数值 或是 单词 'ALL' 或者 '全部' ");
// Eight entries, with 全部 at index 7. Several tests rely on this: an index of 99 is expected to
// become 7, and the open list is expected to be 8 * 29 high plus its frame. It is also the list
// that must survive when another one is refused.
const QStringList kCounts = {QStringLiteral("100"),   QStringLiteral("500"),   QStringLiteral("1000"),
                             QStringLiteral("5000"),  QStringLiteral("10000"), QStringLiteral("50000"),
                             QStringLiteral("100000"), QStringLiteral("全部")};

// An active form with a 38-high toolbar strip holding the four controls as
// the records view places them; messages are recorded.
struct Toolbar {
  // Declared first because the strip below is built with its address. Members are destroyed in
  // reverse order, so the form goes last and deletes the strip and the controls as its children.
  QWidget Form;
  QWidget* Strip = new QWidget(&Form);
  QueryCount* Count = new QueryCount(Strip);
  FieldList* Fields = new FieldList(Strip);
  FilterValue* Filter = new FilterValue(Strip);
  FieldOrder* Order = new FieldOrder(Strip);
  QStringList Messages;

  Toolbar() {
    // The sink captures this object, so it must not outlive it. The destructor resets it.
    KitMessages::SetSink([this](const QString& text) { Messages << text; });
    Form.resize(1000, 500);
    Strip->setGeometry(0, 40, 1000, 38);
    // The controls are laid side by side from here: they start at x 206, 439, 679 and 943, each
    // one where the widths before it end.
    int left = 206;
    const QList<QPair<PresentedTextControl*, int>> widths = {{Count, 233}, {Fields, 240}, {Filter, 264}, {Order, 128}};
    for (const auto& [control, width] : widths) {
      control->setGeometry(left, 0, width, 38);
      left += width;
    }
    Count->SetPrompt(QStringLiteral("查询数量:"));
    // The list goes in before the index, because an index set on an empty list becomes -1.
    Count->SetValueList(kCounts);
    Count->SetValueIndex(0);
    Form.show();
    Form.activateWindow();
  }
  // Runs before Messages is destroyed, so a message shown later cannot write into a list that is
  // gone.
  ~Toolbar() { KitMessages::SetSink({}); }

  static IconButton* Button(QWidget* control) { return control->findChild<IconButton*>(QStringLiteral("F_Button")); }
  static QLabel* ValueLabel(QWidget* control) { return control->findChild<QLabel*>(QStringLiteral("F_Value")); }
  // Reads the colour from the label inside the button that draws the glyph, not from the settings,
  // so it tells what is shown rather than what was asked for.
  static QColor GlyphShown(QWidget* control) {
    return Button(control)->findChild<SymbolLabel*>(QStringLiteral("F_Char"))->Color();
  }
  // Clicks the button, which toggles the drop-down: a second call on an open control closes it. A
  // FieldList can be passed too, since it is a QueryCount.
  static void Open(QueryCount* control) {
    QTest::mousePress(Button(control), Qt::LeftButton);
    QTest::mouseRelease(Button(control), Qt::LeftButton);
  }
  // The drop-down's item rectangle in the list's viewport.
  static QPoint ItemAt(QueryCount* control, int row) {
    // The point is in viewport coordinates, so mouse events made from it must go to the viewport
    // and not to the list. It depends on the scroll position and has to be taken again after
    // scrolling.
    return control->ListBox()->visualItemRect(control->ListBox()->item(row)).center();
  }
  // The whole item shows in the list.
  static bool InView(QListWidget* list, int row) {
    // An item that is partly cut off counts as out of view, because its whole rectangle must lie
    // inside the viewport.
    return list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
  }
  // One notch of the mouse wheel, turned towards the user, over the list.
  static void WheelDown(QListWidget* list) {
    QWidget* viewport = list->viewport();
    const QPoint at = viewport->rect().center();
    // A vertical angle of -120 is one standard notch downwards. The event is sent directly, so it
    // has been handled when the helper returns.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
  }
};
}  // namespace

// Each slot is a test, and a slot ending in _data supplies the rows for the one with the same
// name. The tests build their own controls, so none depends on what another left behind. As the
// class is defined in a .cpp file, its moc output has to be included after it.
class TestToolbarControls : public QObject {
  Q_OBJECT
 private slots:
  void defaults();
  void propertiesReachTheParts();
  void valueListCheck_data();
  void valueListCheck();
  void fieldListTakesAnyNames();
  void valueIndex_data();
  void valueIndex();
  void dropDownOpensBelowAndChooses();
  void dropDownOpensAboveWithoutRoomBelow();
  void fieldListChoiceSetsItsValue();
  void aLongListScrollsToEveryEntry_data();
  void aLongListScrollsToEveryEntry();
  void aListThatFitsShowsNoScrollBar();
  void outsideClicksCloseWithoutBeingSwallowed();
  void deactivationCloses();
  void destroyedWhileOpen();
  void filterFollowsTypingAndClears();
  void orderToggles();
  void glyphColour_data();
  void glyphColour();
  void listColoursFromTheStyle();
};

// The controls have no parent, no style and are not shown, so the values checked are those they
// are constructed with.
void TestToolbarControls::defaults() {
  QueryCount count;
  FilterValue filter;
  FieldOrder order;
  // The casts give the list a single element type; pointers to three different classes would not
  // deduce one.
  for (PresentedTextControl* control : {static_cast<PresentedTextControl*>(&count),
                                               static_cast<PresentedTextControl*>(&filter),
                                               static_cast<PresentedTextControl*>(&order)}) {
    QCOMPARE(control->Space(), 6.0f);
    QCOMPARE(control->Sides(), Qt::Edges());
    QCOMPARE(control->Prompt(), QString());
    QCOMPARE(control->StrokeOpacity(), 1.0f);
    QCOMPARE(control->Fill(), QBrush(Qt::NoBrush));
    QCOMPARE(control->Stroke().color(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(control->size(), QSize(200, 46));
    const ControlButtonSettings& settings = control->ButtonSettings();
    QCOMPARE(settings.ButtonType(), btChar);
    // Zero has an alpha of 0 as well, so the default character colour is fully transparent.
    QCOMPARE(settings.CharColor(), QRgb(0));
    QCOMPARE(settings.ImageIndex(), -1);
    QCOMPARE(settings.Images(), nullptr);
    QVERIFY(settings.DefaultColor());
  }
  QCOMPARE(count.ButtonSettings().CharCategory(), ccDownArrow);
  QCOMPARE(filter.ButtonSettings().CharCategory(), ccClose);
  QCOMPARE(order.ButtonSettings().CharCategory(), ccUpArrow);
  QCOMPARE(count.ValueIndex(), -1);
  QCOMPARE(count.Value(), QString());
  QVERIFY(!count.DroppedDown());
  // Without entries there is nothing to drop down, so the button starts disabled.
  QVERIFY(!Toolbar::Button(&count)->isEnabled());
  // The timer is idle while the control is closed. The drop-down test checks that it is stopped
  // again after a choice.
  auto* watch = count.findChild<QTimer*>(QStringLiteral("F_Timer"));
  QCOMPARE(watch->interval(), 100);
  QVERIFY(!watch->isActive());
  QCOMPARE(order.OrderType(), otASC);
  QCOMPARE(Toolbar::Button(&order)->palette().color(QPalette::ButtonText), QColor(0xFF, 0xD7, 0x00));
}

// Sets values on the control and reads them back from its child widgets, found by object name.
// Renaming a child makes the lookup return null and breaks the test.
void TestToolbarControls::propertiesReachTheParts() {
  Toolbar bar;
  QueryCount* count = bar.Count;
  auto* border = count->findChild<ControlOutline*>(QStringLiteral("F_Border"));
  count->SetSides(Qt::RightEdge);
  count->SetStrokeOpacity(0.5f);
  count->SetStroke(QPen(QColor(0x11, 0x22, 0x33), 2));
  count->SetFill(QColor(0x44, 0x55, 0x66));
  QCOMPARE(border->geometry(), count->rect());
  QCOMPARE(border->Sides(), Qt::Edges(Qt::RightEdge));
  QCOMPARE(border->Opacity(), 0.5);
  QCOMPARE(border->Stroke(), QPen(QColor(0x11, 0x22, 0x33), 2));
  QCOMPARE(border->Fill(), QBrush(QColor(0x44, 0x55, 0x66)));

  // Space is the prompt's left margin and the button's right margin.
  count->SetSpace(12);
  auto* prompt = count->findChild<QLabel*>(QStringLiteral("F_Prompt"));
  QCOMPARE(prompt->x(), 12);
  QCOMPARE(prompt->text(), QStringLiteral("查询数量:"));
  // The text width can be fractional, so the label takes the next whole pixel and the last
  // character is not clipped.
  QCOMPARE(prompt->width(), qCeil(StyleLookup::TextWidthOf(prompt->text(), prompt->font())));
  // QRect::right() is the last pixel inside the rectangle, hence the + 1 to step past it. The 6 is
  // a fixed gap on both sides of the value label; it stays 6 although Space is now 12.
  QCOMPARE(Toolbar::ValueLabel(count)->x(), prompt->geometry().right() + 1 + 6);
  // With a width of 233 and a Space of 12 the button's last pixel is at 233 - 1 - 12 = 220.
  QCOMPARE(Toolbar::Button(count)->geometry().right(), count->width() - 1 - 12);
  QCOMPARE(Toolbar::ValueLabel(count)->geometry().right(), Toolbar::Button(count)->x() - 1 - 6);

  bar.Order->SetPrompt(QStringLiteral("排序:"));
  // The order control shows its prompt in a label named F_Text, where the query count uses
  // F_Prompt.
  QCOMPARE(bar.Order->findChild<QLabel*>(QStringLiteral("F_Text"))->text(), QStringLiteral("排序:"));

  ControlButtonSettings settings;
  settings.SetButtonType(btimages);
  settings.SetCharColor(0xFFFF0000);
  settings.SetCharCategory(ccCross);
  settings.SetImageIndex(2);
  settings.SetDefaultColor(false);
  // The settings are passed as one object. The checks below look at both the control's stored copy
  // and the button, as the values must arrive in each.
  bar.Filter->SetButtonSettings(settings);
  IconButton* button = Toolbar::Button(bar.Filter);
  QCOMPARE(bar.Filter->ButtonSettings().CharCategory(), ccCross);
  QCOMPARE(button->ButtonType(), btimages);
  QCOMPARE(button->CharColor(), QRgb(0xFFFF0000));
  QCOMPARE(button->CharCategory(), ccCross);
  QCOMPARE(button->ImageIndex(), 2);
  QVERIFY(!button->DefaultColor());

  // A control below 10 high is given 29.
  bar.Order->resize(128, 5);
  QCOMPARE(bar.Order->height(), 29);
}

void TestToolbarControls::valueListCheck_data() {
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<bool>("accepted");
  // 9223372036854775807 is the largest signed 64-bit integer and still passes; the row with one
  // more is refused. Spaces around an entry and the case of ALL do not matter.
  QTest::newRow("integers and the words")
      << QStringList{"100", "-5", " 12 ", "9223372036854775807", "all", " ALL ", "全部"} << true;
  // An empty list is valid. It replaces the old entries and leaves the button disabled.
  QTest::newRow("empty list") << QStringList{} << true;
  // One bad entry refuses the whole list, including the valid 100 before it.
  QTest::newRow("a word") << QStringList{"100", "abc"} << false;
  QTest::newRow("a fraction") << QStringList{"1.5"} << false;
  QTest::newRow("beyond 64 bits") << QStringList{"9223372036854775808"} << false;
  QTest::newRow("an empty entry") << QStringList{""} << false;
  // The word must be the entire entry once trimmed, not just a part of it.
  QTest::newRow("all in a phrase") << QStringList{"all rows"} << false;
}

void TestToolbarControls::valueListCheck() {
  QFETCH(QStringList, list);
  QFETCH(bool, accepted);
  Toolbar bar;
  bar.Count->SetValueList(list);
  // An accepted list is kept exactly as given, with " 12 " still untrimmed. After a refusal the
  // list set by the fixture is still there.
  QCOMPARE(bar.Count->ValueList(), accepted ? list : kCounts);
  // A refusal shows the message once, however many entries the list has.
  QCOMPARE(bar.Messages, accepted ? QStringList() : QStringList{kIntegerMessage});
  QCOMPARE(Toolbar::Button(bar.Count)->isEnabled(), !bar.Count->ValueList().isEmpty());
}

// FieldList shares the drop-down of QueryCount but not its integer check, so names are taken
// without a message.
void TestToolbarControls::fieldListTakesAnyNames() {
  Toolbar bar;
  bar.Fields->SetValueList({QStringLiteral("ID"), QStringLiteral("名称")});
  QCOMPARE(bar.Fields->ValueList(), QStringList({QStringLiteral("ID"), QStringLiteral("名称")}));
  QVERIFY(bar.Messages.isEmpty());
  QVERIFY(Toolbar::Button(bar.Fields)->isEnabled());
}

void TestToolbarControls::valueIndex_data() {
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("taken");
  QTest::addColumn<QString>("value");
  QTest::newRow("first") << kCounts << 0 << 0 << "100";
  QTest::newRow("inside") << kCounts << 3 << 3 << "5000";
  // An index past the end is clamped to the last entry: 99 with eight entries gives 7.
  QTest::newRow("beyond the last") << kCounts << 99 << 7 << "全部";
  QTest::newRow("minus one") << kCounts << -1 << -1 << "";
  // Any negative index means no selection and is stored as -1, with an empty value.
  QTest::newRow("far below") << kCounts << -7 << -1 << "";
  QTest::newRow("empty list") << QStringList{} << 2 << -1 << "";
  // Trimming happens when the value is taken from the list: " 42 " is stored with its spaces but
  // gives the value 42.
  QTest::newRow("entry shown trimmed") << QStringList{" 42 "} << 0 << 0 << "42";
}

void TestToolbarControls::valueIndex() {
  QFETCH(QStringList, list);
  QFETCH(int, index);
  QFETCH(int, taken);
  QFETCH(QString, value);
  QueryCount count;
  count.SetValueList(list);
  count.SetValueIndex(index);
  QCOMPARE(count.ValueIndex(), taken);
  QCOMPARE(count.Value(), value);
  QCOMPARE(Toolbar::ValueLabel(&count)->text(), value);
}

void TestToolbarControls::dropDownOpensBelowAndChooses() {
  Toolbar bar;
  Toolbar::Open(bar.Count);
  QVERIFY(bar.Count->DroppedDown());
  DropDownList* list = bar.Count->ListBox();
  QVERIFY(list->isVisible());
  QCOMPARE(list->objectName(), QStringLiteral("F_ListBox"));
  // The list is a child of the form, not of the control, so the 38-high strip does not clip it.
  // Its geometry is therefore in form coordinates, and the positions below are mapped to the form
  // first.
  QCOMPARE(list->parentWidget(), &bar.Form);
  QCOMPARE(list->count(), 8);
  QCOMPARE(list->item(7)->text(), QStringLiteral("全部"));
  // The entry for the current value index is selected on opening; the fixture set index 0.
  QCOMPARE(list->currentRow(), 0);

  // Under the value label and the button, one line over the control's bottom.
  const QLabel* value = Toolbar::ValueLabel(bar.Count);
  const QRect valueInForm(value->mapTo(&bar.Form, QPoint()), value->size());
  const QPoint buttonRight = Toolbar::Button(bar.Count)->mapTo(&bar.Form, QPoint(Toolbar::Button(bar.Count)->width() - 1, 0));
  QCOMPARE(list->x(), valueInForm.left());
  QCOMPARE(list->geometry().right(), buttonRight.x());
  // QRect::bottom() is the last line inside the label, so the list overlaps it by one line instead
  // of starting below it.
  QCOMPARE(list->y(), valueInForm.bottom());
  // Eight items of 29 give 232, plus the frame at the top and bottom.
  QCOMPARE(list->height(), 8 * 29 + 2 * list->frameWidth());
  QCOMPARE(list->visualItemRect(list->item(0)).height(), 29);

  // The pointer highlights the item under it; a left press chooses it.
  const QPoint third = Toolbar::ItemAt(bar.Count, 2);
  // No button is held during the move, so it highlights the row without choosing it. Sending the
  // event directly keeps the test independent of the real pointer.
  QMouseEvent move(QEvent::MouseMove, third, list->viewport()->mapToGlobal(third), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(list->viewport(), &move);
  QCOMPARE(list->currentRow(), 2);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, third);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, third);
  QCOMPARE(bar.Count->Value(), QStringLiteral("1000"));
  QCOMPARE(bar.Count->ValueIndex(), 2);
  QVERIFY(!bar.Count->DroppedDown());
  QVERIFY(!list->isVisible());
  QVERIFY(!bar.Count->findChild<QTimer*>(QStringLiteral("F_Timer"))->isActive());
}

void TestToolbarControls::dropDownOpensAboveWithoutRoomBelow() {
  Toolbar bar;
  // The strip's top goes to 500 - 38 - 100 = 362, leaving 100 below it. The eight entries need 232
  // plus the frame, so they fit only above.
  bar.Strip->move(0, bar.Form.height() - 38 - 100);
  Toolbar::Open(bar.Count);
  DropDownList* list = bar.Count->ListBox();
  const QLabel* value = Toolbar::ValueLabel(bar.Count);
  // Opened upwards, the list's last line lies on the value label's first line, the same overlap of
  // one line as below.
  QCOMPARE(list->geometry().bottom(), value->mapTo(&bar.Form, QPoint()).y());
  QVERIFY(list->y() >= 0);

  // The button closes it again.
  Toolbar::Open(bar.Count);
  QVERIFY(!bar.Count->DroppedDown());
  QVERIFY(!list->isVisible());
}

void TestToolbarControls::fieldListChoiceSetsItsValue() {
  Toolbar bar;
  bar.Fields->SetValueList({QStringLiteral(" ID "), QStringLiteral("名称")});
  // SetValue does not require the text to be in the list; "old" is shown although no entry matches
  // it.
  bar.Fields->SetValue(QStringLiteral("old"));
  QCOMPARE(bar.Fields->Value(), QStringLiteral("old"));
  QCOMPARE(Toolbar::ValueLabel(bar.Fields)->text(), QStringLiteral("old"));
  Toolbar::Open(bar.Fields);
  QTest::mousePress(bar.Fields->ListBox()->viewport(), Qt::LeftButton, {}, Toolbar::ItemAt(bar.Fields, 0));
  QTest::mouseRelease(bar.Fields->ListBox()->viewport(), Qt::LeftButton, {}, Toolbar::ItemAt(bar.Fields, 0));
  // The entry " ID " is trimmed on its way to the value, as it is when set by index.
  QCOMPARE(bar.Fields->Value(), QStringLiteral("ID"));
  QCOMPARE(bar.Fields->ValueIndex(), 0);
  QVERIFY(!bar.Fields->DroppedDown());
}

void TestToolbarControls::aLongListScrollsToEveryEntry_data() {
  QTest::addColumn<bool>("fieldList");  // or the query count
  QTest::addColumn<int>("stripTop");
  QTest::addColumn<bool>("opensBelow");
  QTest::newRow("field list, room below") << true << 40 << true;
  QTest::newRow("query count, room below") << false << 40 << true;
  // With the strip at 400 in a form 500 high, 62 remain below it and 400 above, so the list must
  // open upwards.
  QTest::newRow("field list, more room above") << true << 400 << false;
}

// 61 entries are far more than the window's height shows: the list stays
// inside the window on the roomier side and scrolls to every entry.
void TestToolbarControls::aLongListScrollsToEveryEntry() {
  QFETCH(bool, fieldList);
  QFETCH(int, stripTop);
  QFETCH(bool, opensBelow);
  Toolbar bar;
  bar.Strip->move(0, stripTop);
  QueryCount* control = fieldList ? static_cast<QueryCount*>(bar.Fields) : bar.Count;
  QStringList entries;
  // The query count would refuse names, so it gets the numbers 1 to 61 while the field list gets
  // made-up names.
  for (int n = 1; n <= 61; ++n) entries << (fieldList ? QStringLiteral("字段%1").arg(n) : QString::number(n));
  control->SetValueList(entries);
  Toolbar::Open(control);
  DropDownList* list = control->ListBox();

  const QLabel* value = Toolbar::ValueLabel(control);
  const QRect valueInForm(value->mapTo(&bar.Form, QPoint()), value->size());
  if (opensBelow) QCOMPARE(list->y(), valueInForm.bottom());
  else QCOMPARE(list->geometry().bottom(), valueInForm.top());
  QVERIFY(list->y() >= 0);
  QVERIFY(list->geometry().bottom() < bar.Form.height());
  QCOMPARE((list->height() - 2 * list->frameWidth()) % list->ItemHeight(), 0);  // no item cut off
  QVERIFY(list->verticalScrollBar()->isVisible());
  // The list opens at its top with the last entry hidden. Without this check the scrolling below
  // could pass without scrolling anything.
  QVERIFY(Toolbar::InView(list, 0));
  QVERIFY(!Toolbar::InView(list, 60));

  // The limit of 61 notches ends the loop if the wheel has no effect, so the check after it fails
  // instead of the test hanging.
  for (int notch = 0; notch < 61 && !Toolbar::InView(list, 60); ++notch) Toolbar::WheelDown(list);
  QVERIFY(Toolbar::InView(list, 60));
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, Toolbar::ItemAt(control, 60));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, Toolbar::ItemAt(control, 60));
  QCOMPARE(control->Value(), entries.last());
  QCOMPARE(control->ValueIndex(), 60);
  QVERIFY(!control->DroppedDown());
}

void TestToolbarControls::aListThatFitsShowsNoScrollBar() {
  Toolbar bar;
  bar.Fields->SetValueList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e")});
  Toolbar::Open(bar.Fields);
  DropDownList* list = bar.Fields->ListBox();
  QCOMPARE(list->height(), 5 * list->ItemHeight() + 2 * list->frameWidth());
  QVERIFY(!list->verticalScrollBar()->isVisible());
  Toolbar::WheelDown(list);
  // Turning the wheel must leave a list that fits where it is, with all five items still whole.
  for (int row = 0; row < 5; ++row) QVERIFY(Toolbar::InView(list, row));
}

// A press elsewhere closes the drop-down and still does what it does there.
void TestToolbarControls::outsideClicksCloseWithoutBeingSwallowed() {
  Toolbar bar;
  Toolbar::Open(bar.Count);
  // A single click has two effects: it closes the open list and also reaches the order button,
  // which turns from otASC to otDESC.
  QTest::mouseClick(Toolbar::Button(bar.Order), Qt::LeftButton);
  QVERIFY(!bar.Count->DroppedDown());
  QCOMPARE(bar.Order->OrderType(), otDESC);

  bar.Fields->SetValueList({QStringLiteral("ID")});
  Toolbar::Open(bar.Count);
  // Opening the second drop-down starts with a press outside the first, which closes that one.
  Toolbar::Open(bar.Fields);
  QVERIFY(!bar.Count->DroppedDown());
  QVERIFY(bar.Fields->DroppedDown());

  // A click on the control itself, beside its button.
  QTest::mouseClick(bar.Fields, Qt::LeftButton, {}, QPoint(20, 19));
  QVERIFY(!bar.Fields->DroppedDown());
}

void TestToolbarControls::deactivationCloses() {
  Toolbar bar;
  // The form must really be active first, or showing another window would not deactivate it and
  // the test would prove nothing.
  QVERIFY(QTest::qWaitForWindowActive(&bar.Form));
  Toolbar::Open(bar.Count);
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  // Closing may take another turn of the event loop, so the condition is polled rather than
  // checked once.
  QTRY_VERIFY(!bar.Count->DroppedDown());
  QVERIFY(!bar.Count->ListBox()->isVisible());
}

void TestToolbarControls::destroyedWhileOpen() {
  Toolbar bar;
  Toolbar::Open(bar.Count);
  // QPointer becomes null when its object is deleted. The list belongs to the form, so deleting
  // the control would not remove it by ordinary child cleanup; the control has to see to that
  // itself.
  QPointer<DropDownList> list = bar.Count->ListBox();
  // Deleting the control also takes it out of the strip's children, so the form does not delete it
  // again. The pointer in the fixture is dangling from here on and must not be used.
  delete bar.Count;
  QVERIFY(list.isNull());
  // A click after the deletion shows that nothing left from the open drop-down still intercepts
  // mouse presses.
  QTest::mouseClick(Toolbar::Button(bar.Order), Qt::LeftButton);
  QCOMPARE(bar.Order->OrderType(), otDESC);
}

void TestToolbarControls::filterFollowsTypingAndClears() {
  Toolbar bar;
  auto* edit = bar.Filter->findChild<QLineEdit*>(QStringLiteral("F_FilterValue"));
  IconButton* clear = Toolbar::Button(bar.Filter);
  QVERIFY(!clear->isEnabled());
  QString typed;
  // The text grows from " " to " a" to " ab". The value keeps the leading space, but the clear
  // button ignores it and is enabled from the second key on.
  for (const QChar key : QStringLiteral(" ab")) {
    QTest::keyClicks(edit, QString(key));
    typed += key;
    QCOMPARE(bar.Filter->Value(), typed);
    QCOMPARE(clear->isEnabled(), !typed.trimmed().isEmpty());
  }
  QTest::mouseClick(clear, Qt::LeftButton);
  QCOMPARE(edit->text(), QString());
  QCOMPARE(bar.Filter->Value(), QString());
  QVERIFY(!clear->isEnabled());

  // The other direction: setting the value in code must fill the edit and enable the button just
  // as typing does.
  bar.Filter->SetValue(QStringLiteral("x"));
  QCOMPARE(edit->text(), QStringLiteral("x"));
  QVERIFY(clear->isEnabled());
}

void TestToolbarControls::orderToggles() {
  Toolbar bar;
  // The signal is expected once per click, so the two clicks below give a count of 2.
  QSignalSpy clicked(bar.Order, &FieldOrder::OnButtonClick);
  IconButton* button = Toolbar::Button(bar.Order);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(bar.Order->OrderType(), otDESC);
  QCOMPARE(button->CharCategory(), ccDownArrow);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(bar.Order->OrderType(), otASC);
  QCOMPARE(button->CharCategory(), ccUpArrow);
  QCOMPARE(clicked.count(), 2);

  // Setting the order in code must change the arrow too, without a click.
  bar.Order->SetOrderType(otDESC);
  QCOMPARE(button->CharCategory(), ccDownArrow);
}

void TestToolbarControls::glyphColour_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("styled");
  QTest::addColumn<QRgb>("ownColour");  // 0: DefaultColor stays true
  QTest::addColumn<QRgb>("shown");
  const QRgb darkText = 0xFFDFE1E5;
  QTest::newRow("style colour") << "count" << true << QRgb(0) << darkText;
  QTest::newRow("own colour over the style") << "count" << true << QRgb(0xFFFF0000) << QRgb(0xFFFF0000);
  QTest::newRow("own colour without a style") << "order" << false << QRgb(0xFF00FF00) << QRgb(0xFF00FF00);
  QTest::newRow("count without a style: none") << "count" << false << QRgb(0) << QRgb(0);
  QTest::newRow("order without a style: none") << "order" << false << QRgb(0) << QRgb(0);
  // The filter differs from the other two here: its glyph is opaque black, not transparent, when
  // neither a style nor a colour of its own is given.
  QTest::newRow("filter without a style keeps its colour") << "filter" << false << QRgb(0) << QRgb(0xFF000000);
}

void TestToolbarControls::glyphColour() {
  QFETCH(QString, control);
  QFETCH(bool, styled);
  QFETCH(QRgb, ownColour);
  QFETCH(QRgb, shown);
  Toolbar bar;
  bar.Filter->SetValue(QStringLiteral("x"));  // all buttons enabled: no faded glyphs
  // The form is the book's parent and deletes it. Its being there is enough for the glyph colours;
  // ApplyTo is not called in this test.
  if (styled) QVERIFY((new StyleBook(&bar.Form))->LoadFromFile(SourceFile(QStringLiteral("styles/dark.style"))));
  PresentedTextControl* target = control == QLatin1String("count")  ? static_cast<PresentedTextControl*>(bar.Count)
                                        : control == QLatin1String("order") ? static_cast<PresentedTextControl*>(bar.Order)
                                                                            : bar.Filter;
  if (ownColour != 0) {
    // The settings are changed in place through the returned reference, without SetButtonSettings,
    // and the change must still reach the glyph.
    target->ButtonSettings().SetDefaultColor(false);
    target->ButtonSettings().SetCharColor(ownColour);
  }
  // Rendering the form makes the controls paint, so the glyph colour is read after the style and
  // settings have had their effect.
  bar.Form.grab();
  const QColor glyph = Toolbar::GlyphShown(target);
  // For a transparent glyph only the alpha is compared, since its red, green and blue values make
  // no visible difference.
  if (qAlpha(shown) == 0)
    QCOMPARE(glyph.alpha(), 0);  // none: nothing is drawn
  else
    QCOMPARE(glyph.rgba(), shown);
}

void TestToolbarControls::listColoursFromTheStyle() {
  Toolbar bar;
  auto* book = new StyleBook(&bar.Form);
  QVERIFY(book->LoadFromFile(SourceFile(QStringLiteral("styles/dark.style"))));
  book->ApplyTo(bar.Form);
  bar.Form.grab();
  Toolbar::Open(bar.Count);
  DropDownList* list = bar.Count->ListBox();
  const QImage image = list->grab().toImage();
  // Item rectangles are relative to the viewport, while the image covers the whole list with its
  // frame, so they are shifted by the viewport's position.
  const QRect lastItem = list->visualItemRect(list->item(7)).translated(list->viewport()->pos());
  // The last row is not the selected one, so it shows the plain background. The pixel is taken
  // near the right edge to stay clear of the text.
  QCOMPARE(image.pixel(lastItem.right() - 2, lastItem.center().y()), StyleLookup::BackgroundColorOf(book));
  // Column 0 at half the height lies on the list's left border line.
  QCOMPARE(image.pixel(0, image.height() / 2), QRgb(0xFFA9A9A9));
  // The shown entry is highlighted in the window's colour.
  const QRect firstItem = list->visualItemRect(list->item(0)).translated(list->viewport()->pos());
  QCOMPARE(QColor(image.pixel(firstItem.right() - 2, firstItem.center().y())), bar.Form.palette().color(QPalette::Highlight));
}

TABULON_TEST_MAIN(TestToolbarControls)
#include "tst_toolbar_controls.moc"
