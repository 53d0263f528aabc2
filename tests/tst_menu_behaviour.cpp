// How menus behave while the user works with them, driven with the mouse:
// drop-downs opened from the main bar and following the mouse along it,
// side menus, commands run on release before the menus close, tick
// entries, pop-up menus with their edge flipping, and closing on a press
// outside (which still reaches its target) or when the window stops being
// the active one.
#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <utility>

#include "kit/controls/Rectangle.h"
#include "kit/menu/MenuWatch.h"
#include "kit/menu/Menus.h"
#include "support/KitMessageRecorder.h"
#include "support/MenuForm.h"
#include "support/TestMain.h"

namespace {
// Mouse actions go to the window that shows the widget, as the platform
// delivers them; Qt passes them on to the widget under the mouse or to the
// one that holds the pressed mouse button. (Aimed at the widget itself they
// would miss that grab, and the offscreen platform's own pointer does not
// know which of two overlapping windows is in front.)
QPoint Centre(const QWidget* widget) { return widget->rect().center(); }
// The handle is null until the widget's window has a native window, so the form or menu must have
// been shown before the mouse helpers are used on it.
QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
// Events sent to a window carry positions relative to that window, so a point inside a widget is
// converted first.
QPoint InWindow(QWidget* widget, const QPoint& at) { return widget->mapTo(widget->window(), at); }

void Move(QWidget* widget, const QPoint& at) { QTest::mouseMove(WindowOf(widget), InWindow(widget, at)); }
void Hover(QWidget* widget) { Move(widget, Centre(widget)); }
// Leaves the button down, so a test can look at the state between press and release. A matching
// Release() has to follow, or the button stays held for the steps after it.
void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(WindowOf(widget), button, {}, InWindow(widget, Centre(widget)));
}
// The release is aimed at the place of this widget, which need not be the one that was pressed.
// aPressDraggedIntoTheMenu() depends on that.
void Release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(WindowOf(widget), button, {}, InWindow(widget, Centre(widget)));
}
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(WindowOf(widget), button, {}, InWindow(widget, Centre(widget)));
}

// The offscreen platform warns each time Qt brings a shown tool window to
// the front; nothing else is kept from the log.
QtMessageHandler gTestLog = nullptr;
// The whole text must match, so a message that merely contains these words is still logged.
// Everything else goes on to the handler that initTestCase() put into gTestLog.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message != QLatin1String("This plugin does not support raise()")) gTestLog(type, context, message);
}

// The highlight is found by its object name, spelled as the kit spells it. Renaming it there would
// make this return null and break the tests that read its geometry.
QWidget* Selection(const MenuBar* bar) { return bar->findChild<Rectangle*>(QStringLiteral("HighSelecedBarStyle")); }

// Expects the root bar of a tree, because that is where the tests look for the timer. The result
// of the search is used without a null check.
bool TimerRuns(const MenuBar* root) {
  return root->findChild<QTimer*>(QStringLiteral("F_TimerHideMenus"))->isActive();
}

// The names come out in the fixed order of this loop, whatever was ticked first. Expected lists
// must keep that order: "mBtnTickA" before "mBtnWrap".
QStringList Checked(const MenuForm& menus) {
  QStringList checked;
  for (const char* name : {"mBtnTickA", "mBtnTickB", "mBtnWrap"})
    if (menus.Get(name)->IsCheck()) checked << QLatin1String(name);
  return checked;
}

// A pop-up menu with two entries, "mBtnPopA" and "mBtnPopB", on a panel of
// 400 x 300 at (50, 50) of the form.
struct PopUpOnPanel {
  // The panel belongs to the form and the menu to the panel, so both go away with the form. This
  // struct only points to them and must not be used after the form is gone.
  explicit PopUpOnPanel(MenuForm& menus) : Panel(new QWidget(&menus.Form)), Menu(new MenuBar(Panel)) {
    Panel->setGeometry(50, 50, 400, 300);
    // A child added to a form that is already visible stays hidden until it is shown itself.
    Panel->show();
    Menu->setObjectName(QStringLiteral("mbPopUp"));
    // The style has to be set before PopUp() is called: on a bar of another style PopUp() only
    // reports a message, as popUpIsForPopUpBarsOnly() checks.
    Menu->SetMenuBarStyle(msPopUpBar);
    AddEntry(Menu, "mBtnPopA", QStringLiteral("选中全部字段"));
    AddEntry(Menu, "mBtnPopB", QStringLiteral("清除"));
  }
  // Panel must stay declared before Menu. Members are initialised in the order of their
  // declaration, and Menu is built with Panel as its parent.
  QWidget* Panel;
  MenuBar* Menu;
};
}  // namespace

class TestMenuBehaviour : public QObject {
  Q_OBJECT
  std::unique_ptr<KitMessageRecorder> FRecorder;
  // Declared after the recorder, so it is destroyed before it if cleanup() has not done so
  // already. The recorder is then still there for messages from the closing form.
  std::unique_ptr<MenuForm> FMenus;

  // The form of the test, shown and active.
  MenuForm& Menus() { return *FMenus; }

 private slots:
  void initTestCase() { gTestLog = qInstallMessageHandler(DropRaiseWarnings); }
  void init();
  void cleanup();
  void pressOnAMainButtonOpensAndClosesItsMenu();
  void hoveringTheClosedBarMovesOnlyTheSelection();
  void theOpenMenuFollowsTheMouseAlongTheBar();
  void sideMenus();
  // Qt Test calls a slot ending in _data first and then runs the test of the same name once for
  // each row, with init() and cleanup() around each run.
  void releaseOnACommandRunsItThenCloses_data();
  void releaseOnACommandRunsItThenCloses();
  void aPressDraggedIntoTheMenu();
  void releaseOnTickEntries_data();
  void releaseOnTickEntries();
  void aPressOutsideClosesTheMenusAndReachesItsTarget_data();
  void aPressOutsideClosesTheMenusAndReachesItsTarget();
  void aPressBesideTheMainButtonsClosesTheMenus();
  void anotherActiveWindowClosesTheMenus_data();
  void anotherActiveWindowClosesTheMenus();
  void popUpOpensBesideThePoint_data();
  void popUpOpensBesideThePoint();
  void popUpIsForPopUpBarsOnly();
  void pressesOnAPopUpEntry_data();
  void pressesOnAPopUpEntry();
  void aClickOnAPopUpEntryRunsItsCommand_data();
  void aClickOnAPopUpEntryRunsItsCommand();
  void onChangeOnAPress_data();
  void onChangeOnAPress();
  void destroyedWhileOpen_data();
  void destroyedWhileOpen();
};

// The recorder comes first, so that messages sent while the form is being built are kept too. The
// form must be active before a test goes on, because menus close when their window is not the
// active one.
void TestMenuBehaviour::init() {
  FRecorder = std::make_unique<KitMessageRecorder>();
  FMenus = std::make_unique<MenuForm>();
  QVERIFY(QTest::qWaitForWindowActive(&FMenus->Form));
  // The pointer comes from outside into the form, at an empty spot. Moves
  // between windows then enter and leave widgets as on a desktop.
  QCursor::setPos(QPoint(1, 1));
  // The last position, (790, 590) in the form, has to stay free of controls, or a test would begin
  // with something already hovered. The events are processed here so that no late move disturbs
  // the first step.
  QCursor::setPos(FMenus->Form.mapToGlobal(QPoint(790, 590)));
  QCoreApplication::processEvents();
}

// The form is destroyed before the messages are checked, so complaints during its destruction
// count as well. Any message left over fails the test; one that expects a message has to take it
// out of the recorder.
void TestMenuBehaviour::cleanup() {
  FMenus.reset();
  QVERIFY2(FRecorder->messages.isEmpty(), qPrintable(FRecorder->messages.join(QLatin1Char('|'))));
  FRecorder.reset();
}

void TestMenuBehaviour::pressOnAMainButtonOpensAndClosesItsMenu() {
  MenuForm& menus = Menus();
  MenuButton* file = menus.Get("mBtnFile");
  Hover(file);
  Click(file);
  // One click puts three things in step: the menu is open, the tree is in menu mode, and the timer
  // that watches for closing runs. The second click below has to undo all three.
  QCOMPARE(menus.OpenMenus(), QStringList{"mbFile"});
  QVERIFY(menus.Main->MenuButtonPressed());
  QVERIFY(TimerRuns(menus.Main));
  // Just below the button, overlapping it by 1.
  QCOMPARE(menus.Bar("mbFile")->pos(), menus.Main->mapToGlobal(QPoint(file->x(), 26)));

  Click(file);
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
  QVERIFY(!TimerRuns(menus.Main));
  // Closing the tree hides the drop-downs but not the main bar, which is the root of the same
  // tree.
  QVERIFY(menus.Main->isVisible());
}

void TestMenuBehaviour::hoveringTheClosedBarMovesOnlyTheSelection() {
  MenuForm& menus = Menus();
  for (const char* name : {"mBtnFile", "mBtnEdit", "mBtnHelp"}) {
    MenuButton* button = menus.Get(name);
    Hover(button);
    QVERIFY(Selection(menus.Main)->isVisible());
    // On the main bar the highlight covers the button exactly. In a drop-down it is set in a
    // little, see sideMenus().
    QCOMPARE(Selection(menus.Main)->geometry(), button->geometry());
    QCOMPARE(menus.OpenMenus(), QStringList());
  }
}

void TestMenuBehaviour::theOpenMenuFollowsTheMouseAlongTheBar() {
  MenuForm& menus = Menus();
  Hover(menus.Get("mBtnFile"));
  Click(menus.Get("mBtnFile"));
  // Nothing is clicked here: with the tree in menu mode, entering another main button closes the
  // old menu and opens the new one.
  Hover(menus.Get("mBtnEdit"));
  QCOMPARE(menus.OpenMenus(), QStringList{"mbEdit"});
  QCOMPARE(menus.Bar("mbEdit")->pos(), menus.Main->mapToGlobal(QPoint(menus.Get("mBtnEdit")->x(), 26)));
  Hover(menus.Get("mBtnHelp"));  // opens nothing, the tree stays in menu mode
  QCOMPARE(menus.OpenMenus(), QStringList());
  // Menu mode outlasts the moment with no open menu. That is why entering mBtnFile below opens its
  // menu without another click.
  QVERIFY(menus.Main->MenuButtonPressed());
  Hover(menus.Get("mBtnFile"));
  QCOMPARE(menus.OpenMenus(), QStringList{"mbFile"});
}

void TestMenuBehaviour::sideMenus() {
  MenuForm& menus = Menus();
  MenuBar* fileMenu = menus.Bar("mbFile");
  MenuButton* recent = menus.Get("mBtnRecent");
  Click(menus.Get("mBtnFile"));
  Hover(recent);
  QCOMPARE(menus.OpenMenus(), (QStringList{"mbFile", "mbRecent"}));
  // QRect::right() is x + width - 1, so the side menu overlaps its entry by one pixel. An entry at
  // x = 1 that is 200 wide puts the menu at 200, not at 201.
  QCOMPARE(menus.Bar("mbRecent")->pos(), fileMenu->mapToGlobal(QPoint(recent->geometry().right(), recent->y())));

  // In the side menu the path to it stays highlighted.
  Hover(menus.Get("mBtnRecent1"));
  QVERIFY(Selection(menus.Main)->isVisible());
  QVERIFY(Selection(fileMenu)->isVisible());
  // The highlight begins 1 further right and 1 lower, is 2 narrower and keeps its height: an entry
  // at (0, 0) of 200 x 24 gives (1, 1) and 198 x 24.
  QCOMPARE(Selection(fileMenu)->geometry(), recent->geometry().adjusted(1, 1, -1, 1));
  QCOMPARE(menus.OpenMenus(), (QStringList{"mbFile", "mbRecent"}));

  // Releasing on the arrow entry keeps everything open.
  Hover(recent);
  Click(recent);
  QCOMPARE(menus.OpenMenus(), (QStringList{"mbFile", "mbRecent"}));
  QVERIFY(menus.Main->MenuButtonPressed());

  // Entering an entry without a side menu closes the open side menu and leaves the drop-down it
  // hangs on.
  Hover(menus.Get("mBtnNew"));
  QCOMPARE(menus.OpenMenus(), QStringList{"mbFile"});
}

void TestMenuBehaviour::releaseOnACommandRunsItThenCloses_data() {
  QTest::addColumn<QStringList>("path");  // entries passed over, the last one is released on
  // The row with one name stays in the drop-down. The row with two first opens the side menu by
  // passing over its arrow entry.
  QTest::newRow("drop-down entry") << QStringList{"mBtnNew"};
  QTest::newRow("side menu entry") << QStringList{"mBtnRecent", "mBtnRecent2"};
}

void TestMenuBehaviour::releaseOnACommandRunsItThenCloses() {
  QFETCH(QStringList, path);
  MenuForm& menus = Menus();
  MenuButton* command = menus.Get(qPrintable(path.last()));
  QStringList openWhileRunning;
  int runs = 0;
  // The handler notes which menus are open at the moment the command runs. Comparing that with the
  // list taken just before the click shows that closing comes after the command, not before it.
  connect(command, &MenuButton::OnClick, this, [&] {
    ++runs;
    openWhileRunning = menus.OpenMenus();
  });
  Click(menus.Get("mBtnFile"));
  // The order of the path matters: "mBtnRecent2" can be reached only after "mBtnRecent" has opened
  // the menu it lies in.
  for (const QString& name : path) Hover(menus.Get(qPrintable(name)));
  const QStringList open = menus.OpenMenus();
  Click(command);
  QCOMPARE(runs, 1);
  QCOMPARE(openWhileRunning, open);
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
  // The highlight on the main bar goes too, although the bar itself stays.
  QVERIFY(!Selection(menus.Main)->isVisible());
}

// A press on a main-bar button held down and released on an entry.
void TestMenuBehaviour::aPressDraggedIntoTheMenu() {
  MenuForm& menus = Menus();
  QSignalSpy runs(menus.Get("mBtnCopy"), &MenuButton::OnClick);
  Hover(menus.Get("mBtnFile"));
  Press(menus.Get("mBtnFile"));
  // The button is still held, so Qt keeps sending the moves to the widget that was pressed. The
  // menus have to find the entry under the pointer themselves.
  Hover(menus.Get("mBtnEdit"));
  QCOMPARE(menus.OpenMenus(), QStringList{"mbEdit"});
  Hover(menus.Get("mBtnCopy"));
  QVERIFY(Selection(menus.Bar("mbEdit"))->isVisible());
  // The command runs although the press began on another widget. An ordinary button would need
  // both press and release on itself.
  Release(menus.Get("mBtnCopy"));
  QCOMPARE(runs.count(), 1);
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
}

void TestMenuBehaviour::releaseOnTickEntries_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  QTest::newRow("no group, checks") << "mBtnWrap" << QStringList{} << QStringList{"mBtnWrap"};
  // The entry without a group loses its own tick, and the tick of "mBtnTickA" is left alone.
  QTest::newRow("no group, unchecks") << "mBtnWrap" << QStringList{"mBtnTickA", "mBtnWrap"} << QStringList{"mBtnTickA"};
  QTest::newRow("group, takes the check") << "mBtnTickB" << QStringList{"mBtnTickA"} << QStringList{"mBtnTickB"};
  // An entry in a group can't be unticked by releasing on it again. The tick of "mBtnWrap" stays
  // as well, since it is outside the group.
  QTest::newRow("group, stays checked") << "mBtnTickA" << QStringList{"mBtnTickA", "mBtnWrap"}
                                        << QStringList{"mBtnTickA", "mBtnWrap"};
}

void TestMenuBehaviour::releaseOnTickEntries() {
  QFETCH(QString, entry);
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  MenuForm& menus = Menus();
  // The ticks are set directly while the menus are closed, so the only click on an entry is the
  // one under test.
  for (const QString& name : before) menus.Get(qPrintable(name))->SetIsCheck(true);
  Click(menus.Get("mBtnEdit"));
  Hover(menus.Get(qPrintable(entry)));
  Click(menus.Get(qPrintable(entry)));
  QCOMPARE(Checked(menus), after);
  QCOMPARE(menus.OpenMenus(), QStringList());
}

void TestMenuBehaviour::aPressOutsideClosesTheMenusAndReachesItsTarget_data() {
  QTest::addColumn<bool>("onTheForm");  // false: on the push button
  QTest::newRow("another control") << false;
  QTest::newRow("the bare form") << true;
}

void TestMenuBehaviour::aPressOutsideClosesTheMenusAndReachesItsTarget() {
  QFETCH(bool, onTheForm);
  MenuForm& menus = Menus();
  QSignalSpy clicks(menus.Outside, &QPushButton::clicked);
  Click(menus.Get("mBtnFile"));
  // Opens the side menu as well, so the press has to close two levels and not just one.
  Hover(menus.Get("mBtnRecent"));
  // The cast gives both branches a common type. Pointers to two different widget classes can't be
  // mixed in one conditional expression.
  QWidget* target = onTheForm ? static_cast<QWidget*>(&menus.Form) : menus.Outside;
  const QPoint at = onTheForm ? QPoint(700, 500) : Centre(menus.Outside);
  Move(target, at);
  QTest::mouseClick(WindowOf(target), Qt::LeftButton, {}, InWindow(target, at));
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
  QVERIFY(!TimerRuns(menus.Main));
  QVERIFY(menus.Main->isVisible());
  // A full click must arrive at the push button, so a press used up by closing the menus would
  // leave this at 0. In the other row the form counts the press itself.
  QCOMPARE(clicks.count(), onTheForm ? 0 : 1);
  QCOMPARE(menus.Form.Presses, onTheForm ? 1 : 0);
}

void TestMenuBehaviour::aPressBesideTheMainButtonsClosesTheMenus() {
  MenuForm& menus = Menus();
  QSignalSpy downs(menus.Main, &MenuBar::OnMouseDown);
  Click(menus.Get("mBtnFile"));
  // The point (600, 10) lies on the main bar to the side of its buttons. This press is inside the
  // tree, yet it closes the menus like one outside, and the bar still reports it.
  QTest::mousePress(WindowOf(menus.Main), Qt::LeftButton, {}, InWindow(menus.Main, QPoint(600, 10)));
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
  QCOMPARE(downs.count(), 1);
  // The third argument of the signal is the position in the bar's own coordinates, the same point
  // that was pressed.
  QCOMPARE(downs.at(0).at(2).toPointF(), QPointF(600, 10));
  // Gives the held button back, so that the next test does not begin with a press still pending.
  QTest::mouseRelease(WindowOf(menus.Main), Qt::LeftButton, {}, InWindow(menus.Main, QPoint(600, 10)));
}

void TestMenuBehaviour::anotherActiveWindowClosesTheMenus_data() {
  QTest::addColumn<bool>("popUp");
  QTest::newRow("drop-down menu") << false;
  QTest::newRow("pop-up menu") << true;
}

void TestMenuBehaviour::anotherActiveWindowClosesTheMenus() {
  QFETCH(bool, popUp);
  MenuForm& menus = Menus();
  // Built in both rows but opened only in the pop-up row. A pop-up bar that stays closed must not
  // disturb the drop-down case.
  PopUpOnPanel popUpMenu(menus);
  MenuBar* open = popUp ? popUpMenu.Menu : menus.Bar("mbFile");
  if (popUp) popUpMenu.Menu->PopUp(10, 10);
  else Click(menus.Get("mBtnFile"));
  QVERIFY(open->isVisible());

  QWidget other;
  other.setGeometry(1000, 600, 200, 200);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  // The menu may close a little after the other window has become active, so the check is repeated
  // until it holds or time runs out.
  QTRY_VERIFY(!open->isVisible());
  // Asking through the root serves both rows: the drop-down hangs below the main bar, and the
  // pop-up is opened apart from it.
  QVERIFY(!open->RootMenuBar()->MenuButtonPressed());
  QVERIFY(menus.Main->isVisible());
}

void TestMenuBehaviour::popUpOpensBesideThePoint_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<bool>("toTheLeft");
  QTest::addColumn<bool>("above");
  QTest::newRow("room to spare") << QPointF(100, 100) << false << false;
  // The panel is 400 wide, so 380 leaves 20 to the right, too little for the menu. In the rows
  // below, 290 of 300 leaves 10 at the bottom, and the corner point lacks room both ways.
  QTest::newRow("near the right edge") << QPointF(380, 100) << true << false;
  QTest::newRow("near the bottom edge") << QPointF(100, 290) << false << true;
  QTest::newRow("near the corner") << QPointF(390, 295) << true << true;
  // The point (-1, -1) is a mark and not a position; the test replaces it once the menu's size is
  // known.
  QTest::newRow("just fitting") << QPointF(-1, -1) << false << false;  // at (400 - width, 300 - height)
}

void TestMenuBehaviour::popUpOpensBesideThePoint() {
  QFETCH(QPointF, point);
  QFETCH(bool, toTheLeft);
  QFETCH(bool, above);
  MenuForm& menus = Menus();
  PopUpOnPanel popUp(menus);
  MenuBar* menu = popUp.Menu;
  // The menu then ends exactly on the panel's right and bottom edges. That still counts as
  // fitting, so neither direction flips.
  if (point == QPointF(-1, -1)) point = QPointF(400 - menu->Width(), 300 - menu->Height());
  menu->PopUp(point.x(), point.y());
  // A flipped menu ends at the point instead of beginning there. With a width of 120, the point x
  // = 380 gives 380 - 120 = 260.
  const QPointF expected(toTheLeft ? point.x() - menu->Width() : point.x(), above ? point.y() - menu->Height() : point.y());
  QCOMPARE(menu->Position(), expected);
  // Position() is measured in the panel, while pos() is a place on the screen because the open
  // menu is a window of its own. Both must name the same spot.
  QCOMPARE(menu->pos(), popUp.Panel->mapToGlobal(expected.toPoint()));
  QVERIFY(menu->isVisible());
  QVERIFY(menu->MenuButtonPressed());
}

void TestMenuBehaviour::popUpIsForPopUpBarsOnly() {
  MenuForm& menus = Menus();
  menus.Bar("mbEdit")->PopUp(10, 10);
  // Takes the message out and leaves the list empty in one step. Without that, cleanup() would
  // find it and fail the test.
  QCOMPARE(std::exchange(FRecorder->messages, {}),
           QStringList{" PopUp 函数只适用于 MenuBarStyle = TQVMenuBarStyle.msPopupBar "});
  QCOMPARE(menus.OpenMenus(), QStringList());
  QVERIFY(!menus.Main->MenuButtonPressed());
}

void TestMenuBehaviour::pressesOnAPopUpEntry_data() {
  // The button travels as an int in the table and is cast back to Qt::MouseButton where it is
  // used.
  QTest::addColumn<int>("mouseButton");
  QTest::addColumn<bool>("staysOpen");
  QTest::newRow("left") << int(Qt::LeftButton) << false;
  QTest::newRow("right") << int(Qt::RightButton) << true;
}

void TestMenuBehaviour::pressesOnAPopUpEntry() {
  QFETCH(int, mouseButton);
  QFETCH(bool, staysOpen);
  MenuForm& menus = Menus();
  PopUpOnPanel popUp(menus);
  MenuButton* entry = menus.Get("mBtnPopA");
  QSignalSpy pressed(popUp.Menu, &MenuBar::OnButtonClick);
  popUp.Menu->PopUp(20, 20);
  Hover(entry);
  Press(entry, Qt::MouseButton(mouseButton));
  // Looked at before the release: the bar announces the press for either button, and a left press
  // has closed the menu by then.
  QCOMPARE(pressed.count(), 1);
  QCOMPARE(pressed.at(0).at(0).value<MenuBar*>(), popUp.Menu);
  QCOMPARE(pressed.at(0).at(1).value<MenuButton*>(), entry);
  QCOMPARE(popUp.Menu->isVisible(), staysOpen);
  QCOMPARE(popUp.Menu->MenuButtonPressed(), staysOpen);
  // Sent even when the menu is already hidden, so that the pressed button is not left held.
  Release(entry, Qt::MouseButton(mouseButton));
}

void TestMenuBehaviour::aClickOnAPopUpEntryRunsItsCommand_data() {
  QTest::addColumn<int>("mouseButton");
  // A right click runs nothing and leaves the menu open, hence 0 runs together with true.
  QTest::addColumn<int>("runs");
  QTest::addColumn<bool>("staysOpen");
  QTest::newRow("left") << int(Qt::LeftButton) << 1 << false;
  QTest::newRow("right") << int(Qt::RightButton) << 0 << true;
}

// A left click runs the entry's command once and closes the menu; the
// other entry's command does not run.
void TestMenuBehaviour::aClickOnAPopUpEntryRunsItsCommand() {
  QFETCH(int, mouseButton);
  QFETCH(int, runs);
  QFETCH(bool, staysOpen);
  MenuForm& menus = Menus();
  PopUpOnPanel popUp(menus);
  QSignalSpy clicked(menus.Get("mBtnPopA"), &MenuButton::OnClick);
  QSignalSpy otherClicked(menus.Get("mBtnPopB"), &MenuButton::OnClick);
  popUp.Menu->PopUp(20, 20);
  Hover(menus.Get("mBtnPopA"));
  Click(menus.Get("mBtnPopA"), Qt::MouseButton(mouseButton));
  // The left press alone already closes the menu, as pressesOnAPopUpEntry() shows. The release
  // must still reach the entry and run its command, and only once.
  QCOMPARE(clicked.count(), runs);
  QCOMPARE(otherClicked.count(), 0);
  QCOMPARE(popUp.Menu->isVisible(), staysOpen);
  QCOMPARE(popUp.Menu->MenuButtonPressed(), staysOpen);
}

void TestMenuBehaviour::onChangeOnAPress_data() {
  QTest::addColumn<QStringList>("entered");  // entries of the pop-up, "-" for the panel beside it
  QTest::addColumn<int>("changes");
  QTest::newRow("first entry entered") << QStringList{"mBtnPopA"} << 1;
  // The first entry entered counts as a change, and so does going from one entry to the other.
  QTest::newRow("another entry entered") << QStringList{"mBtnPopA", "mBtnPopB"} << 1;
  // Leaving for the panel and coming back to the same entry is no change, since the panel is not
  // an entry and does not replace the last one.
  QTest::newRow("the same entry again") << QStringList{"mBtnPopB", "-", "mBtnPopB"} << 0;
}

// OnChange: the last entry entered differs from the one entered before it.
void TestMenuBehaviour::onChangeOnAPress() {
  QFETCH(QStringList, entered);
  QFETCH(int, changes);
  MenuForm& menus = Menus();
  PopUpOnPanel popUp(menus);
  QSignalSpy changed(popUp.Menu, &MenuBar::OnChange);
  popUp.Menu->PopUp(20, 20);
  for (const QString& name : entered) {
    // The point is near the panel's far corner, away from the menu opened at (20, 20), so the
    // pointer really leaves the entries.
    if (name == QLatin1String("-")) Move(popUp.Panel, QPoint(390, 290));
    else Hover(menus.Get(qPrintable(name)));
  }
  // The right button is used because a left press would close the menu. The press comes on the
  // entry entered last, so it is the hovering before it that decides the count.
  Press(menus.Get(qPrintable(entered.last())), Qt::RightButton);
  QCOMPARE(changed.count(), changes);
  Release(menus.Get(qPrintable(entered.last())), Qt::RightButton);
}

void TestMenuBehaviour::destroyedWhileOpen_data() {
  QTest::addColumn<QString>("destroyed");
  QTest::newRow("the main bar") << "mbMain";
  QTest::newRow("the open drop-down") << "mbFile";
  QTest::newRow("the open side menu") << "mbRecent";
  // This row removes just the arrow entry, while the side menu it opened is showing.
  QTest::newRow("the entry under the mouse") << "mBtnRecent";
}

// Nothing breaks when a part of an open tree goes away, while its closing
// watch runs and afterwards.
void TestMenuBehaviour::destroyedWhileOpen() {
  QFETCH(QString, destroyed);
  MenuForm& menus = Menus();
  Click(menus.Get("mBtnFile"));
  Hover(menus.Get("mBtnRecent"));
  // Deleted at once and not through deleteLater(), so the open tree has to cope with the gap from
  // this line on. Its parent drops it, and the form will not delete it again.
  delete menus.Form.findChild<QWidget*>(destroyed);
  // Two intervals let the timer fire at least once with the part gone, which is when a stale
  // pointer would be used.
  QTest::qWait(2 * MenuWatch::kInterval);  // the closing watch ticks meanwhile
  Hover(menus.Outside);
  Click(menus.Outside);
  // Bar() gives null for a bar that was destroyed, so both checks here allow for that before they
  // ask for a state.
  if (auto* main = menus.Bar("mbMain")) QVERIFY(!main->MenuButtonPressed());
  QCOMPARE(menus.Bar("mbFile") && menus.Bar("mbFile")->isVisible(), false);

  // A command that destroys its own menu.
  if (!menus.Bar("mbMain") || !menus.Bar("mbFile")) return;
  // The deleted bar is the root above the button whose signal is being handled, so the code that
  // sent the signal must not touch the tree after the handler returns.
  connect(menus.Get("mBtnExit"), &MenuButton::OnClick, this, [&] { delete menus.Bar("mbMain"); });
  Click(menus.Get("mBtnFile"));
  Hover(menus.Get("mBtnExit"));
  Click(menus.Get("mBtnExit"));
  // The bar is gone, and no part of the click may have used it afterwards. What is left of the
  // form is destroyed and checked for messages in cleanup().
  QCOMPARE(menus.Bar("mbMain"), nullptr);
}

TABULON_TEST_MAIN(TestMenuBehaviour)
#include "tst_menu_behaviour.moc"
