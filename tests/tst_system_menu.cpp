// The system menu of the title bar: where the title strip's right button
// and the logo open it, its entries and which of them are enabled in each
// window state, the window commands it carries out, its colours, and what
// closes it.
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/TitleBar.h"
#include "kit/menu/Menus.h"
#include "support/TestMain.h"

// Qt Test stores column values in QVariant, so the type must be known to the meta-object system
// before it can be used in addColumn and QFETCH.
Q_DECLARE_METATYPE(TitleButtonSet)

namespace {
const QRect kPlace(100, 100, 800, 600);
// The geometry a maximised form is expected to take. It differs from kPlace in position and size,
// so maximising and restoring can be told apart by geometry alone.
const QRect kScreen(0, 0, 1920, 1080);
const TitleButtonSet kAllButtons(tbSystemButton | tbMinimize | tbMaximize);

// Mouse actions go to the window that shows the widget, as the platform
// delivers them.
QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
QPoint InWindow(QWidget* widget, const QPoint& at) { return widget->mapTo(widget->window(), at); }
// The point is given in the widget's own coordinates and converted to those of its window. An
// entry of the menu is thus pressed through the menu's window and a part of the title bar through
// the form's.
void Press(QWidget* widget, Qt::MouseButton button, const QPoint& at) {
  QTest::mousePress(WindowOf(widget), button, {}, InWindow(widget, at));
  QTest::mouseRelease(WindowOf(widget), button, {}, InWindow(widget, at));
}
void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  Press(widget, button, widget->rect().center());
}

// The offscreen platform warns each time Qt brings a window to the front.
QtMessageHandler gTestLog = nullptr;
// Passes everything but that one exact message on to the handler that was in place before.
// gTestLog is null until initTestCase has run, so this must not be installed anywhere else without
// setting it.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message != QLatin1String("This plugin does not support raise()")) gTestLog(type, context, message);
}

// An active frameless window with a title bar.
struct TitledForm {
  // Declared before Bar because the constructor hands its address to the new title bar. The form
  // then owns the bar and deletes it, so Bar must not be used once Form is gone.
  QWidget Form;
  TitleBar* Bar;

  explicit TitledForm(TitleButtonSet buttons = kAllButtons) : Bar(new TitleBar(&Form)) {
    Bar->SetTitleBarEnabled(true);
    Bar->SetTitleBarButtons(buttons);
    Form.setGeometry(kPlace);
    Form.show();
    Form.activateWindow();
    // Menu and colours depend on the window being active, so no test starts before that. A failed
    // check here just leaves the constructor; the failure is recorded, but the calling test goes
    // on.
    QVERIFY(QTest::qWaitForWindowActive(&Form));
  }
  // The menu is searched for under the form and not under the bar, since the form is its parent.
  // The lookup goes by object name, so renaming the menu breaks every test that uses it.
  MenuBar* Menu() const { return Form.findChild<MenuBar*>(QStringLiteral("F_PopupMMC_MenuBar")); }
  MenuButton* Entry(const QString& name) const { return Menu()->findChild<MenuButton*>(name); }
  QWidget* Logo() const { return Bar->findChild<QLabel*>(QStringLiteral("F_Logo")); }
  QPoint Strip() const { return QPoint(Bar->width() / 2, Bar->height() / 2); }
  void RightClickStrip() const { Press(Bar, Qt::RightButton, Strip()); }
  // Lists the names in menu order, so a comparison also checks the sequence. The separator is left
  // out because it is no command, whatever its enabled state.
  QStringList EnabledEntries() const {
    QStringList enabled;
    for (MenuButton* entry : Menu()->Buttons())
      if (entry->isEnabled() && entry->MenuButtonStyle() != mbSeparatorBar) enabled << entry->objectName();
    return enabled;
  }
};
}  // namespace

class TestSystemMenu : public QObject {
  Q_OBJECT
 private slots:
  // Runs before the first test, and the handler being replaced is the return value. Keeping it
  // lets all other messages still reach the test log.
  void initTestCase() { gTestLog = qInstallMessageHandler(DropRaiseWarnings); }
  void entries();
  void opening_data();
  void opening();
  void enabledByWindowState_data();
  void enabledByWindowState();
  void commands_data();
  void commands();
  void closing_data();
  void closing();
  void coloursAtEachPaint();
};

void TestSystemMenu::entries() {
  TitledForm titled;
  struct Row {
    const char* name;
    QChar mark;
    QString text;
    QString shortCut;
  };
  const Row rows[] = {
      {"PopupBtnRestore", u'2', QStringLiteral("还原"), {}},
      {"PopupBtnMove", u' ', QStringLiteral("移动"), {}},
      {"PopupBtnSize", u' ', QStringLiteral("大小"), {}},
      {"PopupBtnMin", u'0', QStringLiteral("最小化"), {}},
      {"PopupBtnMax", u'1', QStringLiteral("最大化"), {}},
      {"PopupBtnSeparator", QChar(0), {}, {}},
      {"PopupBtnClose", u'r', QStringLiteral("关闭"), QStringLiteral("Alt + C")},
  };
  const QList<MenuButton*> entries = titled.Menu()->Buttons();
  // The loop below reads rows by the index of an entry. A differing count ends the test here,
  // before an extra entry could read past the array.
  QCOMPARE(entries.size(), int(std::size(rows)));
  QCOMPARE(titled.Menu()->MenuBarStyle(), msPopUpBar);
  QCOMPARE(titled.Menu()->parentWidget(), &titled.Form);
  QVERIFY(titled.Menu()->isHidden());
  for (int index = 0; index < entries.size(); ++index) {
    const Row& row = rows[index];
    const MenuButton* entry = entries.at(index);
    QCOMPARE(entry->objectName(), QLatin1String(row.name));
    QCOMPARE(entry->ButtonText(), row.text);
    QCOMPARE(entry->ShortCut(), row.shortCut);
    // A separator has no mark to compare. Its name, empty text and empty shortcut have been
    // checked by now, and its mark in the table is just a filler.
    if (entry->MenuButtonStyle() == mbSeparatorBar) continue;
    QCOMPARE(entry->Mark(), mChar);
    QCOMPARE(entry->Char(), row.mark);
  }
}

void TestSystemMenu::opening_data() {
  QTest::addColumn<TitleButtonSet>("buttons");
  QTest::addColumn<bool>("fromLogo");
  QTest::addColumn<bool>("opens");
  QTest::newRow("right click on the title") << kAllButtons << false << true;
  QTest::newRow("left press on the logo") << kAllButtons << true << true;
  // One of the two window buttons is enough for the menu to open. With the system button alone, as
  // on a dialog, neither way of opening it works.
  QTest::newRow("only minimise") << TitleButtonSet(tbSystemButton | tbMinimize) << false << true;
  QTest::newRow("dialog: right click") << TitleButtonSet(tbSystemButton) << false << false;
  QTest::newRow("dialog: logo") << TitleButtonSet(tbSystemButton) << true << false;
  QTest::newRow("no buttons: right click") << TitleButtonSet() << false << false;
}

// Beside the mouse, or under the logo overlapping the strip by 6.
void TestSystemMenu::opening() {
  QFETCH(TitleButtonSet, buttons);
  QFETCH(bool, fromLogo);
  QFETCH(bool, opens);
  TitledForm titled(buttons);
  if (fromLogo) Press(titled.Logo());
  else titled.RightClickStrip();
  QCOMPARE(titled.Menu()->isVisible(), opens);
  if (!opens) return;
  // Both positions are worked out in the form's coordinates and made global for the comparison,
  // because the menu is a window of its own. With a bar 30 high at the top, the logo gives (3,
  // 24). A right click at (400, 15) gives (403, 18), which is (503, 118) on the screen for a form
  // placed at (100, 100).
  const QPoint expected = fromLogo ? QPoint(3, titled.Bar->y() + titled.Bar->height() - 6)
                                   : titled.Bar->mapTo(&titled.Form, titled.Strip()) + QPoint(3, 3);
  QCOMPARE(titled.Menu()->pos(), titled.Form.mapToGlobal(expected));
  if (!fromLogo) return;
  // The logo works as a switch: a second press closes the open menu and must not open it again at
  // once.
  Press(titled.Logo());
  QVERIFY(!titled.Menu()->isVisible());
}

void TestSystemMenu::enabledByWindowState_data() {
  QTest::addColumn<TitleButtonSet>("buttons");
  QTest::addColumn<bool>("maximized");
  QTest::addColumn<QStringList>("enabled");
  // Restore is missing from the list because there is nothing to restore. Move and size appear in
  // none of the rows, so they are expected to be disabled in both window states.
  QTest::newRow("normal") << kAllButtons << false
                          << QStringList{"PopupBtnMin", "PopupBtnMax", "PopupBtnClose"};
  // Maximising swaps two entries: restore becomes available and maximise does not. Minimise and
  // close are unaffected.
  QTest::newRow("maximised") << kAllButtons << true
                             << QStringList{"PopupBtnRestore", "PopupBtnMin", "PopupBtnClose"};
  // An entry follows its title button: a window without the minimise button does not offer
  // minimising in the menu either.
  QTest::newRow("normal, no minimise") << TitleButtonSet(tbSystemButton | tbMaximize) << false
                                       << QStringList{"PopupBtnMax", "PopupBtnClose"};
  QTest::newRow("normal, no maximise") << TitleButtonSet(tbSystemButton | tbMinimize) << false
                                       << QStringList{"PopupBtnMin", "PopupBtnClose"};
}

void TestSystemMenu::enabledByWindowState() {
  QFETCH(TitleButtonSet, buttons);
  QFETCH(bool, maximized);
  QFETCH(QStringList, enabled);
  TitledForm titled(buttons);
  // The state changes while the menu is still closed, so the entries checked are those of a menu
  // opened on a maximised window.
  if (maximized) titled.Bar->MaximizeWindow();
  titled.RightClickStrip();
  QVERIFY(titled.Menu()->isVisible());
  QCOMPARE(titled.EnabledEntries(), enabled);
}

void TestSystemMenu::commands_data() {
  QTest::addColumn<QStringList>("chosen");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<bool>("visible");
  QTest::newRow("maximise") << QStringList{"PopupBtnMax"} << kScreen << true;
  // Restore is disabled in a normal window, so it has to be reached by maximising first. Getting
  // kPlace back shows that the earlier geometry was remembered.
  QTest::newRow("maximise, then restore") << QStringList{"PopupBtnMax", "PopupBtnRestore"} << kPlace << true;
  // The geometry is not compared for a window that has been closed; kPlace just fills the column.
  QTest::newRow("close") << QStringList{"PopupBtnClose"} << kPlace << false;
}

// Each entry is chosen from a freshly opened menu, which it closes.
void TestSystemMenu::commands() {
  QFETCH(QStringList, chosen);
  QFETCH(QRect, geometry);
  QFETCH(bool, visible);
  TitledForm titled;
  for (const QString& name : chosen) {
    titled.RightClickStrip();
    // Checked first, so that a command without effect is not put down to the press when the entry
    // was in fact disabled.
    QVERIFY(titled.Entry(name)->isEnabled());
    Press(titled.Entry(name));
    QVERIFY(!titled.Menu()->isVisible());
  }
  QCOMPARE(titled.Form.isVisible(), visible);
  if (visible) QCOMPARE(titled.Form.geometry(), geometry);
}

void TestSystemMenu::closing_data() {
  QTest::addColumn<QString>("pressed");  // a part of the bar, or "form" for the window's body
  // Kept as a plain number in the table and turned back into a mouse button in the test.
  QTest::addColumn<int>("mouseButton");
  QTest::newRow("left press on the title") << QString() << int(Qt::LeftButton);
  QTest::newRow("right press on a title button") << QStringLiteral("BtnMin") << int(Qt::RightButton);
  QTest::newRow("press on the window's body") << QStringLiteral("form") << int(Qt::LeftButton);
}

// Whatever closed it, the menu counts as hidden again once its watch has
// looked, and the title buttons light up again.
void TestSystemMenu::closing() {
  QFETCH(QString, pressed);
  QFETCH(int, mouseButton);
  TitledForm titled;
  auto* watch = titled.Form.findChild<QTimer*>(QStringLiteral("F_TimerHidePopupMenuBar"));
  titled.RightClickStrip();
  QVERIFY(titled.Menu()->isVisible());
  QVERIFY(watch->isActive());
  // The watch looks every 300 milliseconds, so the menu may be hidden for about that long before
  // the watch notices and stops.
  QCOMPARE(watch->interval(), 300);
  const auto button = Qt::MouseButton(mouseButton);
  if (pressed.isEmpty()) Press(titled.Bar, button, titled.Strip());
  else if (pressed == QLatin1String("form")) Press(&titled.Form, button, QPoint(400, 300));
  else Press(titled.Form.findChild<ChromeRectangle*>(pressed), button);
  // The menu must be gone right after the press, while the watch stops at a later tick. That is
  // why this check is immediate and the next one waits.
  QVERIFY(!titled.Menu()->isVisible());
  QTRY_VERIFY(!watch->isActive());
  // The press that closes the menu must not act on the window as well: it has neither moved nor
  // changed size.
  QCOMPARE(titled.Form.geometry(), kPlace);
}

void TestSystemMenu::coloursAtEachPaint() {
  TitledForm titled;
  titled.Bar->SetFormColor(0xFF0C70C0);
  titled.Bar->SetFontColor(0xFFFFFFFF);
  titled.Bar->SetBorderActiveColor(0xFF123456);
  // Grabbing makes the bar paint, and the menu's colours are compared just after that. The setters
  // above are thus checked through a paint and not straight after the calls.
  titled.Bar->grab();
  const MenuBar* menu = titled.Menu();
  QVERIFY(!menu->DefaultMenubarColor());
  QCOMPARE(menu->BackgroundColor(), QRgb(0xFF0C70C0));
  // The form is active, as TitledForm waits for that, so the border colour for active windows is
  // the one expected.
  QCOMPARE(menu->BorderColor(), QRgb(0xFF123456));
  QCOMPARE(menu->FontColor(), QRgb(0xFFFFFFFF));
  // The bar behind the selected entry takes the font colour, and its opacity of 0.3 keeps text of
  // that same colour readable on it.
  QCOMPARE(menu->SelectBarColor(), QRgb(0xFFFFFFFF));
  QCOMPARE(menu->SelectBarOpacity(), 0.3f);
}

TABULON_TEST_MAIN(TestSystemMenu)
#include "tst_system_menu.moc"
