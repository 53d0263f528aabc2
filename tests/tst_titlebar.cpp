// The title bar of the frameless windows: its parts and defaults, the
// window buttons and their looks, moving, maximising and restoring, the
// minimum size, the active look, the status bar and resizing by the edges.
#include <QLabel>
#include <QSizeGrip>
#include <QWindow>

#include "kit/chrome/ChromeRectangle.h"
#include "kit/chrome/SizedBackground.h"
#include "kit/chrome/TitleBar.h"
#include "kit/chrome/TitleButton.h"
#include "kit/chrome/TitleCaption.h"
#include "kit/glyphs/ImageList.h"
#include "kit/glyphs/SymbolLabel.h"
#include "kit/style/StyleBook.h"
#include "support/TestMain.h"
#include "support/SourceFiles.h"

// Drives a TitleBar on a real form and checks the result through the form's geometry and the bar's
// child widgets, which are looked up by object name. TitledForm builds the form, an optional style
// book and the bar in that order, and most tests then show it before sending mouse events or
// reading visibility. Events go either straight to one widget or through the window system, where
// Qt picks the widget under the pointer. The metatype declarations let the enums and sets travel
// through the data tables. Each test makes its own form, so nothing carries over between tests.
Q_DECLARE_METATYPE(TitleBarSize)
Q_DECLARE_METATYPE(TitleButtonSet)
Q_DECLARE_METATYPE(TitleButtonStyle)
Q_DECLARE_METATYPE(ButtonTextColorMode)

namespace {
// Starting place of the test forms. It is larger than the default minimum of 640 by 480, so
// painting does not enlarge it and tests can compare against it exactly.
const QRect kPlace(100, 100, 800, 600);
// Geometry expected of a maximised form, so the tests need a screen of this size at the origin.
const QRect kScreen(0, 0, 1920, 1080);
constexpr QRgb kBlue = 0xFF0C70C0;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QString StylePath(const char* name) {
  return SourceFile(QStringLiteral("styles/%1.style").arg(QLatin1String(name)));
}

// A form with an optional style book and a title bar on it.
struct TitledForm {
  // The form owns the bar and the style book as their parent, so neither is deleted by hand.
  QWidget Form;
  TitleBar* Bar;

  // The style book has to be on the form before the bar is created for the bar's starting colours
  // to come from it; an empty style means no book at all.
  explicit TitledForm(const QByteArray& style = {}, bool chrome = true) {
    if (!style.isEmpty()) QVERIFY(LoadedBook(style));
    Bar = new TitleBar(&Form);
    Bar->SetTitleBarEnabled(chrome);
    Form.setGeometry(kPlace);
  }
  // Text that begins with a brace is parsed as the style itself; other text is the name of a file
  // under styles.
  bool LoadedBook(const QByteArray& style) {
    auto* book = new StyleBook(&Form);
    return style.startsWith('{') ? book->LoadFromData(style) : book->LoadFromFile(StylePath(style));
  }
  // Waits for exposure, because visibility, painting and window events mean little before the
  // window is really on the screen.
  void Show() {
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
  }
  // Needed where the active look matters: an exposed window need not be the active one.
  void Activate() {
    Show();
    Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
  }
  // Searches at any depth below the form and gives null when the name or the type does not match.
  template <typename T = QWidget>
  T* Part(const char* name) const {
    return Form.findChild<T*>(QLatin1String(name));
  }
  ChromeRectangle* Rect(const char* name) const { return Part<ChromeRectangle>(name); }
  // The name belongs to the background rectangle, and the button is that rectangle's parent. The
  // name must exist, since the result of the lookup is used at once.
  TitleButton* Button(const char* background) const {
    return qobject_cast<TitleButton*>(Rect(background)->parentWidget());
  }
  // Runs the bar's paint step.
  void Paint() const { Bar->grab(); }
};

// A label without a picture gives 0, which is fully transparent and so cannot be mistaken for one
// of the opaque test colours.
QRgb CentreColour(const QLabel* label) {
  const QImage image = label->pixmap().toImage();
  return image.isNull() ? 0 : image.pixel(image.rect().center());
}

// Twelve single-coloured pictures, one hue per index.
ImageList* ColouredImages(QObject* parent) {
  // The list belongs to the given parent.
  auto* images = new ImageList(parent);
  for (int index = 0; index < 12; ++index) {
    QPixmap picture(32, 32);
    // Hues lie 30 degrees apart, so index 4 has hue 120 and the last, index 11, has 330, still
    // below the limit of 360.
    picture.fill(QColor::fromHsv(index * 30, 255, 255));
    images->Add(QIcon(picture));
  }
  return images;
}

// The press, release, press, double-click and release of a double-click on
// the bar, with a move between the double-click and the last release.
void DoubleClickAndDrag(QWidget* bar, const QPoint& at, const QPoint& by) {
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
  // The move would shift the form if one of the presses had started a drag, which is what the
  // callers check by comparing geometry.
  QTest::mouseMove(bar, at + by);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at + by);
}

// A drag through the window system, a pixel at a time: the pointer stays
// put on the screen while the window moves and grows under it.
void DragWindow(QWidget& form, const QPoint& from, const QPoint& by) {
  // Events go to the native window instead of a widget, so that Qt's own lookup decides who
  // receives them and widgets that are transparent to the mouse are passed over.
  QWindow* window = form.windowHandle();
  // Fixed in screen coordinates once, before the window starts to move.
  const QPoint start = form.mapToGlobal(from);
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  // The longer axis sets the count: a drag by (50, 30) takes 50 steps, and x advances one pixel in
  // each. A zero drag makes no steps, so the division is not reached.
  const int steps = qMax(qAbs(by.x()), qAbs(by.y()));
  for (int step = 1; step <= steps; ++step)
    QTest::mouseMove(window, window->mapFromGlobal(start + by * step / steps));
  // Mapped again at the end, since the window may have moved under the pointer and its local
  // coordinates with it.
  QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(start + by));
}
}  // namespace

class TestTitleBar : public QObject {
  Q_OBJECT
 private slots:
  void creationDefaults();
  void defaultColours_data();
  void defaultColours();
  void chromeOnAndOff();
  void barHeights_data();
  void barHeights();
  void buttonSets_data();
  void buttonSets();
  void doubleClickMaximisesAndRestores();
  void doubleClickNeedsTheMaximiseButton();
  void dragTheTitle_data();
  void dragTheTitle();
  void windowButtons();
  void buttonLooks_data();
  void buttonLooks();
  void buttonStyleShowsOneFace_data();
  void buttonStyleShowsOneFace();
  void textColourModes();
  void imageIndexesShowTheNormalGlyphs();
  void minimumSizeSetters();
  void smallFormIsEnlargedAtPaint();
  void activeAndInactiveLook();
  void statusBar();
  void captionPlacement();
  void colourAndShapeSetters();
  void backgroundPicture();
  void resizeByTheEdges_data();
  void resizeByTheEdges();
  void edgesShowTheirCursor();
  void edgesOffWhileMaximisedOrNotAdjustable();
};

void TestTitleBar::creationDefaults() {
  // Chrome stays off here, so the values are those of a bar whose chrome was not switched on.
  TitledForm titled({}, false);
  TitleBar& bar = *titled.Bar;
  QCOMPARE(bar.TitleBarEnabled(), false);
  QCOMPARE(bar.TitleBarHeight(), thSmallHeight);
  QCOMPARE(bar.TitleBarButtons(), tbSystemButton | tbMinimize | tbMaximize);
  QCOMPARE(bar.ButtonStyle(), bsText);
  QCOMPARE(bar.ButtonTextColor(), btcWindows);
  QCOMPARE(bar.Caption(), QString());
  QCOMPARE(bar.CaptionAlignment(), caLeft);
  QCOMPARE(bar.FormOpacity(), 1.0);
  QCOMPARE(bar.DefaultFormColor(), false);
  QCOMPARE(bar.BorderActiveColor(), QRgb(0xFF008000));
  QCOMPARE(bar.BorderDeactiveColor(), QRgb(0xFF808080));
  QCOMPARE(bar.Radian(), 0.0);
  QCOMPARE(bar.SizeGripVisible(), false);
  QCOMPARE(bar.FormMinWidth(), 640);
  QCOMPARE(bar.FormMinHeight(), 480);
  QCOMPARE(bar.MoveFormEnabled(), true);
  QCOMPARE(bar.CanAdjustSize(), true);
  QCOMPARE(bar.FormState(), fsNormal);
  QCOMPARE(bar.SizedWidth(), 3);
  QCOMPARE(bar.BackgroundFill().BitmapVisible(), false);
  QCOMPARE(bar.BackgroundFill().BitmapOpacity(), 0.2);
  // No slot has a picture assigned at first, and -1 stands for that.
  for (int slot = 0; slot < TitleButtonImages::SlotCount; ++slot)
    QCOMPARE(bar.ButtonImageIndex().Index(TitleButtonImages::Slot(slot)), -1);
  // These parts must be direct children of the form, not of the bar. The lookup is by exact
  // spelling, so the names here have to follow the object names letter for letter.
  for (const char* name : {"F_BitampBackground", "F_FormColorBackground", "F_FormBorder",
                           "F_FormSizedBackground", "StautsBar"})
    QVERIFY2(titled.Form.findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly), name);
  // These lie inside the bar at any depth; a button's background, for example, is a grandchild.
  for (const char* name : {"F_TitleBarBackgroundColor", "F_Logo", "F_Caption", "BtnMin", "BtnMax", "BtnClose"})
    QVERIFY2(bar.findChild<QWidget*>(QLatin1String(name)), name);
  QCOMPARE(titled.Rect("BtnMin")->parentWidget()->parentWidget(), &bar);
  // Without a transparent form the bar stays hidden.
  titled.Show();
  // Checked after showing the form, because a child of a hidden form is never visible and the test
  // would prove nothing.
  QVERIFY(!bar.isVisible());
}

void TestTitleBar::defaultColours_data() {
  QTest::addColumn<QByteArray>("style");
  QTest::addColumn<QColor>("formFill");  // invalid: the form fills nothing
  QTest::addColumn<QRgb>("formColor");
  QTest::addColumn<QRgb>("fontColor");
  QTest::addColumn<qreal>("titleOpacity");
  // The white background of this style gives way to the form's own fill: the row that uses it
  // expects the same black, white and 0.2 as the black fill without a style, and the style's font
  // colour does not appear.
  const QByteArray whiteStyle =
      R"({"format": "tabulon-style", "version": 1, "resources": {
          "backgroundstyle": {"fill": "#FFFFFFFF"}, "buttonstyle": {"text": {"fontcolor": "#FF112233"}}}})";
  QTest::newRow("no style, no fill") << QByteArray() << QColor() << kWhite << kBlack << 0.4;
  // On black the font turns white and the title opacity drops to 0.2; the red fill keeps black
  // text and 0.4.
  QTest::newRow("no style, black fill") << QByteArray() << QColor(Qt::black) << kBlack << kWhite << 0.2;
  QTest::newRow("no style, red fill") << QByteArray() << QColor(Qt::red) << QRgb(0xFFFF0000) << kBlack << 0.4;
  // A dark colour alone does not lower the opacity: this near-black style still expects 0.4.
  QTest::newRow("dark style") << QByteArray("dark") << QColor() << QRgb(0xFF1E1F22) << QRgb(0xFFDFE1E5) << 0.4;
  QTest::newRow("light style") << QByteArray("light") << QColor() << QRgb(0xFFF3F4F6) << QRgb(0xFF1F2328) << 0.4;
  QTest::newRow("white style, black fill") << whiteStyle << QColor(Qt::black) << kBlack << kWhite << 0.2;
}

void TestTitleBar::defaultColours() {
  QFETCH(QByteArray, style);
  QFETCH(QColor, formFill);
  QFETCH(QRgb, formColor);
  QFETCH(QRgb, fontColor);
  QFETCH(qreal, titleOpacity);
  QWidget form;
  if (!style.isEmpty()) {
    auto* book = new StyleBook(&form);
    QVERIFY(style.startsWith('{') ? book->LoadFromData(style) : book->LoadFromFile(StylePath(style)));
  }
  // An invalid colour leaves the palette alone, which is the case of a form that fills nothing.
  if (formFill.isValid()) {
    QPalette palette = form.palette();
    palette.setColor(form.backgroundRole(), formFill);
    form.setPalette(palette);
    // The palette entry alone does not paint a top-level fill; this flag marks the form as filling
    // its background.
    form.setAutoFillBackground(true);
  }
  // Created only after the style and the palette are in place, because the test reads the colours
  // the bar has right after construction. Being declared after the form, it is also destroyed
  // first and leaves the form's child list before the form deletes its children.
  TitleBar bar(&form);
  QCOMPARE(bar.FormColor(), formColor);
  QCOMPARE(bar.FontColor(), fontColor);
  // Both text colours for the mouse states start out equal to the font colour.
  QCOMPARE(bar.ButtonHighTextColor(), fontColor);
  QCOMPARE(bar.ButtonDownTextColor(), fontColor);
  QCOMPARE(form.findChild<ChromeRectangle*>("F_FormColorBackground")->Fill().rgba(), formColor);
  QCOMPARE(form.findChild<TitleCaption*>("F_Caption")->Color().rgba(), fontColor);
  QCOMPARE(form.findChild<SymbolLabel*>("BtnCloseText")->Color().rgba(), fontColor);
  QCOMPARE(form.findChild<ChromeRectangle*>("F_TitleBarBackgroundColor")->Opacity(), titleOpacity);
}

void TestTitleBar::chromeOnAndOff() {
  TitledForm titled({}, false);
  TitleBar& bar = *titled.Bar;
  // Radius and opacity are set while the chrome is off and must take effect once it is switched
  // on.
  bar.SetRadian(6);
  bar.SetFormOpacity(0.8);
  bar.SetTitleBarEnabled(true);
  titled.Show();
  QVERIFY(titled.Form.testAttribute(Qt::WA_TranslucentBackground));
  QVERIFY(titled.Form.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(bar.isVisible());
  // The bar is inset by 4 pixels on each side, so its width is 800 - 2 * 4 = 792.
  QCOMPARE(bar.geometry(), QRect(4, 4, 792, 32));
  QCOMPARE(bar.SizedWidth(), 7);
  // The top margin holds the gap, the bar and a second gap: 4 + 32 + 4.
  QCOMPARE(titled.Form.contentsMargins().top(), 40);
  for (const char* name : {"F_FormColorBackground", "F_FormBorder", "F_FormSizedBackground"}) {
    QVERIFY2(titled.Rect(name)->isVisible(), name);
    QCOMPARE(titled.Rect(name)->Radius(), 6.0);
  }
  QCOMPARE(titled.Rect("F_FormColorBackground")->geometry(), QRect(4, 4, 792, 592));
  // The resize background covers the whole form while the colour background stops 4 pixels short,
  // which leaves a ring where the edges can be grabbed.
  QCOMPARE(titled.Rect("F_FormSizedBackground")->geometry(), QRect(0, 0, 800, 600));
  QCOMPARE(titled.Rect("F_FormColorBackground")->Opacity(), 0.8);
  // Only the upper corners are rounded, as the bar's lower side meets the form's content.
  QCOMPARE(titled.Rect("F_TitleBarBackgroundColor")->Corners(), crTopLeft | crTopRight);
  // Close sits in the right corner, so its background follows the same rounding there and nowhere
  // else.
  QCOMPARE(titled.Rect("BtnClose")->Corners(), CornerSet(crTopRight));
  QCOMPARE(titled.Rect("BtnClose")->Radius(), 6.0);
  // With the chrome on, the resize background is the form's first child.
  QCOMPARE(titled.Form.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly),
           titled.Rect("F_FormSizedBackground"));

  bar.SetTitleBarEnabled(false);
  // The form has to be on the screen again here; on a hidden form the checks for hidden parts
  // below would pass whatever the bar did.
  titled.Show();
  QVERIFY(!titled.Form.testAttribute(Qt::WA_TranslucentBackground));
  QVERIFY(!titled.Form.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(!bar.isVisible());
  // The width of the resize zone falls back from 7 to its value without chrome.
  QCOMPARE(bar.SizedWidth(), 3);
  QCOMPARE(titled.Form.contentsMargins().top(), 0);
  for (const char* name : {"F_FormColorBackground", "F_FormBorder", "F_FormSizedBackground"}) {
    QVERIFY2(!titled.Rect(name)->isVisible(), name);
    // The parts lose their rounding although the radius of 6 was not reset by the test.
    QCOMPARE(titled.Rect(name)->Radius(), 0.0);
  }
}

void TestTitleBar::barHeights_data() {
  QTest::addColumn<TitleBarSize>("height");
  QTest::addColumn<int>("barHeight");
  // Only the small bar has a close button wider than the other two.
  QTest::addColumn<QList<int>>("widths");  // minimise, maximise, close
  QTest::newRow("small") << thSmallHeight << 32 << QList<int>{48, 48, 54};
  QTest::newRow("middle") << thMiddleHeight << 48 << QList<int>{48, 48, 48};
  QTest::newRow("large") << thLargeHeight << 64 << QList<int>{64, 64, 64};
}

void TestTitleBar::barHeights() {
  QFETCH(TitleBarSize, height);
  QFETCH(int, barHeight);
  QFETCH(QList<int>, widths);
  TitledForm titled;
  // Small is the default, so going through the middle height first makes the small row test a real
  // change too.
  titled.Bar->SetTitleBarHeight(thMiddleHeight);
  titled.Bar->SetTitleBarHeight(height);
  titled.Show();
  QCOMPARE(titled.Bar->height(), barHeight);
  QCOMPARE(titled.Form.contentsMargins().top(), 4 + barHeight + 4);
  const QRect close = titled.Button("BtnClose")->geometry();
  const QRect max = titled.Button("BtnMax")->geometry();
  const QRect min = titled.Button("BtnMin")->geometry();
  QCOMPARE(QList<int>({min.width(), max.width(), close.width()}), widths);
  // QRect::right() is the last column inside, hence the + 1. On a bar 792 wide, the small close
  // button covers columns 737 to 790 and one free column remains at the right.
  QCOMPARE(close.right() + 1, titled.Bar->width() - 1);
  // The buttons touch without a gap; in the small bar maximise begins at 689 and minimise at 641.
  QCOMPARE(max.right() + 1, close.left());
  QCOMPARE(min.right() + 1, max.left());
  QCOMPARE(close.height(), barHeight);
  // The backgrounds leave one pixel above and below, and right of close.
  QCOMPARE(titled.Rect("BtnClose")->geometry(), QRect(0, 1, widths[2] - 1, barHeight - 2));
  // Maximise gives up no column at its right: in the small bar its background is 48 by 30, while
  // close gets 53 by 30 out of a width of 54.
  QCOMPARE(titled.Rect("BtnMax")->geometry(), QRect(0, 1, widths[1], barHeight - 2));
}

void TestTitleBar::buttonSets_data() {
  QTest::addColumn<TitleButtonSet>("buttons");
  // What the bar reports afterwards, which can be less than what was asked for.
  QTest::addColumn<TitleButtonSet>("kept");
  QTest::addColumn<QString>("shown");  // m, x, c for minimise, maximise, close
  // True when neither minimise nor maximise is kept.
  QTest::addColumn<bool>("dialog");
  const TitleButtonSet all = tbSystemButton | tbMinimize | tbMaximize;
  QTest::newRow("all") << all << all << "mxc" << false;
  QTest::newRow("close only") << TitleButtonSet(tbSystemButton) << TitleButtonSet(tbSystemButton) << "c"
                              << true;
  QTest::newRow("close and minimise") << (tbSystemButton | tbMinimize) << (tbSystemButton | tbMinimize) << "mc"
                                      << false;
  // Without the system button the other two are dropped as well, so the kept set is empty and the
  // form counts as a dialog.
  QTest::newRow("no system button") << (tbMinimize | tbMaximize) << TitleButtonSet() << "" << true;
  QTest::newRow("none") << TitleButtonSet() << TitleButtonSet() << "" << true;
}

void TestTitleBar::buttonSets() {
  QFETCH(TitleButtonSet, buttons);
  QFETCH(TitleButtonSet, kept);
  QFETCH(QString, shown);
  QFETCH(bool, dialog);
  TitledForm titled;
  // Shown before the set is changed, since isVisible() is false for children of a hidden form.
  titled.Show();
  titled.Bar->SetTitleBarButtons(buttons);
  QCOMPARE(titled.Bar->TitleBarButtons(), kept);
  QCOMPARE(titled.Bar->IsDialogWindow(), dialog);
  QString visible;
  if (titled.Button("BtnMin")->isVisible()) visible += 'm';
  if (titled.Button("BtnMax")->isVisible()) visible += 'x';
  if (titled.Button("BtnClose")->isVisible()) visible += 'c';
  QCOMPARE(visible, shown);
  // Minimise stands right next to close when maximise is absent.
  if (shown == "mc")
    QCOMPARE(titled.Button("BtnMin")->geometry().right() + 1, titled.Button("BtnClose")->geometry().left());
}

void TestTitleBar::doubleClickMaximisesAndRestores() {
  TitledForm titled;
  titled.Show();
  QWidget* background = titled.Rect("F_FormSizedBackground");
  // In the bar's own coordinates: clear of the logo at the left and the buttons at the right, so
  // the bar itself gets the click.
  const QPoint onTitle(200, 16);

  DoubleClickAndDrag(titled.Bar, onTitle, QPoint(40, 30));
  // Exactly the screen rectangle, so the move by (40, 30) after the double-click did not drag the
  // maximised form.
  QCOMPARE(titled.Form.geometry(), kScreen);
  QCOMPARE(titled.Part<SymbolLabel>("BtnMaxText")->isVisible(), true);
  // The text face stays the same widget in both states and only its character changes, from 1 to 2
  // and back.
  QCOMPARE(titled.Button("BtnMax")->Text(), QChar('2'));
  // While maximised the resize background lets mouse events through, so the edges cannot be
  // dragged.
  QVERIFY(background->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The form state and the size grip are compared after a paint, forced here so the check does not
  // depend on when the event loop gets to it.
  titled.Paint();
  QCOMPARE(titled.Bar->FormState(), fsMaximized);
  QVERIFY(!titled.Part<QSizeGrip>("F_SizeGrip")->isEnabled());

  // The press of the restoring double-click starts no drag.
  DoubleClickAndDrag(titled.Bar, onTitle, QPoint(40, 30));
  // Back at the very place it had before maximising, not at that place moved by (40, 30).
  QCOMPARE(titled.Form.geometry(), kPlace);
  QCOMPARE(titled.Button("BtnMax")->Text(), QChar('1'));
  QVERIFY(!background->testAttribute(Qt::WA_TransparentForMouseEvents));
  titled.Paint();
  QCOMPARE(titled.Bar->FormState(), fsNormal);
  QVERIFY(titled.Part<QSizeGrip>("F_SizeGrip")->isEnabled());
}

void TestTitleBar::doubleClickNeedsTheMaximiseButton() {
  TitledForm titled;
  titled.Show();
  titled.Bar->SetTitleBarButtons(tbSystemButton | tbMinimize);
  // No move between the clicks, so a changed geometry could only come from maximising.
  DoubleClickAndDrag(titled.Bar, QPoint(200, 16), QPoint());
  QCOMPARE(titled.Form.geometry(), kPlace);
}

void TestTitleBar::dragTheTitle_data() {
  QTest::addColumn<bool>("maximised");
  QTest::addColumn<bool>("moveEnabled");
  QTest::addColumn<bool>("moves");
  QTest::newRow("normal") << false << true << true;
  // A maximised form ignores the drag even with moving switched on.
  QTest::newRow("maximised") << true << true << false;
  QTest::newRow("moving switched off") << false << false << false;
}

void TestTitleBar::dragTheTitle() {
  QFETCH(bool, maximised);
  QFETCH(bool, moveEnabled);
  QFETCH(bool, moves);
  TitledForm titled;
  titled.Show();
  if (maximised) titled.Bar->MaximizeWindow();
  titled.Bar->SetMoveFormEnabled(moveEnabled);
  // Taken after maximising, so the rows that must not move compare with the screen rectangle or
  // the starting place as the case may be.
  const QRect before = titled.Form.geometry();
  // The point is in form coordinates; the bar covers y from 4 to 35, so 16 lies on it.
  DragWindow(titled.Form, QPoint(200, 16), QPoint(50, 30));
  QCOMPARE(titled.Form.geometry(), moves ? before.translated(50, 30) : before);
}

void TestTitleBar::windowButtons() {
  TitledForm titled;
  titled.Show();
  // The background rectangle takes the mouse events of its button, so clicks are sent to it.
  QWidget* max = titled.Rect("BtnMax");
  QTest::mouseClick(max, Qt::LeftButton);
  QCOMPARE(titled.Form.geometry(), kScreen);
  // The same button restores a maximised form.
  QTest::mouseClick(max, Qt::LeftButton);
  QCOMPARE(titled.Form.geometry(), kPlace);
  // A release away from the button does nothing.
  QTest::mousePress(max, Qt::LeftButton);
  // The point lies 20 pixels left of the button. The press alone must not act, so the action has
  // to wait for a release inside.
  QTest::mouseRelease(max, Qt::LeftButton, {}, QPoint(-20, 10));
  QCOMPARE(titled.Form.geometry(), kPlace);

  QTest::mouseClick(titled.Rect("BtnMin"), Qt::LeftButton);
  QCOMPARE(titled.Bar->FormState(), fsMinimized);
  QVERIFY(titled.Form.isMinimized());

  // Brought back first, so that the close button is clicked on a form in its normal state.
  titled.Form.showNormal();
  QTest::mouseClick(titled.Rect("BtnClose"), Qt::LeftButton);
  // Closing hides the form; the object itself lives on in TitledForm until the test ends.
  QVERIFY(!titled.Form.isVisible());
}

void TestTitleBar::buttonLooks_data() {
  QTest::addColumn<TitleButtonStyle>("style");
  QTest::addColumn<ButtonTextColorMode>("mode");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("mouse");       // enter, press or leave (after enter and press)
  // Seen with btcWindows, close turns red on hover and dark red on press, both at 0.6, while the
  // other buttons use white at 0.3 and 0.6. With btcCustom no fill appears.
  QTest::addColumn<QColor>("fill");         // what the background shows
  QTest::addColumn<qreal>("opacity");
  QTest::addColumn<QColor>("text");
  const QColor clear(Qt::transparent);
  const QColor red(0xFF, 0, 0), darkRed(0x8B, 0, 0), white(Qt::white), font(Qt::black);
  const QColor high(Qt::yellow), down(Qt::green);
  QTest::newRow("close, hover") << bsText << btcWindows << "BtnClose" << "enter" << red << 0.6 << font;
  QTest::newRow("close, press") << bsText << btcWindows << "BtnClose" << "press" << darkRed << 0.6 << font;
  QTest::newRow("close, leave") << bsText << btcWindows << "BtnClose" << "leave" << clear << 1.0 << font;
  QTest::newRow("minimise, hover") << bsText << btcWindows << "BtnMin" << "enter" << white << 0.3 << font;
  QTest::newRow("maximise, press") << bsText << btcWindows << "BtnMax" << "press" << white << 0.6 << font;
  // Custom colours act on the text face: the background stays clear at full opacity and the text
  // takes the hover or press colour, returning to the font colour on leave.
  QTest::newRow("custom text, hover") << bsText << btcCustom << "BtnMax" << "enter" << clear << 1.0 << high;
  QTest::newRow("custom text, press") << bsText << btcCustom << "BtnClose" << "press" << clear << 1.0 << down;
  QTest::newRow("custom text, leave") << bsText << btcCustom << "BtnMin" << "leave" << clear << 1.0 << font;
  QTest::newRow("pictures, hover") << bsBitmap << btcWindows << "BtnClose" << "enter" << red << 0.6 << font;
  // With pictures or image lists the custom mode still changes the opacity to 0.6, but the fill is
  // clear and the text colour stays at the font colour.
  QTest::newRow("pictures without fill") << bsBitmap << btcCustom << "BtnClose" << "enter" << clear << 0.6 << font;
  QTest::newRow("image list, press") << bsImageIndex << btcWindows << "BtnMin" << "press" << white << 0.6 << font;
  QTest::newRow("image list without fill") << bsImageIndex << btcCustom << "BtnMin" << "press" << clear << 0.6
                                           << font;
}

void TestTitleBar::buttonLooks() {
  QFETCH(TitleButtonStyle, style);
  QFETCH(ButtonTextColorMode, mode);
  QFETCH(QString, button);
  QFETCH(QString, mouse);
  QFETCH(QColor, fill);
  QFETCH(qreal, opacity);
  QFETCH(QColor, text);
  TitledForm titled;
  TitleBar& bar = *titled.Bar;
  bar.SetButtonStyle(style);
  bar.SetButtonTextColor(mode);
  // Set in both modes, so the btcWindows rows also show that these colours stay out of sight
  // there.
  bar.SetButtonHighTextColor(QColor(Qt::yellow).rgba());
  bar.SetButtonDownTextColor(QColor(Qt::green).rgba());
  titled.Show();
  ChromeRectangle* background = titled.Rect(qPrintable(button));

  // The enter event is made by hand, so the hover look does not depend on where the real pointer
  // stands.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), background->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(background, &enter);
  // The leave rows press as well, so they start from the pressed look and not just from hover.
  if (mouse != "enter") QTest::mousePress(background, Qt::LeftButton);
  if (mouse == "leave") {
    // Released outside the button: a release inside would count as a click and carry out the
    // button's action.
    QTest::mouseRelease(background, Qt::LeftButton, {}, QPoint(-20, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(background, &leave);
  }
  QCOMPARE(background->Fill(), fill);
  QCOMPARE(background->Opacity(), opacity);
  // The text label carries the name of the background with "Text" added.
  QCOMPARE(titled.Part<SymbolLabel>(qPrintable(button + "Text"))->Color(), text);
}

void TestTitleBar::buttonStyleShowsOneFace_data() {
  QTest::addColumn<TitleButtonStyle>("style");
  QTest::addColumn<bool>("maximised");
  QTest::addColumn<QString>("face");  // of the maximise button
  QTest::newRow("text") << bsText << false << "BtnMaxText";
  QTest::newRow("picture") << bsBitmap << false << "BtnMaxPicture";
  // Pictures and glyphs have a second widget for the maximised state, named with "Alternate"; the
  // text face has none and swaps its character instead.
  QTest::newRow("restore picture") << bsBitmap << true << "BtnMaxPictureAlternate";
  QTest::newRow("glyph") << bsImageIndex << false << "BtnMaxGlyph";
  QTest::newRow("restore glyph") << bsImageIndex << true << "BtnMaxGlyphAlternate";
}

void TestTitleBar::buttonStyleShowsOneFace() {
  QFETCH(TitleButtonStyle, style);
  QFETCH(bool, maximised);
  QFETCH(QString, face);
  TitledForm titled;
  titled.Bar->SetButtonStyle(style);
  titled.Show();
  if (maximised) titled.Bar->MaximizeWindow();
  QStringList shown;
  // Searches all depths and skips the background, which shares the button with its faces.
  // Comparing the whole list catches a missing face as well as two shown at once.
  for (QWidget* part : titled.Button("BtnMax")->findChildren<QWidget*>())
    if (part->isVisible() && part->objectName() != "BtnMax") shown << part->objectName();
  QCOMPARE(shown, QStringList{face});
}

void TestTitleBar::textColourModes() {
  TitledForm titled;
  TitleBar& bar = *titled.Bar;
  bar.SetFontColor(kWhite);
  bar.SetButtonTextColor(btcCustom);
  bar.SetButtonHighTextColor(0xFFFFFF00);
  bar.SetButtonDownTextColor(0xFF00FF00);
  // In this mode both getters answer with the font colour, white here, whatever custom colours
  // were set before.
  bar.SetButtonTextColor(btcWindows);
  QCOMPARE(bar.ButtonHighTextColor(), kWhite);
  QCOMPARE(bar.ButtonDownTextColor(), kWhite);
  // Changing the mode leaves the background clear; white comes only with the enter event that
  // follows.
  QCOMPARE(titled.Rect("BtnMin")->Fill(), QColor(Qt::transparent));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(titled.Rect("BtnMin"), &enter);
  QCOMPARE(titled.Rect("BtnMin")->Fill(), QColor(Qt::white));  // solid again
  // The custom colours outlived the switch to btcWindows and are returned again. The fill left by
  // the hover is cleared at the same time.
  bar.SetButtonTextColor(btcCustom);
  QCOMPARE(bar.ButtonHighTextColor(), QRgb(0xFFFFFF00));
  QCOMPARE(bar.ButtonDownTextColor(), QRgb(0xFF00FF00));
  QCOMPARE(titled.Rect("BtnMin")->Fill(), QColor(Qt::transparent));  // no fill
}

void TestTitleBar::imageIndexesShowTheNormalGlyphs() {
  TitledForm titled;
  TitleBar& bar = *titled.Bar;
  // The form owns the list, so it lives as long as the form that shows it.
  ImageList* images = ColouredImages(&titled.Form);
  bar.SetImages(images);
  using S = TitleButtonImages;
  bar.ButtonImageIndex().SetIndex(S::MinNormalIndex, 1);
  bar.ButtonImageIndex().SetIndex(S::MaxNormalIndex, 2);
  // A highlight index must not disturb the resting look: the glyph below still shows index 2, hue
  // 60.
  bar.ButtonImageIndex().SetIndex(S::MaxHighlightIndex, 3);
  // The restore slots feed the alternate glyph of the maximise button, the one shown while the
  // form is maximised.
  bar.ButtonImageIndex().SetIndex(S::RestoreNormalIndex, 4);
  bar.ButtonImageIndex().SetIndex(S::RestoreDownIndex, 5);
  bar.ButtonImageIndex().SetIndex(S::CloseNormalIndex, 6);
  // Must use the same formula as ColouredImages, or the colours would not match.
  const auto hue = [](int index) { return QColor::fromHsv(index * 30, 255, 255).rgba(); };
  // Read before the form is shown and before the style is switched: setting an index updates the
  // glyph at once.
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnMinGlyph")), hue(1));
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnMaxGlyph")), hue(2));
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnMaxGlyphAlternate")), hue(4));
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnCloseGlyph")), hue(6));

  bar.SetButtonStyle(bsImageIndex);
  titled.Show();
  ChromeRectangle* max = titled.Rect("BtnMax");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), max->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(max, &enter);
  // Hover replaces index 2 with the highlight picture, index 3.
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnMaxGlyph")), hue(3));
  bar.MaximizeWindow();
  // Once maximised, the press shows on the alternate glyph, with the picture of the pressed
  // restore slot, index 5.
  QTest::mousePress(max, Qt::LeftButton);
  QCOMPARE(CentreColour(titled.Part<QLabel>("BtnMaxGlyphAlternate")), hue(5));
}

void TestTitleBar::minimumSizeSetters() {
  TitledForm titled;
  TitleBar& bar = *titled.Bar;
  // Values below 50 are raised to 50, so both 20 and 49 end up there.
  bar.SetFormMinWidth(20);
  bar.SetFormMinHeight(49);
  QCOMPARE(bar.FormMinWidth(), 50);
  QCOMPARE(bar.FormMinHeight(), 50);
  // One pixel beyond 1920 by 1080 is ignored, not cut down to the limit: the earlier 50 remains.
  bar.SetFormMinWidth(1921);
  bar.SetFormMinHeight(1081);
  QCOMPARE(bar.FormMinWidth(), 50);
  QCOMPARE(bar.FormMinHeight(), 50);
  // The limits themselves are accepted.
  bar.SetFormMinWidth(1920);
  bar.SetFormMinHeight(1080);
  QCOMPARE(bar.FormMinWidth(), 1920);
  QCOMPARE(bar.FormMinHeight(), 1080);
}

void TestTitleBar::smallFormIsEnlargedAtPaint() {
  TitledForm titled;
  // Below the default minimum of 640 by 480 in both directions. The form is enlarged when it
  // paints, so the size is polled instead of read once.
  titled.Form.resize(300, 200);
  titled.Show();
  // One paint widens, the next one raises.
  QTRY_COMPARE(titled.Form.size(), QSize(640, 480));
  // Only the width is too small this time, and the height, already at its minimum, must stay.
  titled.Form.resize(320, 480);
  QTRY_COMPARE(titled.Form.size(), QSize(640, 480));
}

void TestTitleBar::activeAndInactiveLook() {
  TitledForm first;
  // Activating this form is what takes the active state away from the first.
  TitledForm second;
  first.Bar->SetBorderActiveColor(0xFF00FF00);
  first.Bar->SetBorderDeactiveColor(0xFF404040);
  first.Activate();
  ChromeRectangle* title = first.Rect("F_TitleBarBackgroundColor");
  ChromeRectangle* border = first.Rect("F_FormBorder");
  // Polled, because the change of activation reaches the form through events. The active title is
  // black and does not take the active border colour.
  QTRY_COMPARE(title->Fill(), QColor(Qt::black));
  QCOMPARE(border->Stroke(), QColor(0xFF00FF00));
  second.Activate();
  // An inactive title takes the inactive border colour, so title and border look alike.
  QTRY_COMPARE(title->Fill(), QColor(0xFF404040));
  QCOMPARE(border->Stroke(), QColor(0xFF404040));
}

void TestTitleBar::statusBar() {
  TitledForm titled;
  titled.Bar->SetSizeGripVisible(true);
  titled.Show();
  // The status bar is tied to the size grip setting: it shows and hides with it.
  QWidget* status = titled.Bar->StatusBar();
  QCOMPARE(status->objectName(), QStringLiteral("StautsBar"));
  QVERIFY(status->isVisible());
  // Mirrors the title bar at the lower side: 564 + 32 = 596, which leaves 4 pixels below.
  QCOMPARE(status->geometry(), QRect(4, 564, 792, 32));
  // Gap, status bar and gap again: 4 + 32 + 4.
  QCOMPARE(titled.Form.contentsMargins().bottom(), 40);
  auto* grip = titled.Part<QSizeGrip>("F_SizeGrip");
  QVERIFY(grip->isVisible());
  // The grip must end within 8 pixels of the status bar's right side.
  QVERIFY(grip->geometry().right() >= status->width() - 8);
  // A host layout in the status bar keeps clear of the grip.
  QVERIFY(status->contentsRect().right() < grip->geometry().left());
  titled.Bar->SetSizeGripVisible(false);
  QVERIFY(!status->isVisible());
  // The whole bottom margin is given back, including both gaps.
  QCOMPARE(titled.Form.contentsMargins().bottom(), 0);
}

void TestTitleBar::captionPlacement() {
  TitledForm titled;
  // The outer blanks must survive, as the caption is stored untrimmed.
  titled.Bar->SetCaption(QStringLiteral(" Tabulon 3 "));
  auto* caption = titled.Part<TitleCaption>("F_Caption");
  QCOMPARE(caption->Text(), QStringLiteral(" Tabulon 3 "));
  QCOMPARE(caption->Centred(), false);
  // The logo starts at 6 and is 24 wide, and 3 more pixels separate it from the text, so the
  // caption begins at 33.
  QCOMPARE(caption->LeftMargin(), 6 + 24 + 3);
  // Measured with QFontInfo, which reports the pixel size really used even when a font was given
  // in points.
  QCOMPARE(QFontInfo(caption->font()).pixelSize(), QFontInfo(titled.Form.font()).pixelSize() + 4);
  titled.Bar->SetCaptionAlignment(caCenter);
  QCOMPARE(caption->Centred(), true);
  // Centring drops the margin for the logo, so the text is centred on the whole bar.
  QCOMPARE(caption->LeftMargin(), 0);
  titled.Show();
  QCOMPARE(caption->geometry(), titled.Bar->rect());
  // A height of 20 starting at 6 leaves 6 pixels below as well in the bar of 32.
  QCOMPARE(titled.Part("F_Logo")->geometry(), QRect(6, 6, 24, 20));
}

void TestTitleBar::colourAndShapeSetters() {
  TitledForm titled;
  TitleBar& bar = *titled.Bar;
  bar.SetFormColor(kBlue);
  bar.SetFontColor(kWhite);
  QCOMPARE(titled.Rect("F_FormColorBackground")->Fill().rgba(), kBlue);
  QCOMPARE(titled.Part<TitleCaption>("F_Caption")->Color().rgba(), kWhite);
  // One font colour reaches the caption and all three button texts.
  for (const char* text : {"BtnMinText", "BtnMaxText", "BtnCloseText"})
    QCOMPARE(titled.Part<SymbolLabel>(text)->Color().rgba(), kWhite);
  // Opacity is held between 0 and 1: 2 becomes 1 and -1 becomes 0.
  bar.SetFormOpacity(2);
  QCOMPARE(bar.FormOpacity(), 1.0);
  bar.SetFormOpacity(-1);
  QCOMPARE(bar.FormOpacity(), 0.0);
  QCOMPARE(titled.Rect("F_FormColorBackground")->Opacity(), 0.0);
  // The radius is held between 0 and 15 in the same way, and the parts receive the limited value.
  bar.SetRadian(20);
  QCOMPARE(bar.Radian(), 15.0);
  QCOMPARE(titled.Rect("F_FormBorder")->Radius(), 15.0);
  bar.SetRadian(-3);
  QCOMPARE(bar.Radian(), 0.0);
}

void TestTitleBar::backgroundPicture() {
  TitledForm titled;
  TitleBackgroundFill& fill = titled.Bar->BackgroundFill();
  ChromeRectangle* background = titled.Rect("F_BitampBackground");
  QPixmap picture(8, 8);
  picture.fill(Qt::red);
  // Opacity and picture are set while the picture is still switched off and must reach the
  // background all the same.
  fill.SetBitmapOpacity(0.5);
  fill.SetBitmap(picture);
  // Equal cache keys mean the background shares the very same pixmap and holds no converted or
  // scaled copy.
  QCOMPARE(background->Picture().cacheKey(), picture.cacheKey());
  QCOMPARE(background->Opacity(), 0.5);
  titled.Show();
  // Having a picture is not enough; it appears only after SetBitmapVisible.
  QVERIFY(!background->isVisible());
  fill.SetBitmapVisible(true);
  QVERIFY(background->isVisible());
  // Qt keeps child widgets in stacking order, the lowest first, so the picture must lie beneath
  // the other parts.
  QCOMPARE(titled.Form.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly), background);
  titled.Bar->ClearBitmap();
  QVERIFY(background->Picture().isNull());
}

void TestTitleBar::resizeByTheEdges_data() {
  QTest::addColumn<QPoint>("from");
  QTest::addColumn<QPoint>("by");
  QTest::addColumn<QRect>("expected");
  // Moving a left or top edge keeps the opposite one in place: 100 - 20 = 80 with a width of 800 +
  // 20, and 100 - 30 = 70 with a height of 600 + 30.
  QTest::newRow("left top corner, outside the title")
      << QPoint(2, 2) << QPoint(-20, -30) << QRect(80, 70, 820, 630);
  QTest::newRow("right edge") << QPoint(797, 300) << QPoint(40, 0) << QRect(100, 100, 840, 600);
  // Left and bottom together: x goes to 110 and the width shrinks to 790, while the top stays and
  // the height grows to 610.
  QTest::newRow("left bottom corner") << QPoint(5, 595) << QPoint(10, 10) << QRect(110, 100, 790, 610);
  // The zone ends just before 12, so a press there resizes nothing.
  QTest::newRow("exactly 12 from the left") << QPoint(12, 300) << QPoint(40, 0) << kPlace;
}

void TestTitleBar::resizeByTheEdges() {
  QFETCH(QPoint, from);
  QFETCH(QPoint, by);
  QFETCH(QRect, expected);
  TitledForm titled;
  titled.Show();
  DragWindow(titled.Form, from, by);
  QCOMPARE(titled.Form.geometry(), expected);
  // The release must end the drag, or later moves would go on resizing.
  QVERIFY(!titled.Part<SizedBackground>("F_FormSizedBackground")->Dragging());
}

void TestTitleBar::edgesShowTheirCursor() {
  TitledForm titled;
  titled.Show();
  QWidget* background = titled.Rect("F_FormSizedBackground");
  // The left edge at mid height asks for the horizontal cursor; no button is pressed, since
  // hovering is enough.
  QTest::mouseMove(titled.Form.windowHandle(), QPoint(5, 300));
  QCOMPARE(background->cursor().shape(), Qt::SizeHorCursor);
  // Both distances, 5 pixels from the right and from the bottom, fall in the corner zone, which
  // gives the diagonal cursor.
  QTest::mouseMove(titled.Form.windowHandle(), QPoint(795, 595));
  QCOMPARE(background->cursor().shape(), Qt::SizeFDiagCursor);
  // Outside the zones the cursor stays.
  QTest::mouseMove(titled.Form.windowHandle(), QPoint(400, 300));
  QCOMPARE(background->cursor().shape(), Qt::SizeFDiagCursor);
}

void TestTitleBar::edgesOffWhileMaximisedOrNotAdjustable() {
  TitledForm titled;
  titled.Show();
  titled.Bar->SetCanAdjustSize(false);
  // Would make the form 760 wide, still above the minimum of 640, so an unchanged size means the
  // edge was off and not that the minimum held it.
  DragWindow(titled.Form, QPoint(797, 300), QPoint(-40, 0));
  QCOMPARE(titled.Form.geometry(), kPlace);
  titled.Bar->SetCanAdjustSize(true);
  titled.Bar->MaximizeWindow();
  // Three pixels from the right edge of the maximised form, the same distance as 797 on a width of
  // 800.
  DragWindow(titled.Form, QPoint(1917, 540), QPoint(-40, 0));
  QCOMPARE(titled.Form.geometry(), kScreen);
  titled.Bar->RestoreWindow();
  // The edge works again after restoring, so maximising switches it off only for the time being.
  DragWindow(titled.Form, QPoint(797, 300), QPoint(40, 0));
  QCOMPARE(titled.Form.geometry(), QRect(100, 100, 840, 600));
}

TABULON_TEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
